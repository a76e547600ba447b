#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "level_bench.h"
#include "content/load.h"
#include "platform/storage/paths.h"
#include "scenes/level_bot.h"
#include "scenes/runtime.h"
#include "scenes/templates.h"

using namespace tira;

namespace {

// A fixed set of attempts, so that the figure does not swing with which random shots a
// run happened to play.
constexpr int kAttempts = 64;

// The busiest shipped level (or TIRA_BENCH_LEVEL's) and its birds' abilities in launch order.
int BusiestLevel(int abilities[4]) {
    content::LoadResult r = content::LoadContent(paths::AssetsDir(), &LevelTemplateNames());
    if (!r) return 0;
    const int level = bench::BusiestLevel(r.content->contenedor);
    if (level == 0) return 0;
    const auto& slots = r.content->contenedor.niveles[std::size_t(level - 1)].tipoDePersonajes;
    for (int k = 0; k < 4; ++k)
        abilities[k] = 3 - k < int(slots.size()) ? slots[std::size_t(3 - k)].tipoDeHabilidad : 0;
    return level;
}

// One random four-bird attempt of the bot on the busiest shipped level, through the
// game's restart on one open scene, as the bot's workers play them.
void BM_BotAttempt(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "tira-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    int abilities[4] = {};
    const int level = BusiestLevel(abilities);
    if (level == 0) {
        state.SkipWithError("the shipped content does not load, or TIRA_BENCH_LEVEL is no level");
        return;
    }
    {
        bot::LevelPlayer player(level, "", dir, 1);
        // Warm: pools, recycled stores and coroutine frames as a worker has them.
        for (int warm = 0; warm < 3; ++warm)
            player.Play({bot::RandomShots(1, level, warm, abilities), uint64_t(warm)});
        int index = 0;
        uint64_t before = bench::Allocations();
        long wins = 0, birds = 0;
        for (auto _ : state) {
            bot::Attempt a =
                player.Play({bot::RandomShots(1, level, index, abilities), uint64_t(index)});
            ++index;
            wins += a.won;
            birds += a.birds;
        }
        const double n = double(state.iterations());
        state.counters["allocs_per_attempt"] = double(bench::Allocations() - before) / n;
        state.counters["level"] = level;
        state.counters["win_rate"] = double(wins) / n;
        state.counters["birds"] = double(birds) / n;
        state.counters["objects"] = double(player.GetRuntime().engine.ObjectCount());
        state.counters["updating"] = double(player.GetRuntime().engine.UpdatingCount());
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_BotAttempt)->Unit(benchmark::kMillisecond)->Iterations(kAttempts);

}  // namespace
