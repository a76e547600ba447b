#include <benchmark/benchmark.h>

#include <chrono>

#include "alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/physics/physics.h"

using namespace tira;

namespace {

// A pyramid of unit boxes on a static ground, kept awake so every step does the full solve.
void BuildPyramid(Engine& engine, int boxes) {
    GameObject* ground = engine.Create("ground");
    ground->SetPosition({0, -0.5f});
    ground->AddComponent<BoxCollider>()->size = {400, 1};
    GameObject* parent = engine.Create("structure");
    int rows = 1;
    while (rows * (rows + 1) / 2 < boxes) ++rows;
    int made = 0;
    for (int row = 0; row < rows && made < boxes; ++row)
        for (int i = 0; i < rows - row && made < boxes; ++i, ++made) {
            GameObject* o = engine.Create("box", parent);
            o->SetPosition({(float(i) - float(rows - row) / 2) * 1.05f, 0.5f + float(row)});
            o->AddComponent<RigidBody>()->mass = 2;
            o->AddComponent<BoxCollider>();
        }
}

// Our physics frame (sync, step, transform write-back, events) against a bare Box2D step
// of the same world, alternating on the same world so both see the same states.
void BM_PhysicsFrame(benchmark::State& state) {
    Engine engine;
    PhysicsSystem physics(engine);
    physics.allowSleep = false;
    BuildPyramid(engine, int(state.range(0)));
    const float dt = engine.time.fixedDeltaTime;
    for (int i = 0; i < 100; ++i) engine.Frame(dt);  // settle and warm up
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{}, bare{};
    uint64_t allocs = 0, frames = 0;
    for (auto _ : state) {
        uint64_t a0 = bench::Allocations();
        auto t0 = Clock::now();
        physics.Physics(dt);
        auto t1 = Clock::now();
        allocs += bench::Allocations() - a0;
        physics.StepBare(dt);
        auto t2 = Clock::now();
        ours += t1 - t0;
        bare += t2 - t1;
        ++frames;
    }
    auto us = [&](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / double(frames);
    };
    state.counters["ours_us"] = us(ours);
    state.counters["bare_us"] = us(bare);
    state.counters["ratio"] = us(ours) / us(bare);
    state.counters["allocs_per_step"] = double(allocs) / double(frames);
}
BENCHMARK(BM_PhysicsFrame)->Arg(50)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
