// A small level for the bird tests: the real content, a camera with its controller, a game
// manager whose fields are set by hand, four birds, a ground and a UI canvas. The birds
// are seated by the test, as the bird queue would seat them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bird/ball.h"
#include "bird/boton_habilidad.h"
#include "camera/camara.h"
#include "camera/relacion_aspecto.h"
#include "level/canvas_game_manager.h"
#include "menu/level_manager.h"
#include "platform/camera.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/runner.h"
#include "platform/sprite.h"
#include "platform/ui.h"
#include "scenes/runtime.h"

namespace tira::testing {

struct BirdWorld {
    static constexpr Vector2 kSeat{-13, -5.7f};
    static constexpr float kGroundTop = -7;

    std::unique_ptr<Runtime> rt;
    std::unique_ptr<HeadlessRunner> run;
    Camera* cam = nullptr;
    Camara* camara = nullptr;
    CanvasGameManager* gm = nullptr;
    GameObject* canvas = nullptr;
    GameObject* pelotas[4] = {};
    Ball* balls[4] = {};

    explicit BirdWorld(int width = 1280, int height = 720) {
        RuntimeOptions o;
        o.memoryPrefs = true;
        o.width = width;
        o.height = height;
        std::string err;
        rt = Runtime::Create(o, err);
        EXPECT_TRUE(rt) << err;
        Engine& e = rt->engine;
        run = std::make_unique<HeadlessRunner>(e);
        LevelManager::nivel = 1;

        GameObject* camObj = e.Create("Main Camera");
        camObj->tag = "MainCamera";
        cam = camObj->AddComponent<Camera>();
        cam->orthographicSize = 12.5f;
        camara = camObj->AddComponent<Camara>();
        camara->niveles = &rt->Content().contenedor;

        GameObject* ground = e.Create("Suelo");
        ground->SetPosition({0, kGroundTop - 1, 0});
        ground->AddComponent<BoxCollider>()->size = {200, 2};

        canvas = e.Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        canvas->AddComponent<RelacionAspecto>();

        GameObject* gmObj = e.Create("CanvasGameManager");
        gm = gmObj->AddComponent<CanvasGameManager>();
        gm->enabled = false;  // its start would call the birds up; the tests seat them
        CanvasGameManager::gm = gm;
        gm->audiosUIyEfectos = &rt->Catalogue();
        gm->maxPotencia = 25;
        gm->spawn = 4;
        gm->elasticoEstatico = e.Create("ElasticoEstatico");
        gm->elasticoEstatico->SetPosition({kSeat.x, kSeat.y, 0});
        gm->line = e.Create("Line")->AddComponent<LineStrip>();
        gm->line2 = e.Create("Line2")->AddComponent<LineStrip>();

        for (int i = 3; i >= 0; --i) MakeBird(i);
    }

    Engine& engine() { return rt->engine; }
    float Now() const { return float(rt->engine.time.time); }

    void MakeBird(int i) {
        Engine& e = rt->engine;
        GameObject* b = e.Create("Pelota" + std::to_string(i));
        b->SetPosition({-15.6f - 1.2f * float(i), -6.5f, 0});
        b->SetLocalScale({0.5f, 0.5f, 1});
        b->AddComponent<SpriteDisplay>("birds/rojo/0.svg", Vector2{2, 2});
        b->AddComponent<Trail>()->SetVisible(false);
        auto* rb = b->AddComponent<RigidBody>();
        rb->gravityScale = 0;
        rb->mass = 2;
        auto* c = b->AddComponent<CircleCollider>();
        c->radius = 2;
        c->isTrigger = true;
        c->enabled = false;
        Ball* ball = b->AddComponent<Ball>();
        ball->personaje = i;
        ball->cuero = e.Create("Cuero", b);
        ball->cuero->SetActive(false);
        auto emitter = [&](const char* name) {
            GameObject* o = e.Create(name, b);
            auto* pe = o->AddComponent<ParticleEmitter>();
            pe->looping = true;
            o->SetActive(false);
            return pe;
        };
        ball->particulasRastreo = emitter("Rastreo");
        ball->particulaHabilidad2 = emitter("Habilidad2");
        ball->particulasPlumas = emitter("Plumas");
        ball->explosiones = &rt->Content().fondos.at("explosionHabilidad5");
        CrearBotonHabilidad(*canvas, *ball, "");
        pelotas[i] = b;
        balls[i] = ball;
        gm->pelotas[i] = b;
    }

    // What the bird queue does when the current bird has settled on the slingshot.
    Ball& Seat(Vector2 seat = kSeat) {
        int i = gm->spawn - 1;
        Ball& b = *balls[i];
        GameObject* o = pelotas[i];
        b.anchorPos = seat;
        o->SetPosition({seat.x, seat.y, 0});
        o->SetRotation(0.0f);
        auto* c = b.Circle();
        c->enabled = true;
        c->radius = 2;
        c->isTrigger = true;
        o->tag = "Pelota";
        b.isPickable = true;
        camara->camaraActivador2 = true;
        // The view comes to rest on the slingshot, so screen points stay put while aiming.
        Camera* view = cam;
        run->Step(2);  // the camera picks its target up, then follows
        float x = 1e9f;
        run->RunUntil(
            [&] {
                float now = view->gameObject().Position().x;
                bool still = now == x;
                x = now;
                return still;
            },
            8);
        return b;
    }

    // The opening zoom is over and the camera controls are armed.
    void Settle() { run->RunFor(4.2f); }

    Vector2 ScreenOf(Vector2 world) const {
        Vector3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }

    // Press on the seat, hold at `screen` for `frames` frames, release.
    void Pull(Vector2 screen, int frames = 3) {
        run->PressAt(0, ScreenOf(kSeat));
        run->MoveAt(1, screen);
        run->ReleaseAt(frames + 1, screen);
        run->Step(frames + 2);
    }
    void PullTo(Vector2 world, int frames = 3) { Pull(ScreenOf(world), frames); }

    // A full pull back and down to the left: a strong launch up and to the right.
    void Launch() {
        int before = gm->spawn;
        PullTo(kSeat + Vector2{-3, -1.5f});
        ASSERT_FALSE(balls[before - 1]->isPickable) << "not launched";
        // The manager counts the launch; until its bird queue lands, do it here.
        if (gm->spawn == before) --gm->spawn;
    }

    Vector2 Velocity(const Ball& b) const { return b.rb->velocity; }
};

}  // namespace tira::testing
