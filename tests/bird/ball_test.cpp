// The bird on the real level scene: aiming, the launch, the flight and its end.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "bird/bird_level.h"
#include "level/trace.h"
#include "platform/render/particles.h"
#include "platform/tween/tween.h"

namespace tira {
namespace {

using testutil::BirdLevel;
using testutil::kPoolPuntos;
using testutil::kPoolRafagas;

constexpr int kSonidoElastico = 1, kLanzar = 11, kLanzarFuerte = 16;

// A point at which the bird's squared stretch from `anchor`, as floats compute it, is
// exactly `s`, down and to the left of the anchor.
Vector2 PointAtStretch(Vector2 anchor, float s) {
    for (int k = 0; k < 2000; ++k) {
        const float dx = 0.9f * std::sqrt(s) + float(k) * 1e-5f;
        const float dy = std::sqrt(s - dx * dx);
        Vector2 p{anchor.x - dx, anchor.y - dy};
        for (int i = 0; i < 50; ++i) p.y = std::nextafter(p.y, 1e9f);
        for (int i = 0; i < 100; ++i, p.y = std::nextafter(p.y, -1e9f))
            if ((anchor - p).SqrMagnitude() == s) return p;
    }
    ADD_FAILURE() << "no point gives a squared stretch of exactly " << s;
    return anchor;
}

bool Launched(const Ball& b) {
    return !b.isPickable && !b.Circle()->isTrigger;
}

int FirstClearLevel(int kind) {
    return testutil::ShippedLevel([kind](const NivelesSo& l) {
        return testutil::FirstKind(l) == kind && testutil::ClearUpTo(l, 7);
    });
}

class BallTest : public BirdLevel {};

TEST_F(BallTest, WeakOrBlockedReleasesSpringBackToTheSeat) {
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
        Ball& b = Ready(1);
        const Vector2 seat = Seat();
        E().time.timeScale = c.timeScale;
        const Vector2 screen = ScreenOf(seat + c.pull);
        run->PressAt(0, ScreenOf(seat));
        run->MoveAt(1, screen);
        run->Step(4);
        if (c.timeScale == 1) {
            // Held within the cone's 0.7 or the circle, and never stronger than the cone's 7.
            EXPECT_LE((At(b) - seat).Magnitude(), c.pull.y < 0 ? 0.7f + 1e-4f : 2.5f);
            EXPECT_LE(b.Force(), 8.5f);
        } else {
            EXPECT_EQ(At(b), seat);
        }
        Audio().ClearPlayed();
        run->ReleaseAt(0, screen);
        run->Step();
        EXPECT_FALSE(b.isPickable) << "not pickable while it springs back";
        EXPECT_TRUE(b.Circle()->isTrigger);
        EXPECT_EQ(b.rb->velocity, Vector2());
        EXPECT_TRUE(Ctrl()->camaraActivador);
        E().time.timeScale = 1;
        RunFor(0.25);
        EXPECT_TRUE(b.isPickable);
        EXPECT_FALSE(b.cuero->ActiveSelf());
        EXPECT_FALSE(gm->isPickable2);
        EXPECT_NEAR((At(b) - seat).Magnitude(), 0, 1e-4f);
        EXPECT_EQ(gm->spawn, 4);
        EXPECT_EQ(Effects(kLanzar) + Effects(kLanzarFuerte), 0);
        TearDown();
    }
}

TEST_F(BallTest, ConeHoldsTheBirdCloseWhateverThePull) {
    Ball& b = Ready(1);
    const Vector2 seat = Seat();
    run->PressAt(0, ScreenOf(seat));
    // Sweep straight down through the cone, far beyond the circle.
    for (int i = 1; i <= 20; ++i)
        run->MoveAt(i, ScreenOf(seat + Vector2{0.02f * float(i % 5), -0.3f * float(i)}));
    for (int i = 0; i < 21; ++i) {
        run->Step();
        // One frame on the other radius is allowed when the pointer first enters the cone.
        if (i >= 2) {
            EXPECT_LE((At(b) - seat).Magnitude(), 0.7f + 1e-4f);
            EXPECT_EQ(b.Force(), 7);
            EXPECT_EQ(b.Radio(), 0.7f);
        }
    }
    run->ReleaseAt(0, ScreenOf(seat + Vector2{0, -6}));
    run->Step();
    EXPECT_FALSE(Launched(b));
    EXPECT_EQ(gm->spawn, 4);
}

TEST_F(BallTest, LaunchNeedsAStretchAboveTheThreshold) {
    struct Case {
        bool powerBoost;  // the bar's ability 3: maxPotencia 30 and the strong launch sound
        float stretch;    // squared stretch that gives exactly 8.5
    };
    for (Case c : {Case{false, 6.25f * 3.5f / 20}, Case{true, 6.25f * 3.5f / 25}}) {
        for (bool above : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << (c.powerBoost ? "maxPotencia 30" : "maxPotencia 25")
                         << (above ? " above" : " exact"));
            Ball& b = Ready(1);
            if (c.powerBoost) {
                Ads::cantidad[2] = 1;  // one charge of the bar's power boost
                gm->ActivarDesactivarBotones(true);
                Tap(gm->botonesHabilidades[2]);
                ASSERT_EQ(gm->maxPotencia, 30);
            }
            const float s = above ? c.stretch + 1e-6f : c.stretch;  // a hair above: 8 floats
            const Vector2 at = PointAtStretch(b.anchorPos, s);
            // The stretch is measured where the bird stood at the last frame: a press on a
            // bird held there, released at once.
            b.gameObject().SetPosition({at.x, at.y, 0});
            run->Step();
            Audio().ClearPlayed();
            run->PressAt(0, ScreenOf(at));
            run->ReleaseAt(1, ScreenOf(at));
            run->Step(2);
            EXPECT_EQ(gm->sizeLine, s);
            if (above) {
                EXPECT_GT(b.Force(), 8.5f);
                EXPECT_TRUE(Launched(b));
                EXPECT_EQ(gm->spawn, 3);
                EXPECT_EQ(Effects(c.powerBoost ? kLanzarFuerte : kLanzar), 1);
                EXPECT_EQ(Effects(c.powerBoost ? kLanzar : kLanzarFuerte), 0);
            } else {
                EXPECT_EQ(b.Force(), 8.5f);
                EXPECT_FALSE(Launched(b));
                EXPECT_EQ(gm->spawn, 4);
            }
            TearDown();
        }
    }
}

// A press and release in one frame runs no drag step: whatever the last attempt pulled, a
// tap on a seated bird never launches it. The same after a spring-back while paused.
TEST_F(BallTest, ATapWithoutAPullNeverLaunches) {
    struct Case {
        const char* name;
        bool sameFrame;  // press and release land in one frame
    };
    for (Case c : {Case{"a one-frame tap", true}, Case{"a press released the next frame", false}}) {
        SCOPED_TRACE(c.name);
        Ball& first = Ready(1);
        Launch();  // a full-power shot: the previous attempt
        ASSERT_GT(first.Force(), 20);
        // The restart seats the same bird again.
        gm->Reiniciar();
        Ball& next = Current();
        ASSERT_EQ(&next, &first);
        ASSERT_EQ(gm->spawn, 4);
        EXPECT_EQ(next.Force(), 0) << "a seated bird holds no old pull";
        EXPECT_EQ(next.Direction(), Vector2());
        const Vector2 seat = ScreenOf(Seat());
        run->PressAt(0, seat);
        run->ReleaseAt(c.sameFrame ? 0 : 1, seat);
        run->Step(3);
        EXPECT_FALSE(Launched(next));
        EXPECT_EQ(gm->spawn, 4);
        TearDown();
    }
    {
        SCOPED_TRACE("a strong pull sprung back because the level was paused");
        Ball& b = Ready(1);
        run->PressAt(0, ScreenOf(Seat()));
        run->MoveAt(1, ScreenOf(Seat() + Vector2{-2.4f, -0.5f}));
        run->Step(3);
        ASSERT_GT(b.Force(), 8.5f);
        E().time.timeScale = 0;
        run->ReleaseAt(0, ScreenOf(Seat() + Vector2{-2.4f, -0.5f}));
        run->Step();
        E().time.timeScale = 1;
        ASSERT_TRUE(Until([&] { return b.isPickable; }, 2));
        EXPECT_EQ(b.Force(), 0);
        run->PressAt(0, ScreenOf(Seat()));
        run->ReleaseAt(0, ScreenOf(Seat()));
        run->Step(3);
        EXPECT_FALSE(Launched(b));
        EXPECT_EQ(gm->spawn, 4);
    }
}

// A bird cries as it leaves, grunts at its first knock; the enemies laugh when a flight
// takes none of them, and keep quiet when it does. Impacts never sound twice the same.
TEST_F(BallTest, VoicesAndImpactsSoundLikeWhatHappened) {
    struct Case {
        const char* name;
        Vector2 pull;
        bool laugh;
    };
    for (Case c : {Case{"backwards, far from everything", {2.4f, -0.3f}, true},
                   Case{"the winning shot of level 1", {-2.49f, -0.218f}, false}}) {
        SCOPED_TRACE(c.name);
        Ready(1);
        Audio().ClearPlayed();
        Launch(c.pull);
        EXPECT_EQ(Effects(CanvasGameManager::kGritoPajaro), 1);
        RunFor(3.4);
        EXPECT_EQ(Effects(CanvasGameManager::kRisaEnemigos), 0);
        RunFor(0.2);
        EXPECT_EQ(Effects(CanvasGameManager::kRisaEnemigos), c.laugh ? 1 : 0);
        if (!c.laugh) {
            EXPECT_EQ(Effects(CanvasGameManager::kQuejidoPajaro), 1) << "one grunt a flight";
            // Impacts: a fresh detune and a level that follows the blow.
            std::set<float> cents;
            bool louder = false, softer = false;
            for (const PlayedClip& p : Audio().Played()) {
                if (p.clip == Cat().audiosEfectos[2] || p.clip == Cat().audiosEfectos[4]) {
                    cents.insert(p.cents);
                    louder = louder || p.volume > 0.6f;
                    softer = softer || p.volume < 1;
                }
            }
            EXPECT_GE(cents.size(), 2u);
            EXPECT_TRUE(louder && softer);
        }
        TearDown();
    }
}

TEST_F(BallTest, LaunchFliesThePredictedPathInItsFlightPoses) {
    const int level = FirstClearLevel(0);
    ASSERT_GT(level, 0) << "no shipped level with open air in front of a plain bird";
    Ball& b = Ready(level);
    EXPECT_EQ(b.Sprite()->Sprite(), Pose(b, 0));
    const Vector2 seat = Seat();
    const Vector2 pull{-2, -0.8f};
    run->PressAt(0, ScreenOf(seat));
    run->MoveAt(1, ScreenOf(seat + pull));
    run->Step(4);
    const float s = pull.SqrMagnitude();
    EXPECT_NEAR(b.Force(), 5 + s * 20 / 6.25f, 1e-3f);
    EXPECT_NEAR(gm->sizeLine, s, 1e-4f);
    EXPECT_TRUE(b.cuero->ActiveSelf());
    EXPECT_TRUE(gm->line->Visible() && gm->isPickable2);
    EXPECT_FALSE(Ctrl()->camaraActivador) << "the drag holds the camera";
    const Vector2 predicted[3] = {b.calculatePosition(0.24f), b.calculatePosition(0.5f),
                                  b.calculatePosition(1)};
    const Vector2 expectV = -pull.Normalized() * b.Force();
    Audio().ClearPlayed();
    run->ReleaseAt(0, ScreenOf(seat + pull));
    run->Step();
    const double launched = T();
    // Compared step for step of the physics world; its integration drops a little more,
    // half of g x step x t.
    const uint64_t s0 = Physics().StepCount();
    auto onPath = [&](int i, float t) {
        Until([&] { return float(Physics().StepCount() - s0) * 0.02f >= t - 1e-4f; }, 2);
        EXPECT_NEAR(At(b).x, predicted[i].x, 0.02f) << t;
        EXPECT_NEAR(At(b).y, predicted[i].y, 0.11f * t + 0.02f) << t;
    };
    EXPECT_EQ(rec.Of("launch").size(), 1u);
    EXPECT_EQ(Effects(kLanzar), 1);
    EXPECT_TRUE(Launched(b));
    EXPECT_EQ(gm->spawn, 3) << "the manager counts the launch";
    EXPECT_EQ(b.Circle()->radius, 1);
    EXPECT_EQ(b.rb->gravityScale, 1);
    EXPECT_TRUE(b.TrailRenderer()->Visible());
    EXPECT_FALSE(b.cuero->ActiveSelf());
    EXPECT_FALSE(gm->line->Visible());
    EXPECT_TRUE(Ctrl()->camaraActivador && Ctrl()->activador2);
    EXPECT_FALSE(Ctrl()->camaraActivador3);
    EXPECT_NEAR(b.rb->velocity.x, expectV.x, 0.2f);
    EXPECT_NEAR(b.rb->velocity.y, expectV.y, 0.2f);

    // 0.15 s on: the first flight pose, and one burst where the bird is, in its look.
    GameObject* head = Ring(kPoolRafagas).At(0);
    RunTo(launched + 0.14);
    EXPECT_EQ(b.Sprite()->Sprite(), Pose(b, 0));
    EXPECT_TRUE(BurstsSince(head).empty());
    RunTo(launched + 0.16);
    EXPECT_EQ(b.Sprite()->Sprite(), Pose(b, 2));
    const auto bursts = BurstsSince(head);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_TRUE(bursts[0]->ActiveSelf());
    EXPECT_LT((Vector2(bursts[0]->Position().x, bursts[0]->Position().y) - At(b)).Magnitude(),
              0.5f);
    EXPECT_TRUE(Tinted(*bursts[0], b.tipoDeHabilidad));
    onPath(0, 0.24f);
    onPath(1, 0.5f);
    RunTo(launched + 0.66);
    EXPECT_EQ(b.Sprite()->Sprite(), Pose(b, 3));
    onPath(2, 1);
    EXPECT_EQ(b.Sprite()->Sprite(), Pose(b, 3)) << "nothing touched yet";
}

TEST_F(BallTest, AfterLaunchTimeline) {
    const int level = FirstClearLevel(1);
    ASSERT_GT(level, 0) << "no shipped level whose first bird has ability 1";
    Ball& b = Ready(level);
    ASSERT_EQ(b.tipoDeHabilidad, 1);
    EXPECT_FALSE(gm->elasticoEstatico->ActiveSelf()) << "the bird sits in the band";
    Launch({-2, -0.3f});
    const double t0 = T();
    Button* button = b.botonHabilidad;
    RunTo(t0 + 0.1);
    EXPECT_FALSE(b.activableHabilidad);
    EXPECT_FALSE(button->gameObject().ActiveSelf());
    RunTo(t0 + 0.2);
    EXPECT_TRUE(b.activableHabilidad);
    EXPECT_TRUE(button->gameObject().ActiveSelf() && button->Interactable());
    EXPECT_TRUE(gm->elasticoEstatico->ActiveSelf());
    EXPECT_TRUE(b.particulasRastreo->IsPlaying() && b.particulasPlumas->IsPlaying());
    EXPECT_FALSE(b.particulaHabilidad2->gameObject().ActiveSelf()) << "a normal bird";

    // No pan while the flight is young, even with the pointer held off to one side.
    run->PressAt(0, {100, 600});
    RunTo(t0 + 3.6);
    EXPECT_FALSE(Ctrl()->camaraActivador3);
    EXPECT_TRUE(Ctrl()->camaraActivador2) << "a pan stopped the follow";
    RunTo(t0 + 3.7);
    EXPECT_TRUE(Ctrl()->camaraActivador3);
    EXPECT_FALSE(Ctrl()->camaraActivador2) << "the held pointer pans again";
    run->ReleaseAt(0, {100, 600});
    run->Step();
}

TEST_F(BallTest, SecondLaunchTakesTheFirstBirdOffInABurst) {
    Ready(1);
    Ball& first = Launch();
    RunFor(1);
    EXPECT_TRUE(first.OnField()) << "the first launch removes nobody";
    Current();
    Ball& second = Launch();
    const double t0 = T();
    RunTo(t0 + 0.6);
    ASSERT_TRUE(first.OnField());
    const Vector2 lies = At(first);
    GameObject* head = Ring(kPoolRafagas).At(0);
    RunTo(t0 + 0.7);
    EXPECT_FALSE(first.OnField());
    EXPECT_EQ(first.gameObject().tag, "Untagged");
    EXPECT_FALSE(first.Circle()->enabled);
    EXPECT_EQ(first.rb->gravityScale, 0);
    EXPECT_FALSE(first.botonHabilidad->Interactable());
    EXPECT_TRUE(second.OnField());
    EXPECT_EQ(second.Sprite()->Sprite(), Pose(second, 3));
    bool burstWhereItLay = false;
    for (GameObject* g : BurstsSince(head))
        burstWhereItLay = burstWhereItLay ||
                          (Vector2(g->Position().x, g->Position().y) - lies).Magnitude() < 0.3f;
    EXPECT_TRUE(burstWhereItLay);
}

TEST_F(BallTest, BirdIsTakenOffFourteenSecondsAfterItsLaunch) {
    Ready(1);
    Ball& b = Launch();
    const double t0 = T();
    RunTo(t0 + 13.9);
    EXPECT_TRUE(b.OnField());
    RunTo(t0 + 14.1);
    EXPECT_FALSE(b.OnField());
    EXPECT_FALSE(b.Circle()->enabled);
    EXPECT_FALSE(b.TrailRenderer()->Visible());
    EXPECT_FALSE(b.botonHabilidad->gameObject().ActiveSelf());
}

TEST_F(BallTest, ContactsShowTheHitPoseAndOnlyHardOnesBurst) {
    struct Case {
        int kind;
        float fall;  // downward speed as it is let go just above the ground
        bool burst;
    };
    for (Case c : {Case{1, 0, false}, Case{4, 0, false}, Case{5, 0, false}, Case{0, 14, true}}) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " falling at " << c.fall);
        Ball& b = Ready(1);
        b.tipoDeHabilidad = c.kind;
        Launch({-2, -0.3f});
        // Past the last flight pose: a contact before it would be overdrawn by it.
        RunFor(0.7);
        ASSERT_EQ(b.botonHabilidad->Interactable(), c.kind > 0);
        // Down onto the open ground in front of the slingshot, 0.7 above it.
        GameObject* head = Ring(kPoolRafagas).At(0);
        Place(b, {0, -7 + 0.5f + 0.7f}, {0, -c.fall});
        RunFor(1);
        EXPECT_EQ(b.Sprite()->Sprite(), Pose(b, 4));
        EXPECT_FALSE(b.TrailRenderer()->Visible());
        EXPECT_FALSE(b.particulasRastreo->IsPlaying());
        EXPECT_FALSE(b.particulasPlumas->IsPlaying());
        EXPECT_EQ(b.botonHabilidad->Interactable(), c.kind == 5);
        EXPECT_TRUE(b.OnField()) << "a landed bird stays until it is taken off";
        EXPECT_FALSE(b.Circle()->isTrigger);
        EXPECT_EQ(BurstsSince(head).size(), c.burst ? 1u : 0u);
        TearDown();
    }
}

TEST_F(BallTest, BandSoundOnlyWhilePickableAndLimitsStopTheBirdDead) {
    Ball& b = Ready(1);
    const Vector2 seat = Seat();
    // Out of the slingshot's sound area and back in while it may still be pulled.
    Audio().ClearPlayed();
    run->PressAt(0, ScreenOf(seat));
    for (int i = 1; i <= 6; ++i) run->MoveAt(i, ScreenOf(seat + Vector2{-0.42f * float(i), 0}));
    for (int i = 7; i <= 12; ++i)
        run->MoveAt(i, ScreenOf(seat + Vector2{-0.42f * float(12 - i), 0}));
    run->ReleaseAt(14, ScreenOf(seat));
    run->Step(16);
    EXPECT_EQ(Effects(kSonidoElastico), 1);
    ASSERT_EQ(gm->spawn, 4) << "a release at the seat springs back";
    RunFor(0.3);

    // Launched, then thrown back through the area toward the left bound: silent, and it
    // stops dead at the bound.
    Launch();
    RunFor(0.3);
    Audio().ClearPlayed();
    Ctrl()->activador2 = false;
    Place(b, seat + Vector2{3, 0}, {-40, 8});
    ASSERT_TRUE(Until([&] { return b.rb->gravityScale == 0; }, 3));
    EXPECT_EQ(Effects(kSonidoElastico), 0);
    const Vector3 stopped = b.gameObject().Position();
    EXPECT_LT(stopped.x, -38);
    RunFor(1);
    EXPECT_LT(Vector3::Distance(b.gameObject().Position(), stopped), 1e-3f);
    EXPECT_EQ(b.gameObject().tag, "Untagged");
    EXPECT_TRUE(Ctrl()->activador2);
    EXPECT_TRUE(b.OnField());
    EXPECT_FALSE(b.particulasPlumas->IsPlaying());
}

TEST_F(BallTest, LimpiarParticulasHidesAndClearsTheEmitters) {
    Ready(1);
    Ball& b = Launch();
    RunFor(0.5);
    ASSERT_GT(b.particulasPlumas->ParticleCount() + b.particulasRastreo->ParticleCount(), 0);
    b.LimpiarParticulas();
    for (ParticleEmitter* e : {b.particulaHabilidad2, b.particulasRastreo, b.particulasPlumas}) {
        EXPECT_FALSE(e->gameObject().ActiveSelf());
        EXPECT_EQ(e->ParticleCount(), 0);
    }
}

// A desktop window and a phone held sideways: a press near the rim of the grab area, with
// the mouse or with a finger, and a pull of the same share of the view launch alike.
TEST_F(BallTest, PhoneAndDesktopAimAlike) {
    struct Screen {
        int w, h;
        bool finger;
    };
    for (Screen s : {Screen{1280, 720, false}, Screen{2340, 1080, true}, Screen{1280, 720, true}}) {
        SCOPED_TRACE(::testing::Message()
                     << s.w << "x" << s.h << (s.finger ? " finger" : " mouse"));
        Ball& b = Ready(1, s.w, s.h);
        // The grab area is the trigger of radius 2 at the bird's scale 0.5: one world unit.
        const float ppu = Cam()->PixelsPerUnit();
        const Vector2 seat = ScreenOf(Seat());
        const Vector2 press = seat + Vector2{0.6f, 0.6f} * ppu;   // 0.85 units from the centre
        const Vector2 pull = seat + Vector2{-2.4f, -1.1f} * ppu;  // past the 2.5 circle
        if (s.finger) {
            run->FingerDownAt(0, 1, press);
            run->FingerMoveAt(1, 1, pull);
            run->FingerUpAt(4, 1, pull);
        } else {
            run->PressAt(0, press);
            run->MoveAt(1, pull);
            run->ReleaseAt(4, pull);
        }
        run->Step(6);
        EXPECT_TRUE(Launched(b));
        EXPECT_NEAR(b.Force(), 25, 1e-3f);
        EXPECT_GT(b.rb->velocity.x, 20);
        TearDown();
    }
}

// The aiming guide: every drag frame asks the dot ring for 28 dots in a fixed order, every
// release for 25 hidden ones; what the ring shows is the last request each dot served.
TEST_F(BallTest, AimingGuideAsksTheDotRingInOrder) {
    Ball& b = Ready(1);
    Ads::cantidad[0] = 1;  // one charge of the aiming guide
    gm->ActivarDesactivarBotones(true);
    Tap(gm->botonesHabilidades[0]);
    ASSERT_TRUE(gm->activarHabil1);
    PoolRing& ring = Ring(kPoolPuntos);
    const std::size_t n = ring.Count();
    struct Request {
        bool shown;
        Vector2 at;
    };
    // The state every dot should be in after `reqs`, from the head `head` on.
    auto expectRing = [&](GameObject* head, const std::vector<Request>& reqs) {
        ASSERT_EQ(testutil::Served(ring, head), int(reqs.size() % n));
        std::vector<const Request*> last(n, nullptr);
        for (std::size_t k = 0; k < reqs.size(); ++k) last[k % n] = &reqs[k];
        for (std::size_t k = 0; k < n; ++k) {
            if (!last[k]) continue;
            GameObject* dot = ring.At(n - reqs.size() % n + k);
            EXPECT_EQ(dot->ActiveSelf(), last[k]->shown) << "dot " << k;
            const Vector2 p{dot->Position().x, dot->Position().y};
            EXPECT_LT((p - last[k]->at).Magnitude(), 1e-3f) << "dot " << k;
        }
    };

    const Vector2 seat = Seat();
    const Vector2 pull = seat + Vector2{-2, -0.8f};
    run->PressAt(0, ScreenOf(seat));
    run->MoveAt(1, ScreenOf(pull));
    run->Step(4);  // the bird stands still at the pull from here on
    for (int frame = 0; frame < 3; ++frame) {
        GameObject* head = ring.At(0);
        run->Step();
        std::vector<Request> reqs;
        for (int i = 0; i < 25; ++i) {
            if (i < 3) reqs.push_back({false, At(b)});
            reqs.push_back({true, b.calculatePosition(float(i) * 0.12f)});
        }
        SCOPED_TRACE(frame);
        expectRing(head, reqs);
    }
    GameObject* head = ring.At(0);
    std::vector<Request> hide;
    for (int i = 0; i < 25; ++i) hide.push_back({false, b.calculatePosition(float(i) * 0.1f)});
    run->ReleaseAt(0, ScreenOf(pull));
    run->Step();
    ASSERT_EQ(gm->spawn, 3);
    SCOPED_TRACE("release");
    expectRing(head, hide);
}

}  // namespace
}  // namespace tira
