#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "menu/ads.h"
#include "scenes/level_sim.h"

using namespace tira;

namespace {

// Level 1 from its opening with one full pull, 30 s of game time: the whole sim run,
// content load included, with the trace built and dropped.
void BM_SimLevel(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "tira-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    SimOptions o;
    o.level = 1;
    o.dataDir = dir;
    o.seed = 1;
    o.until = 30;
    SimAction shot;
    shot.dx = -2.2f;
    shot.dy = -1.2f;  // 2.5 units: a full pull
    o.actions = {shot};
    std::size_t lines = 0;
    double gameSeconds = 0;
    for (auto _ : state) {
        Ads::coins = 0;
        Ads::cantidad = {};
        SimResult r = RunLevelSim(o, [&](std::string_view) { ++lines; });
        gameSeconds = r.seconds;
        benchmark::DoNotOptimize(r.score);
    }
    state.counters["trace_lines"] = double(lines) / double(state.iterations());
    state.counters["game_seconds"] = gameSeconds;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_SimLevel)->Unit(benchmark::kMillisecond);

}  // namespace
