// What the benchmarks of the real level content share.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "alloc_counter.h"
#include "scenes/runtime.h"

namespace bench {

// The shipped level with the most pieces (blocks, enemies, tanks and decor), or the one named
// by TIRA_BENCH_LEVEL so a level designer can price any level; 0 when that names no level.
int BusiestLevel(const tira::ContenedorTipoBloques& c);

// A headless runtime on the shipped content with its preferences in memory; null, with the
// benchmark skipped, when it cannot be made.
std::unique_ptr<tira::Runtime> HeadlessRuntime(benchmark::State& state);

// Per iteration `each` once, then `frame` 144 times (a second of frames, so the fixed physics
// steps are counted), both timed: the counters frame_us and allocs_per_frame.
template <class F, class G>
void MeasureFrames(benchmark::State& state, F&& frame, G&& each) {
    using Clock = std::chrono::steady_clock;
    Clock::duration spent{};
    uint64_t allocs = 0, frames = 0;
    for (auto _ : state) {
        const uint64_t a0 = Allocations();
        const auto t0 = Clock::now();
        each();
        for (int i = 0; i < 144; ++i) frame();
        spent += Clock::now() - t0;
        allocs += Allocations() - a0;
        frames += 144;
    }
    state.counters["frame_us"] =
        std::chrono::duration<double, std::micro>(spent).count() / double(frames);
    state.counters["allocs_per_frame"] = double(allocs) / double(frames);
}

template <class F>
void MeasureFrames(benchmark::State& state, F&& frame) {
    MeasureFrames(state, frame, [] {});
}

}  // namespace bench
