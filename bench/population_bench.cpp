// The next level's population pass once the pools have grown: in the level scene, the pools
// go from the busiest shipped level to its neighbour and back, each time through their own
// next-level pass and the 3 s of frames that place, animate in and settle the pieces.
// allocs_per_pass must be 0: a player who goes on from level to level makes no garbage once
// the largest layout has been built.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "level_bench.h"
#include "level/canvas_game_manager.h"
#include "menu/level_manager.h"
#include "platform/core/runner.h"
#include "pools/object_pool.h"
#include "scenes/runtime.h"
#include "scenes/scenes.h"

using namespace tira;

namespace {

void BM_NextLevelPopulation(benchmark::State& state) {
    auto rt = bench::HeadlessRuntime(state);
    if (!rt) return;
    Engine& e = rt->engine;
    RegisterScenes(*rt);
    const int busiest = bench::BusiestLevel(rt->Content().contenedor);
    if (busiest == 0) return state.SkipWithError("TIRA_BENCH_LEVEL names no level");
    const int other = busiest > 1 ? busiest - 1 : busiest + 1;
    LevelManager::nivel = busiest;
    e.LoadSceneNow(1);
    HeadlessRunner run(e);
    run.RunFor(8);
    ObjectPool* pool = CanvasGameManager::gm ? CanvasGameManager::gm->objectPooling : nullptr;
    if (!pool) {
        state.SkipWithError("no pools in the level scene");
        return;
    }
    auto pass = [&](int level) {
        // What the manager's level change does before the pools' pass.
        rt->tweens.Halt();
        e.sequences.StopEverything();
        LevelManager::nivel = level;
        pool->SiguienteNivelTodos();
        run.RunFor(3);
    };
    for (int k = 0; k < 2; ++k) pass(other), pass(busiest);  // grown for both
    uint64_t allocs = 0, passes = 0;
    for (auto _ : state) {
        const uint64_t a0 = bench::Allocations();
        pass(other);
        pass(busiest);
        allocs += bench::Allocations() - a0;
        passes += 2;
    }
    state.counters["allocs_per_pass"] = double(allocs) / double(passes);
    state.counters["level"] = busiest;
    state.counters["objects"] = double(e.ObjectCount());
    LevelManager::nivel = 0;
}
BENCHMARK(BM_NextLevelPopulation)->Unit(benchmark::kMillisecond);

}  // namespace
