// Frames of the busiest shipped level while blasts, enemy pops and a collapse's dust play,
// headless: the effects' share of a frame, and what it allocates once they are warm.
//
// BM_EffectsFrame: every 144 frames two blasts, a pop and three breaks close together.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "level_bench.h"
#include "level/canvas_game_manager.h"
#include "menu/level_manager.h"
#include "platform/core/runner.h"
#include "scenes/runtime.h"
#include "scenes/scenes.h"

using namespace tira;

namespace {

void BM_EffectsFrame(benchmark::State& state) {
    RuntimeOptions o;
    o.memoryPrefs = true;
    // Never the player's own folder: the profile is looked for here.
    o.dataDir = (std::filesystem::temp_directory_path() / "tirachinas-bench").string();
    std::filesystem::create_directories(*o.dataDir);
    std::string err;
    auto rt = Runtime::Create(o, err);
    if (!rt) {
        state.SkipWithError(err.c_str());
        return;
    }
    Engine& e = rt->engine;
    RegisterScenes(*rt);
    LevelManager::nivel = 20;
    e.LoadSceneNow(1);
    HeadlessRunner run(e);
    run.RunFor(6);
    CanvasGameManager* gm = CanvasGameManager::gm;
    auto burst = [&] {
        gm->Explosion({18, -4, 0}, 2.2f);
        gm->Explosion({22, -3, 0}, 3.2f);
        gm->Pop({20, -4, 0});
        for (int k = 0; k < 3; ++k) gm->BloqueRoto({20.0f + float(k), -4, 0});
    };
    for (int w = 0; w < 4; ++w) {  // warm: every effect object has played
        burst();
        run.Step(144);
    }
    bench::MeasureFrames(
        state, [&] { e.Frame(run.FrameTime()); }, burst);
    LevelManager::nivel = 0;
}
BENCHMARK(BM_EffectsFrame)->Unit(benchmark::kMillisecond);

}  // namespace
