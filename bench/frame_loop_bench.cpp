/*
 * Times engine frames over updating objects, resting objects and coroutine sequences, and reports
 * the heap allocations made meanwhile. Each benchmark builds its objects and runs ten frames
 * first, so that one-time allocations fall outside the measurement. It then reads the allocation
 * total before and after the timed loop and divides the difference by the iterations.
 */
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/core/runner.h"

using namespace tira;

namespace {

struct Spinner : Behaviour<Spinner> {
    float angle = 0;
    void Update() override { angle += engine().time.deltaTime; }
};

struct Waiter : Behaviour<Waiter> {
    TimedSequence Loop() {
        // At 1/144 a frame, one wait spans 144000 frames, so these sequences are nearly always
        // pending rather than resuming.
        for (;;) co_await Wait(1000.0f);
    }
    void Start() override { StartSequence(Loop()); }
};

struct OneShot : Behaviour<OneShot> {
    // Ends after a single zero-length wait, so its cost is mostly that of starting and finishing.
    TimedSequence Short() { co_await Wait(0); }
};

void BM_FrameLoop(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 2000; ++i) engine.Create("o")->AddComponent<Spinner>();
    for (int i = 0; i < 200; ++i) engine.Create("w")->AddComponent<Waiter>();
    for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 144.0f);
    uint64_t before = bench::Allocations();
    for (auto _ : state) engine.Frame(1.0f / 144.0f);
    state.counters["allocs_per_frame"] =
        double(bench::Allocations() - before) / double(state.iterations());
    state.counters["sequences"] = double(engine.sequences.Running());
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond);

// Objects at rest: a component with no every-frame handler, as a block's are.
struct Resting : Behaviour<Resting> {
    int hits = 0;
};

// A level's worth of objects of which only a few have work: the frame must cost what
// those few cost.
void BM_FrameLoopMostlyAtRest(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 2000; ++i) {
        GameObject* o = engine.Create("o");
        // True for 0, 100, ... 1900: 20 objects update and 1980 rest.
        if (i % 100 == 0)
            o->AddComponent<Spinner>();
        else
            o->AddComponent<Resting>();
    }
    for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 144.0f);
    uint64_t before = bench::Allocations();
    for (auto _ : state) engine.Frame(1.0f / 144.0f);
    state.counters["allocs_per_frame"] =
        double(bench::Allocations() - before) / double(state.iterations());
    state.counters["objects"] = double(engine.ObjectCount());
    state.counters["updating"] = double(engine.UpdatingCount());
}
BENCHMARK(BM_FrameLoopMostlyAtRest)->Unit(benchmark::kMicrosecond);

void BM_SequenceStartFinish(benchmark::State& state) {
    Engine engine;
    auto* c = engine.Create("s")->AddComponent<OneShot>();
    for (int i = 0; i < 10; ++i) {
        // Started again before every frame, here and in the timed loop, so the warm-up follows the
        // measured path.
        c->StartSequence(c->Short());
        engine.Frame(1.0f / 144.0f);
    }
    uint64_t before = bench::Allocations();
    for (auto _ : state) {
        c->StartSequence(c->Short());
        engine.Frame(1.0f / 144.0f);
    }
    state.counters["allocs_per_sequence"] =
        double(bench::Allocations() - before) / double(state.iterations());
}
BENCHMARK(BM_SequenceStartFinish)->Unit(benchmark::kMicrosecond);

}  // namespace
