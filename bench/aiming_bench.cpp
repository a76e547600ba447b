// Aiming frames in the busiest shipped level, with the structure at rest as it is while a
// player aims, averaged over 144 frames so the fixed physics steps are counted; headless, so
// game logic and physics without drawing.
//
// BM_AimingFrame: the level scene with a bird dragged on the slingshot and the aiming guide on
// (28 dots a frame). BM_AimingFrameContent: the world's share alone (the placed content and
// the 28 dot requests), without the scene.
#include <benchmark/benchmark.h>

#include "level_bench.h"
#include "bird/ball.h"
#include "level/canvas_game_manager.h"
#include "menu/level_manager.h"
#include "platform/core/runner.h"
#include "platform/render/camera.h"
#include "pools/object_pool.h"
#include "scenes/runtime.h"
#include "scenes/scenes.h"
#include "scenes/templates.h"

using namespace tira;

namespace {

Ball* SeatedBird() {
    CanvasGameManager* gm = CanvasGameManager::gm;
    if (!gm) return nullptr;
    for (GameObject* p : gm->pelotas)
        if (p && p->ActiveInHierarchy())
            if (auto* b = p->GetComponent<Ball>(); b && b->isPickable && p->CompareTag("Pelota"))
                return b;
    return nullptr;
}

void BM_AimingFrame(benchmark::State& state) {
    auto rt = bench::HeadlessRuntime(state);
    if (!rt) return;
    Engine& e = rt->engine;
    RegisterScenes(*rt);
    LevelManager::nivel = bench::BusiestLevel(rt->Content().contenedor);
    if (LevelManager::nivel == 0) return state.SkipWithError("TIRA_BENCH_LEVEL names no level");
    e.LoadSceneNow(1);
    HeadlessRunner run(e);
    run.RunFor(8);  // the bird is seated; the structure has settled
    Ball* bird = SeatedBird();
    Camera* cam = Camera::Main();
    if (!bird || !cam) {
        state.SkipWithError("no seated bird in the level scene");
        return;
    }
    CanvasGameManager::gm->activarHabil1 = true;
    Vector3 at = cam->WorldToScreenPoint(bird->gameObject().Position());
    Vector3 pulled = cam->WorldToScreenPoint(bird->gameObject().Position() + Vector3{-1.5f, -1, 0});
    run.PressAt(0, {at.x, at.y});
    run.MoveAt(3, {pulled.x, pulled.y});
    run.Step(144);  // held there: the drag handler runs every frame
    bench::MeasureFrames(state, [&] { e.Frame(run.FrameTime()); });
    if (!bird->isPickable) state.SkipWithError("the bird left the slingshot");
    LevelManager::nivel = 0;
}
BENCHMARK(BM_AimingFrame)->Unit(benchmark::kMillisecond);

void BM_AimingFrameContent(benchmark::State& state) {
    auto rt = bench::HeadlessRuntime(state);
    if (!rt) return;
    Engine& e = rt->engine;
    rt->tweens.SetCapacity(500, 100);
    LevelManager::nivel = bench::BusiestLevel(rt->Content().contenedor);
    if (LevelManager::nivel == 0) return state.SkipWithError("TIRA_BENCH_LEVEL names no level");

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
    pool->nivel = &LevelManager::nivel;
    pool->catalogo = &rt->Catalogue();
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

    bench::MeasureFrames(state, aimFrame);
    CanvasGameManager::gm = nullptr;
}
BENCHMARK(BM_AimingFrameContent)->Unit(benchmark::kMillisecond);

}  // namespace
