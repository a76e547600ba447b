// The world's share of an aiming frame: the busiest shipped level placed and at rest, and the
// 28 aiming-dot requests of one frame of the guide, averaged over 144 frames so the fixed
// physics steps are counted. The bird's drag joins it once the level scene and the bird are
// in (BM_AimingFrame); until then this is the figure for the pools and the resting world.
#include <benchmark/benchmark.h>

#include <chrono>

#include "alloc_counter.h"
#include "level/canvas_game_manager.h"
#include "menu/level_manager.h"
#include "pools/object_pool.h"
#include "scenes/runtime.h"
#include "scenes/templates.h"

using namespace tira;

namespace {

int BusiestLevel(const ContenedorTipoBloques& c) {
    std::size_t best = 0, most = 0;
    for (std::size_t i = 0; i < c.niveles.size(); ++i) {
        const NivelesSo& l = c.niveles[i];
        std::size_t n = l.posicioneses.size() + l.posicionesEnemigos.size() +
                        l.posicionesTanques.size() + l.posicionesObjectos.size();
        if (n > most) most = n, best = i;
    }
    return int(best) + 1;
}

void BM_AimingFrameContent(benchmark::State& state) {
    RuntimeOptions o;
    o.memoryPrefs = true;
    std::string err;
    auto rt = Runtime::Create(o, err);
    if (!rt) {
        state.SkipWithError(err.c_str());
        return;
    }
    Engine& e = rt->engine;
    rt->tweens.SetCapacity(500, 100);
    LevelManager::nivel = BusiestLevel(rt->Content().contenedor);

    GameObject* gmObj = e.Create("CanvasGameManager");
    gmObj->SetActive(false);
    CanvasGameManager* gm = gmObj->AddComponent<CanvasGameManager>();
    gm->audiosUIyEfectos = &rt->Catalogue();
    CanvasGameManager::gm = gm;
    GameObject* ground = e.Create("Suelo");
    ground->SetPosition({0, -8, 0});
    ground->AddComponent<BoxCollider>()->size = {200, 2};
    GameObject* poolObj = e.Create("ObjectPool");
    poolObj->SetActive(false);
    auto* pool = poolObj->AddComponent<ObjectPool>();
    pool->niveles = &rt->Content().contenedor;
    pool->plantillas = BuildLevelTemplates(e, rt->Content());
    pool->posicionRespawn = e.Create("Respawn");
    pool->respawnEnemigos = gm->enemigos = e.Create("Enemigos");
    poolObj->SetActive(true);

    const float dt = 1.0f / 144.0f;
    auto aimFrame = [&] {
        for (int i = 0; i < 28; ++i)
            pool->SpwanTrayectoria({-13 + 0.5f * float(i), -5 + 0.1f * float(i), 0}, true);
        e.Frame(dt);
    };
    pool->IniciarPooling();
    for (int i = 0; i < 144 * 8; ++i) e.Frame(dt);  // placed, live and at rest
    for (int i = 0; i < 144; ++i) aimFrame();       // warm

    using Clock = std::chrono::steady_clock;
    Clock::duration spent{};
    uint64_t allocs = 0, frames = 0;
    for (auto _ : state) {
        uint64_t a0 = bench::Allocations();
        auto t0 = Clock::now();
        for (int i = 0; i < 144; ++i) aimFrame();
        spent += Clock::now() - t0;
        allocs += bench::Allocations() - a0;
        frames += 144;
    }
    state.counters["frame_us"] =
        std::chrono::duration<double, std::micro>(spent).count() / double(frames);
    state.counters["allocs_per_frame"] = double(allocs) / double(frames);
    CanvasGameManager::gm = nullptr;
}
BENCHMARK(BM_AimingFrameContent)->Unit(benchmark::kMillisecond);

}  // namespace
