#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "menu/ads.h"
#include "platform/storage/paths.h"
#include "scenes/level_sim.h"

using namespace tira;

namespace {

// Level 1 from its opening with its recorded winning shot (assets/replays/001.json), 30 s of
// game time: the whole sim run, content load included, with the trace built and dropped.
void BM_SimLevel(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "tira-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::ifstream in(paths::AssetsDir() + "/replays/001.json");
    const nlohmann::json replay = nlohmann::json::parse(in, nullptr, false);
    if (!replay.is_object() || replay["shots"].empty()) {
        state.SkipWithError("no recorded run for level 1");
        return;
    }
    SimOptions o;
    o.level = 1;
    o.dataDir = dir;
    o.seed = replay.value("seed", 1);
    o.until = 30;
    SimAction shot;
    shot.dx = replay["shots"][0]["pull"][0].get<float>();
    shot.dy = replay["shots"][0]["pull"][1].get<float>();
    o.actions = {shot};
    std::size_t lines = 0;
    double gameSeconds = 0;
    int score = 0, enemies = 0;
    for (auto _ : state) {
        Ads::coins = 0;
        Ads::cantidad = {};
        SimResult r = RunLevelSim(o, [&](std::string_view) { ++lines; });
        gameSeconds = r.seconds;
        score = r.score;
        enemies = r.enemies;
        benchmark::DoNotOptimize(r.score);
    }
    state.counters["trace_lines"] = double(lines) / double(state.iterations());
    state.counters["game_seconds"] = gameSeconds;
    // Points and enemies left show that the shot hit the structure.
    state.counters["score"] = score;
    state.counters["enemies_left"] = enemies;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_SimLevel)->Unit(benchmark::kMillisecond);

}  // namespace
