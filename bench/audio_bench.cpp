#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "platform/audio/audio.h"
#include "platform/core/runner.h"
#include "platform/storage/paths.h"

using namespace tira;

namespace {

// Synthesis cost of one clip, which a device run pays once per clip at load.
void BM_RenderRecipe(benchmark::State& state, const char* name) {
    SoundRecipe r = LoadRecipe(paths::AssetsDir() + "/sounds/" + name + ".json");
    std::size_t samples = 0;
    for (auto _ : state) {
        auto s = Render(r);
        samples = s.size();
        benchmark::DoNotOptimize(s.data());
    }
    state.counters["audio_seconds"] = double(samples) / kSampleRate;
}
BENCHMARK_CAPTURE(BM_RenderRecipe, explosion, "explosion")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderRecipe, music_level, "music_level")->Unit(benchmark::kMillisecond);

// A headless frame with a one-shot in it, as a long simulated game plays them.
void BM_HeadlessOneShot(benchmark::State& state) {
    Engine engine;
    HeadlessRunner runner(engine);
    AudioSystem audio(engine, AudioMode::Headless);
    AudioClip clip("hit", std::vector<float>(4410, 0.1f));
    auto* src = engine.Create("fx")->AddComponent<AudioSource>();
    for (int i = 0; i < 5000; ++i) {  // fill the log so it only turns over
        src->PlayOneShot(&clip);
        runner.Step();
    }
    uint64_t before = bench::Allocations();
    for (auto _ : state) {
        src->PlayOneShot(&clip);
        runner.Step();
    }
    state.counters["allocs_per_play"] =
        double(bench::Allocations() - before) / double(state.iterations());
    state.counters["voices"] = audio.Voices();
}
BENCHMARK(BM_HeadlessOneShot)->Unit(benchmark::kMicrosecond);

}  // namespace
