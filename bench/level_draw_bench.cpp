// Frames of the real scenes drawn offscreen on the software renderer, as the window shows
// them: the busiest shipped level with a bird in flight, its trail, a burst and floating
// points; and the menu. Counters say what a steady frame rasterises and uploads (0 wanted).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "level_bench.h"
#include "level/canvas_game_manager.h"
#include "level/trace.h"
#include "menu/ads.h"
#include "menu/level_manager.h"
#include "platform/core/runner.h"
#include "platform/render/camera.h"
#include "platform/render/render.h"
#include "platform/storage/datadir.h"
#include "scenes/runtime.h"
#include "scenes/scenes.h"

using namespace tira;

namespace {

struct BenchDir {
    std::string path = (std::filesystem::temp_directory_path() / "tira-bench-XXXXXX").string();
    BenchDir() { mkdtemp(path.data()); }
    ~BenchDir() { std::filesystem::remove_all(path); }
};

struct Scene {
    BenchDir dir;
    std::unique_ptr<Runtime> rt;
    std::unique_ptr<HeadlessRunner> run;

    bool Open(int w, int h, int scene) {
        RuntimeOptions o;
        o.memoryPrefs = true;
        o.dataDir = dir.path;
        o.seed = 1;
        o.width = w;
        o.height = h;
        std::string err;
        rt = Runtime::Create(o, err);
        if (!rt) return false;
        Ads::coins = 0;
        Ads::cantidad = {};
        RegisterScenes(*rt);
        if (scene == 1) LevelManager::nivel = bench::BusiestLevel(rt->Content().contenedor);
        if (scene == 1 && LevelManager::nivel == 0) return false;
        rt->engine.LoadSceneNow(scene);
        run = std::make_unique<HeadlessRunner>(rt->engine);
        return true;
    }

    Vector2 ScreenOf(Vector3 world) const {
        const Vector3 s = Camera::Main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    // The level opens, the first bird is seated, a full pull launches it into the structure;
    // the frame is taken just after its first block burst, the bird still moving.
    bool PlayToImpact() {
        CanvasGameManager* gm = CanvasGameManager::gm;
        if (!gm) return false;
        bool broken = false;
        trace::SetSink([&](std::string_view line) {
            if (line.find("\"block_broken\"") != std::string_view::npos) broken = true;
        });
        run->RunFor(4.5f);
        const Vector3 seat = gm->elasticoEstatico->Position();
        const Vector2 to = ScreenOf(seat + Vector3{-2.2f, -1.2f, 0});
        run->PressAt(0, ScreenOf(seat));
        run->MoveAt(1, to);
        run->ReleaseAt(4, to);
        run->Step(5);
        bool ok = run->RunUntil([&] { return broken; }, 6);
        run->RunFor(0.12f);
        trace::SetSink({});
        return ok;
    }
};

void DrawFrames(benchmark::State& state, int w, int h, int scene) {
    Scene s;
    if (!s.Open(w, h, scene)) {
        state.SkipWithError("no runtime");
        return;
    }
    if (scene == 1) {
        if (!s.PlayToImpact()) state.SkipWithError("the bird broke nothing");
    } else {
        s.run->RunFor(4);
    }
    auto renderer = Renderer::CreateOffscreen(w, h);
    s.rt->render.SetRenderer(renderer.get());
    // Warm: the first frames rasterise what they show.
    for (int i = 0; i < 3; ++i) s.rt->render.Draw(s.rt->engine);
    const RenderStats before = renderer->Stats();
    for (auto _ : state) {
        s.rt->render.Draw(s.rt->engine);
        benchmark::ClobberMemory();
    }
    const RenderStats& after = renderer->Stats();
    const double frames = double(state.iterations());
    state.counters["rasterised_per_frame"] = double(after.rasterised - before.rasterised) / frames;
    state.counters["uploads_per_frame"] = double(after.rasterised + after.glyphsRendered -
                                                 before.rasterised - before.glyphsRendered) /
                                          frames;
    state.counters["draw_calls"] = after.drawCalls;
    state.counters["atlas_resets"] = after.atlasResets - before.atlasResets;
    s.rt->render.SetRenderer(nullptr);
}

// Named by their size: BM_LevelDrawFrame/1280x720.
const bool registered = [] {
    const int sizes[][2] = {{1280, 720}, {1920, 1080}, {2400, 1080}};
    for (const auto& sz : sizes) {
        const int w = sz[0], h = sz[1];
        benchmark::RegisterBenchmark(
            ("BM_LevelDrawFrame/" + std::to_string(w) + "x" + std::to_string(h)).c_str(),
            [w, h](benchmark::State& st) { DrawFrames(st, w, h, 1); })
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_MenuDrawFrame/1920x1080", [](benchmark::State& st) {
        DrawFrames(st, 1920, 1080, 0);
    })->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
