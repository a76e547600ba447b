#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/tween/tween.h"

using namespace tira;

namespace {

constexpr float kFrame = 1.0f / 144.0f;

struct Dial {
    float value = 0;
};

// The tween phase alone, as the engine runs it: the clock moves on, then the tweens.
void TweenFrame(Engine& engine, TweenSystem& tw) {
    engine.time.time += kFrame;
    tw.Tweens(kFrame);
}

Sequence Hop(TweenSystem& tw, GameObject* bird, const char* id, int* blinks) {
    return tw.NewSequence()
        .Append(tw.LocalMoveY(bird, 0.6f, 0.3f).SetLoops(2, LoopType::Yoyo))
        .Insert(0, tw.Rotate(bird, 360, 0.3f, RotateMode::Beyond360))
        .InsertCallback(0.5f, [blinks] { ++*blinks; })
        .InsertCallback(0.9f, [blinks] { --*blinks; })
        .AppendInterval(1)
        .SetId(id)
        .SetLoops(-1);
}

// 500 running tweens of every built-in kind and generic floats, and 100 endless hop loops
// (each two tweens and two callbacks of its own).
void BM_Tweens(benchmark::State& state) {
    Engine engine;
    TweenSystem tw(engine);
    tw.SetCapacity(700, 100);
    std::vector<Dial> dials(100);
    int blinks = 0;
    for (int i = 0; i < 500; ++i) {
        GameObject* o = engine.Create("t");
        float f = float(i % 7) * 0.1f + 0.5f;
        switch (i % 5) {
            case 0:
                tw.Move(o, {5, 3, 0}, f).SetLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                tw.LocalMoveY(o, 2, f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
                break;
            case 2:
                tw.Rotate(o, 360, f, RotateMode::Beyond360).SetLoops(-1);
                break;
            case 3:
                tw.Scale(o, {2, 2, 1}, f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack);
                break;
            default:
                tw.To<float>([](void* c) { return static_cast<Dial*>(c)->value; },
                             [](void* c, float v) { static_cast<Dial*>(c)->value = v; },
                             &dials[std::size_t(i / 5)], 1.0f, f, o)
                    .SetLoops(-1, LoopType::Yoyo);
                break;
        }
    }
    for (int i = 0; i < 100; ++i) Hop(tw, engine.Create("bird"), "hop", &blinks);
    for (int i = 0; i < 300; ++i) TweenFrame(engine, tw);  // through a few hop cycles
    uint64_t before = bench::Allocations();
    for (auto _ : state) TweenFrame(engine, tw);
    state.counters["allocs_per_frame"] =
        double(bench::Allocations() - before) / double(state.iterations());
    state.counters["running"] = double(tw.ActiveCount());
    benchmark::DoNotOptimize(blinks);
}
BENCHMARK(BM_Tweens)->Unit(benchmark::kMicrosecond);

// Making, playing out and killing tweens once the store is warm: the game's every-attempt
// pattern (a hop loop found by identifier and killed, a seat move with a completion, a
// delayed call, a halt).
void BM_TweenLifecycle(benchmark::State& state) {
    Engine engine;
    TweenSystem tw(engine);
    tw.SetCapacity(500, 100);
    GameObject* bird = engine.Create("bird");
    int calls = 0, blinks = 0;
    auto round = [&] {
        Hop(tw, bird, "a0", &blinks);
        TweenFrame(engine, tw);
        tw.Pause("a0");
        tw.Kill("a0");
        tw.Move(bird, {-9, 0.5f, 0}, 0).OnComplete([&calls] { ++calls; });
        tw.Rotate(bird, 360, 0, RotateMode::Beyond360);
        tw.DelayedCall(
            0, [&calls] { ++calls; }, bird);
        tw.PunchScale(bird, {0.6f, 0.6f, 1}, 0.7f);
        TweenFrame(engine, tw);
        tw.Halt();
    };
    for (int i = 0; i < 10; ++i) round();
    uint64_t before = bench::Allocations();
    for (auto _ : state) round();
    // Four tweens, a hop loop and a delayed call per round.
    state.counters["allocs_per_round"] =
        double(bench::Allocations() - before) / double(state.iterations());
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_TweenLifecycle)->Unit(benchmark::kMicrosecond);

}  // namespace
