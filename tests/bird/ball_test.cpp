#include <gtest/gtest.h>

#include <cmath>

#include "bird_world.h"
#include "level/trace.h"
#include "platform/tween.h"

using namespace tira;
using tira::testing::BirdWorld;

namespace {

// An offset from the seat whose squared length, as floats compute it, is exactly `s`.
Vector2 OffsetForStretch(float s) {
    for (int k = 0; k < 2000; ++k) {
        float dx = 0.9f * std::sqrt(s) + float(k) * 1e-5f;
        float dy = std::sqrt(s - dx * dx);
        for (int i = 0; i < 50; ++i) dy = std::nextafter(dy, 0.0f);
        for (int i = 0; i < 100; ++i, dy = std::nextafter(dy, 9.0f))
            if (Vector2(dx, dy).SqrMagnitude() == s) return {dx, dy};
    }
    ADD_FAILURE() << "no offset gives a squared stretch of exactly " << s;
    return {};
}

bool Launched(const Ball& b) {
    return !b.isPickable && !b.Circle()->isTrigger;
}

}  // namespace

TEST(BallAim, WeakOrBlockedReleasesSpringBackToTheSeat) {
    struct Case {
        const char* name;
        Vector2 pull;  // from the seat, world units
        float timeScale;
    };
    const Case cases[] = {
        {"no pull", {0, 0}, 1},
        {"a small pull", {-0.5f, 0}, 1},
        {"straight down, in the cone", {0, -3}, 1},
        {"a full pull while the level is won", {-3, -1}, 0.99f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BirdWorld w;
        w.Settle();
        Ball& b = w.Seat();
        w.engine().time.timeScale = c.timeScale;
        Vector2 screen = w.ScreenOf(BirdWorld::kSeat + c.pull);
        w.run->PressAt(0, w.ScreenOf(BirdWorld::kSeat));
        w.run->MoveAt(1, screen);
        w.run->Step(4);
        if (c.timeScale == 1) {
            // Held within the cone's 0.7 or the circle, and never stronger than the cone's 7.
            Vector2 at = b.gameObject().Position();
            EXPECT_LE((at - BirdWorld::kSeat).Magnitude(), c.pull.y < 0 ? 0.7f + 1e-4f : 2.5f);
            EXPECT_LE(b.Force(), 8.5f);
        } else {
            EXPECT_EQ(b.gameObject().Position(), Vector3(BirdWorld::kSeat.x, BirdWorld::kSeat.y));
        }
        w.run->ReleaseAt(0, screen);
        w.run->Step();
        EXPECT_FALSE(b.isPickable) << "not pickable while it springs back";
        EXPECT_TRUE(b.Circle()->isTrigger);
        EXPECT_EQ(w.Velocity(b), Vector2());
        EXPECT_TRUE(w.camara->camaraActivador);
        w.engine().time.timeScale = 1;
        w.run->RunFor(0.25f);
        EXPECT_TRUE(b.isPickable);
        EXPECT_FALSE(b.cuero->ActiveSelf());
        EXPECT_NEAR((Vector2(b.gameObject().Position()) - BirdWorld::kSeat).Magnitude(), 0, 1e-4f);
        EXPECT_EQ(w.gm->spawn, 4);
    }
}

TEST(BallAim, ConeHoldsTheBirdCloseWhateverThePull) {
    BirdWorld w;
    w.Settle();
    Ball& b = w.Seat();
    w.run->PressAt(0, w.ScreenOf(BirdWorld::kSeat));
    // Sweep straight down through the cone, far beyond the circle.
    for (int i = 1; i <= 20; ++i)
        w.run->MoveAt(
            i, w.ScreenOf(BirdWorld::kSeat + Vector2{0.02f * float(i % 5), -0.3f * float(i)}));
    for (int i = 0; i < 21; ++i) {
        w.run->Step();
        // One frame on the other radius is allowed when the pointer first enters the cone.
        if (i >= 2) {
            EXPECT_LE((Vector2(b.gameObject().Position()) - BirdWorld::kSeat).Magnitude(),
                      0.7f + 1e-4f);
            EXPECT_EQ(b.Force(), 7);
            EXPECT_EQ(b.Radio(), 0.7f);
        }
    }
    w.run->ReleaseAt(0, w.ScreenOf(BirdWorld::kSeat + Vector2{0, -6}));
    w.run->Step();
    EXPECT_FALSE(Launched(b));
}

TEST(BallAim, LaunchNeedsAStretchAboveTheThreshold) {
    struct Case {
        float maxPotencia;
        float stretch;  // squared stretch that gives exactly 8.5
    };
    for (Case c : {Case{25, 6.25f * 3.5f / 20}, Case{30, 6.25f * 3.5f / 25}}) {
        for (bool above : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << "maxPotencia " << c.maxPotencia << (above ? " above" : " exact"));
            BirdWorld w;
            w.gm->maxPotencia = c.maxPotencia;
            w.Settle();
            // Seated at the origin, so that the bird's offsets are exact floats.
            Ball& b = w.Seat({0, 0});
            float s = above ? c.stretch + 1e-6f : c.stretch;  // a hair above: 8 floats
            Vector2 at = -OffsetForStretch(s);
            // The stretch is measured where the bird stood at the last frame: a press on
            // a bird held there, released at once.
            b.gameObject().SetPosition({at.x, at.y, 0});
            w.run->Step();
            w.run->PressAt(0, w.ScreenOf(at));
            w.run->ReleaseAt(1, w.ScreenOf(at));
            w.run->Step(2);
            EXPECT_EQ(w.gm->sizeLine, s);
            if (above) {
                EXPECT_GT(b.Force(), 8.5f);
                EXPECT_TRUE(Launched(b));
            } else {
                EXPECT_EQ(b.Force(), 8.5f);
                EXPECT_FALSE(Launched(b));
            }
        }
    }
}

TEST(BallAim, LaunchFliesThePredictedPath) {
    BirdWorld w;
    w.Settle();
    Ball& b = w.Seat();
    Vector2 pull{-2, -0.8f};
    w.run->PressAt(0, w.ScreenOf(BirdWorld::kSeat));
    w.run->MoveAt(1, w.ScreenOf(BirdWorld::kSeat + pull));
    w.run->Step(4);
    float s = pull.SqrMagnitude();
    EXPECT_NEAR(b.Force(), 5 + s * 20 / 6.25f, 1e-3f);
    EXPECT_NEAR(w.gm->sizeLine, s, 1e-4f);
    EXPECT_TRUE(b.cuero->ActiveSelf());
    EXPECT_FALSE(w.camara->camaraActivador) << "the drag holds the camera";
    Vector2 predicted[3] = {b.calculatePosition(0.24f), b.calculatePosition(0.5f),
                            b.calculatePosition(1)};
    Vector2 expectV = -pull.Normalized() * b.Force();
    trace::Recorder trace;
    w.run->ReleaseAt(0, w.ScreenOf(BirdWorld::kSeat + pull));
    w.run->Step();
    EXPECT_EQ(trace.Of("launch").size(), 1u);
    EXPECT_TRUE(Launched(b));
    EXPECT_EQ(b.Circle()->radius, 1);
    EXPECT_EQ(b.rb->gravityScale, 1);
    EXPECT_TRUE(b.TrailRenderer()->Visible());
    EXPECT_FALSE(b.cuero->ActiveSelf());
    EXPECT_FALSE(w.gm->line->Visible());
    EXPECT_TRUE(w.camara->camaraActivador && w.camara->activador2);
    EXPECT_FALSE(w.camara->camaraActivador3);
    EXPECT_NEAR(w.Velocity(b).x, expectV.x, 0.2f);
    EXPECT_NEAR(w.Velocity(b).y, expectV.y, 0.2f);
    // Compared step for step of the physics world; its integration drops a little more,
    // half of g x step x t.
    PhysicsSystem& ps = *w.engine().GetSystem<PhysicsSystem>();
    uint64_t s0 = ps.StepCount();
    float times[3] = {0.24f, 0.5f, 1};  // whole physics steps
    for (int i = 0; i < 3; ++i) {
        w.run->RunUntil([&] { return float(ps.StepCount() - s0) * 0.02f >= times[i] - 1e-4f; }, 2);
        Vector2 at = b.gameObject().Position();
        EXPECT_NEAR(at.x, predicted[i].x, 0.02f) << times[i];
        EXPECT_NEAR(at.y, predicted[i].y, 0.11f * times[i] + 0.02f) << times[i];
    }
}

TEST(BallFlight, AfterLaunchTimeline) {
    BirdWorld w;
    w.Settle();
    w.balls[3]->tipoDeHabilidad = 1;
    Ball& b = w.Seat();
    w.gm->elasticoEstatico->SetActive(false);
    w.Launch();
    float t0 = w.Now();
    auto at = [&](float t) { w.run->RunUntil([&] { return w.Now() - t0 >= t; }, 20); };
    Button* button = b.botonHabilidad;
    at(0.1f);
    EXPECT_FALSE(b.activableHabilidad);
    EXPECT_FALSE(button->gameObject().ActiveSelf());
    at(0.2f);
    EXPECT_TRUE(b.activableHabilidad);
    EXPECT_TRUE(button->gameObject().ActiveSelf() && button->Interactable());
    EXPECT_TRUE(w.gm->elasticoEstatico->ActiveSelf());
    EXPECT_TRUE(b.particulasRastreo->IsPlaying() && b.particulasPlumas->IsPlaying());
    EXPECT_FALSE(b.particulaHabilidad2->gameObject().ActiveSelf()) << "a normal bird";

    // No pan while the flight is young, even with the pointer held off to one side.
    w.run->PressAt(0, {100, 600});
    at(3.6f);
    EXPECT_FALSE(w.camara->camaraActivador3);
    EXPECT_TRUE(w.camara->camaraActivador2) << "a pan stopped the follow";
    at(3.7f);
    EXPECT_TRUE(w.camara->camaraActivador3);
    EXPECT_FALSE(w.camara->camaraActivador2) << "the held pointer pans again";
    w.run->ReleaseAt(0, {100, 600});
    w.run->Step();
}

TEST(BallFlight, SecondLaunchTakesTheFirstBirdOff) {
    BirdWorld w;
    w.Settle();
    Ball& first = w.Seat();
    w.Launch();
    w.run->RunFor(1);
    EXPECT_TRUE(first.OnField()) << "the first launch removes nobody";
    w.run->RunFor(4);
    Ball& second = w.Seat();
    w.Launch();
    float t0 = w.Now();
    w.run->RunUntil([&] { return w.Now() - t0 >= 0.6f; }, 2);
    EXPECT_TRUE(first.OnField());
    w.run->RunUntil([&] { return w.Now() - t0 >= 0.7f; }, 2);
    EXPECT_FALSE(first.OnField());
    EXPECT_EQ(first.gameObject().tag, "Untagged");
    EXPECT_FALSE(first.Circle()->enabled);
    EXPECT_EQ(first.rb->gravityScale, 0);
    EXPECT_FALSE(first.botonHabilidad->Interactable());
    EXPECT_TRUE(second.OnField());
}

TEST(BallFlight, BirdIsTakenOffFourteenSecondsAfterItsLaunch) {
    BirdWorld w;
    w.Settle();
    Ball& b = w.Seat();
    w.Launch();
    float t0 = w.Now();
    w.run->RunUntil([&] { return w.Now() - t0 >= 13.9f; }, 20);
    EXPECT_TRUE(b.OnField());
    w.run->RunUntil([&] { return w.Now() - t0 >= 14.1f; }, 2);
    EXPECT_FALSE(b.OnField());
    EXPECT_FALSE(b.Circle()->enabled);
    EXPECT_FALSE(b.TrailRenderer()->Visible());
    EXPECT_FALSE(b.botonHabilidad->gameObject().ActiveSelf());
}

TEST(BallFlight, ContactsLockTheButtonExceptForKindFive) {
    for (int kind : {1, 4, 5}) {
        SCOPED_TRACE(kind);
        BirdWorld w;
        w.Settle();
        w.balls[3]->tipoDeHabilidad = kind;
        Ball& b = w.Seat();
        // A gentle drop onto the ground from just above it, after the flight has armed.
        w.Launch();
        w.run->RunFor(0.2f);
        ASSERT_TRUE(b.botonHabilidad->Interactable());
        b.rb->velocity = {};
        b.gameObject().SetPosition({0, BirdWorld::kGroundTop + 1.2f, 0});
        w.run->RunFor(1);
        EXPECT_FALSE(b.TrailRenderer()->Visible());
        EXPECT_FALSE(b.particulasRastreo->IsPlaying());
        EXPECT_FALSE(b.particulasPlumas->IsPlaying());
        EXPECT_EQ(b.botonHabilidad->Interactable(), kind == 5);
        EXPECT_TRUE(b.OnField()) << "a landed bird stays until it is taken off";
        EXPECT_FALSE(b.Circle()->isTrigger);
    }
}

TEST(BallFlight, LimitsStopTheBirdDead) {
    BirdWorld w;
    GameObject* wall = w.engine().Create("Limite");
    wall->tag = "Limites";
    wall->SetPosition({6, 0, 0});
    auto* box = wall->AddComponent<BoxCollider>();
    box->size = {1, 40};
    box->isTrigger = true;
    w.Settle();
    Ball& b = w.Seat();
    w.Launch();
    w.camara->activador2 = false;
    w.run->RunUntil([&] { return b.rb->gravityScale == 0; }, 5);
    Vector3 stopped = b.gameObject().Position();
    EXPECT_NEAR(stopped.x, 6, 1.5f);
    w.run->RunFor(1);
    EXPECT_LT(Vector3::Distance(b.gameObject().Position(), stopped), 1e-3f);
    EXPECT_EQ(b.gameObject().tag, "Untagged");
    EXPECT_TRUE(w.camara->activador2);
    EXPECT_TRUE(b.OnField());
    EXPECT_FALSE(b.particulasPlumas->IsPlaying());
}

TEST(BallFlight, LimpiarParticulasHidesAndClearsTheEmitters) {
    BirdWorld w;
    w.Settle();
    Ball& b = w.Seat();
    w.Launch();
    w.run->RunFor(0.5f);
    ASSERT_GT(b.particulasPlumas->ParticleCount() + b.particulasRastreo->ParticleCount(), 0);
    b.LimpiarParticulas();
    for (ParticleEmitter* e : {b.particulaHabilidad2, b.particulasRastreo, b.particulasPlumas}) {
        EXPECT_FALSE(e->gameObject().ActiveSelf());
        EXPECT_EQ(e->ParticleCount(), 0);
    }
}

// The same world geometry on a desktop window and on a phone held sideways: a press near
// the rim of the grab area, with the mouse or with a finger, and a pull of the same share
// of the screen launch alike.
TEST(BallAim, PhoneAndDesktopAimAlike) {
    struct Screen {
        int w, h;
        bool finger;
    };
    for (Screen s : {Screen{1280, 720, false}, Screen{2340, 1080, true}, Screen{1280, 720, true}}) {
        SCOPED_TRACE(::testing::Message()
                     << s.w << "x" << s.h << (s.finger ? " finger" : " mouse"));
        BirdWorld w(s.w, s.h);
        w.Settle();
        Ball& b = w.Seat();
        // The grab area is the trigger of radius 2 at the bird's scale 0.5: one world unit.
        float ppu = w.cam->PixelsPerUnit();
        Vector2 seat = w.ScreenOf(BirdWorld::kSeat);
        Vector2 press = seat + Vector2{0.6f, 0.6f} * ppu;   // 0.85 units from the centre
        Vector2 pull = seat + Vector2{-2.4f, -1.1f} * ppu;  // past the 2.5 circle
        if (s.finger) {
            w.run->FingerDownAt(0, 1, press);
            w.run->FingerMoveAt(1, 1, pull);
            w.run->FingerUpAt(4, 1, pull);
        } else {
            w.run->PressAt(0, press);
            w.run->MoveAt(1, pull);
            w.run->ReleaseAt(4, pull);
        }
        w.run->Step(6);
        EXPECT_TRUE(Launched(b));
        EXPECT_NEAR(b.Force(), 25, 1e-3f);
        EXPECT_GT(w.Velocity(b).x, 20);
    }
}
