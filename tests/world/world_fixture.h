// A level's world without the level scene: the runtime with the shipped content, the level
// templates, an object pool over a container whose layouts the test writes, and a stand-in
// game manager that holds the catalogue. Tests step the clock with the headless runner.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "level/canvas_game_manager.h"
#include "menu/level_manager.h"
#include "platform/core/runner.h"
#include "platform/physics/physics.h"
#include "platform/render/particles.h"
#include "platform/render/sprite.h"
#include "pools/object_pool.h"
#include "scenes/runtime.h"
#include "scenes/templates.h"
#include "world/bloques.h"
#include "world/enemy.h"
#include "world/tanque_explosivo.h"

namespace tira::testutil {

// Shipped block and enemy types used by the tests.
inline constexpr int kMaderaCuadrado = 2;  // wood, breaks above speed 8
inline constexpr int kPiedraCirculo = 8;   // stone, immune to explosions, breaks above 12

inline content::PosicionesBloques BlockAt(Vector3 p, int tipo = kMaderaCuadrado,
                                          bool kinematic = true) {
    content::PosicionesBloques b;
    b.posicionesObjectos = p;
    b.tipoDeBloque = tipo;
    b.isKinematic = kinematic;
    return b;
}
inline content::PosicionesEnemigos EnemyAt(Vector3 p, bool kinematic = true) {
    content::PosicionesEnemigos e;
    e.posicionesEnemigos = p;
    e.isKinematic = kinematic;
    return e;
}
inline content::PosicionesTanques TankAt(Vector3 p) {
    content::PosicionesTanques t;
    t.posicionesTanques = p;
    return t;
}
inline content::PosicionesObjectos DecorAt(Vector3 p, int tipo = 1) {
    content::PosicionesObjectos o;
    o.posicionesObjectos = p;
    o.tipoDeSprite = tipo;
    return o;
}

class WorldFixture : public ::testing::Test {
protected:
    // The shipped container with the test's layouts in place of the shipped ones.
    void Build(std::vector<NivelesSo> niveles, int nivel = 1) {
        RuntimeOptions o;
        o.memoryPrefs = true;
        o.seed = 7;
        std::string err;
        rt = Runtime::Create(o, err);
        ASSERT_TRUE(rt) << err;
        Engine& e = rt->engine;
        run = std::make_unique<HeadlessRunner>(e);
        catalogo = rt->Catalogue();
        contenedor = rt->Content().contenedor;
        if (!niveles.empty()) contenedor.niveles = std::move(niveles);
        if (!poolRows.empty()) contenedor.ObjectDictonary = poolRows;
        LevelManager::nivel = nivel;

        // Never activated: the real manager's set-up is not part of these tests.
        GameObject* gmObj = e.Create("CanvasGameManager");
        gmObj->SetActive(false);
        gm = gmObj->AddComponent<CanvasGameManager>();
        gm->audiosUIyEfectos = &catalogo;
        CanvasGameManager::gm = gm;
        enemigos = e.Create("Enemigos");
        gm->enemigos = enemigos;

        GameObject* ground = e.Create("Suelo");
        ground->SetPosition({0, -8, 0});
        ground->AddComponent<BoxCollider>()->size = {200, 2};

        GameObject* poolObj = e.Create("ObjectPool");
        poolObj->SetActive(false);
        pool = poolObj->AddComponent<ObjectPool>();
        pool->niveles = &contenedor;
        pool->nivel = &LevelManager::nivel;
        pool->catalogo = &catalogo;
        pool->plantillas = BuildLevelTemplates(e, rt->Content());
        pool->posicionRespawn = e.Create("Respawn");
        pool->respawnEnemigos = enemigos;
        gm->objectPooling = pool;
        poolObj->SetActive(true);
    }

    void TearDown() override {
        CanvasGameManager::gm = nullptr;
        LevelManager::nivel = 0;
    }

    // What the level transitions do before they tear the content down.
    void Halt() {
        rt->tweens.Halt();
        rt->engine.sequences.StopEverything();
    }

    // Starts the level and lets everything settle: placed at 1.5 s, live by 3.5 s.
    void StartAndSettle() {
        pool->IniciarPooling();
        run->RunFor(4);
    }

    // A ball without gravity that flies at `velocity` from `from`.
    GameObject* Shot(Vector3 from, Vector2 velocity, float radius = 0.25f) {
        GameObject* b = rt->engine.Create("Bala");
        b->SetPosition(from);
        auto* rb = b->AddComponent<RigidBody>();
        rb->gravityScale = 0;
        rb->velocity = velocity;
        b->AddComponent<CircleCollider>()->radius = radius;
        return b;
    }

    Bloques& Block(std::size_t i) { return *pool->listBloques.at(i)->GetComponent<Bloques>(); }
    Enemy& EnemyN(std::size_t i) { return *pool->listEnemigos.at(i)->GetComponent<Enemy>(); }
    GameObject* Tank(std::size_t i) { return pool->listaTanques.at(i); }
    bool Broken(std::size_t i) { return !Block(i).Sprite()->Visible(); }
    bool Dead(std::size_t i) { return !EnemyN(i).Sprite()->Visible(); }
    // Set off at some point (the reset leaves the box off until the next placement).
    bool WentOff(std::size_t i) { return !Tank(i)->GetComponent<BoxCollider>()->enabled; }
    bool Exploding(std::size_t i) {
        return !Tank(i)->GetComponent<BoxCollider>()->enabled && Tank(i)->ActiveSelf();
    }

    std::unique_ptr<Runtime> rt;
    std::unique_ptr<HeadlessRunner> run;
    AudiosSo catalogo;
    ContenedorTipoBloques contenedor;
    std::vector<content::ObecjtPoolingDiccionario> poolRows;  // empty: the shipped table
    CanvasGameManager* gm = nullptr;
    ObjectPool* pool = nullptr;
    GameObject* enemigos = nullptr;
};

}  // namespace tira::testutil
