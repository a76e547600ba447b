/*
 * Runs the level camera frame by frame without a window and compares its position and zoom with
 * worked-out values. Most of the work goes through CameraWorld, which builds an engine, one
 * camera, one level and one bird; input is queued at frame offsets and takes effect when Step() or
 * RunFor() advances the frames. The controls are dead for about 2.75 s after the start and the
 * opening zoom ends at about 4 s, so input tests must wait first. LevelManager::nivel is shared
 * static state and is set before the first frame. The final test loads the real level scene at
 * several screen sizes instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>

#include "camera/camara.h"
#include "menu/level_manager.h"
#include "platform/render/camera.h"
#include "platform/core/random.h"
#include "platform/core/runner.h"
#include "scenes/runtime.h"
#include "scenes/scenes.h"

using namespace tira;

namespace {

// The starting position is also the right-hand limit of the view, so it moves between -6.2 and 8.
constexpr float kStartX = 8, kLeft = -6.2f;

// A camera with its controller over a one-level container, nothing else.
struct CameraWorld {
    // Declared before the runner, which works on its engine: members are destroyed in reverse
    // order, so the runner goes first.
    std::unique_ptr<Runtime> rt;
    std::unique_ptr<HeadlessRunner> run;
    // The controller holds a pointer to this member, so a CameraWorld has to stay where it was
    // built.
    ContenedorTipoBloques niveles;
    Camera* cam = nullptr;
    Camara* c = nullptr;
    GameObject* bird = nullptr;

    explicit CameraWorld(float sizeCamera = 12.5f) {
        RuntimeOptions o;
        o.memoryPrefs = true;
        std::string err;
        rt = Runtime::Create(o, err);
        EXPECT_TRUE(rt) << err;
        run = std::make_unique<HeadlessRunner>(rt->engine);
        NivelesSo l;
        l.camaraInicial = {kStartX, 3, 0};
        l.limiteIzquierdaCamera = kLeft;
        l.sizeCamera = sizeCamera;
        niveles.niveles = {l};
        // Levels count from 1, so this selects the single entry of the container.
        LevelManager::nivel = 1;
        GameObject* camObj = rt->engine.Create("Main Camera");
        camObj->tag = "MainCamera";
        // Position and size are deliberately different from the level's, so the values seen after
        // the first frame must have been set by the controller.
        camObj->SetPosition({30, 30, 30});
        cam = camObj->AddComponent<Camera>();
        cam->orthographicSize = 7;
        c = camObj->AddComponent<Camara>();
        c->niveles = &niveles;
        bird = rt->engine.Create("Pelota");
        bird->tag = "Pelota";
        bird->SetPosition({0, -5, 0});
    }
    Engine& engine() { return rt->engine; }
    float X() const { return cam->gameObject().Position().x; }
    float Size() const { return cam->OrthographicSize(); }
    // Controls armed and the opening zoom over.
    void Armed() { run->RunFor(4.2f); }
};

}  // namespace

TEST(Camara, OpeningZoomsInAndArmsTheControlsLate) {
    CameraWorld w(14);
    w.run->Step();
    EXPECT_EQ(Camara::camara, w.c);
    EXPECT_EQ(w.c->mainCamera, w.cam);
    // Only x comes from camaraInicial; its y of 3 is not used, and the view sits at -0.7 and depth
    // -10.
    EXPECT_EQ(w.cam->gameObject().Position(), Vector3(kStartX, -0.7f, -10));
    // The opening closes in from the level's 14 to 12 by 1.5 s and is back at 14 by 4.1 s. The
    // controls come alive between 2.7 and 2.8 s, while it is still widening.
    w.run->RunFor(1.5f);
    EXPECT_NEAR(w.Size(), 12, 1e-3f);
    w.run->RunFor(1.2f);  // 2.7 s
    EXPECT_FALSE(w.c->Activador());
    EXPECT_FALSE(w.c->activador2);
    EXPECT_EQ(w.X(), kStartX) << "nothing but the tweens moves it while it opens";
    w.run->RunFor(0.1f);
    EXPECT_TRUE(w.c->Activador());
    EXPECT_TRUE(w.c->activador2);
    w.run->RunFor(1.3f);  // 4.1 s
    EXPECT_NEAR(w.Size(), 14, 1e-3f);
}

TEST(Camara, FollowMatchesTheCriticallyDampedSpringStepByStep) {
    CameraWorld w;
    w.Armed();
    // The spring as the smoothing is written down, in doubles; the view is clamped after.
    double x = w.X(), v = w.c->CurrentVelocityX();
    // Twice the inverse of the smoothing time of 0.5 s, which gives 4 per second.
    const double omega = 2 / 0.5;
    float dt = w.run->FrameTime();
    Random r(7);
    int passes = 0;
    for (int i = 0; i < 1500; ++i) {
        // The bird flies right, then jumps about; now and then it is outside the limits.
        float bx = i < 700 ? -10 + 0.03f * float(i) : w.bird->Position().x;
        // Up to frame 699 the bird has moved from -10 to about 11, crossing both limits. From then
        // on it jumps to a random place every 40 frames; the fixed seed makes a failure
        // repeatable.
        if (i >= 700 && i % 40 == 0) bx = r.Range(-15.0f, 15.0f);
        // Just ahead of a fast view, so that it passes the target.
        if (i >= 700 && i % 40 == 20) bx = w.X() + (w.c->CurrentVelocityX() > 0 ? 0.01f : -0.01f);
        w.bird->SetPosition({bx, -5, 0});
        w.run->Step();
        double target = bx;
        double xp = omega * dt;
        double e = 1 / (1 + xp + 0.48 * xp * xp + 0.235 * xp * xp * xp);
        double c = x - target;
        double t = (v + omega * c) * dt;
        v = (v - omega * t) * e;
        double next = target + (c + t) * e;
        // True when the step reaches or passes the target from the side the view was on. With the
        // view at 2, the target at 3 and a step to 3.1, it stops at 3 with no speed left.
        if ((target - x > 0) == (next > target)) {
            next = target;
            v = 0;
            ++passes;
        }
        // The clamp touches the position alone. The speed is kept as computed, so at a limit the
        // spring still carries it into the next frame.
        x = std::clamp(next, double(kLeft), double(kStartX));
        ASSERT_NEAR(w.X(), x, 2e-4) << "frame " << i;
        ASSERT_NEAR(w.c->CurrentVelocityX(), v, 2e-3) << "frame " << i;
        x = w.X();  // the next step starts from where the view is
    }
    EXPECT_GT(passes, 0) << "the overshoot rule was exercised";
}

TEST(Camara, NeverLeavesItsLimitsWhateverTheInput) {
    CameraWorld w;
    w.Armed();
    Random r(3);
    const Vector2 screen{1280, 720};
    bool held = false;
    for (int i = 0; i < 3000; ++i) {
        // Values from 7 up match no action and leave the frame idle. `held` keeps presses and
        // releases paired and prevents a pinch from starting during a press.
        int k = r.Range(0, 10);
        Vector2 p{r.Range(-200.0f, screen.x + 200), r.Range(-200.0f, screen.y + 200)};
        if (k == 0 && !held) w.run->PressAt(0, p), held = true;
        if (k == 1 && held) w.run->ReleaseAt(0, p), held = false;
        if (k == 2 && held) w.run->MoveAt(0, p);
        if (k == 3) w.run->WheelAt(0, r.Range(-30.0f, 30.0f));
        if (k == 4 && !held)
            w.run->PinchAt(0, p, p + Vector2{50, 0}, p - Vector2{300, 0}, p + Vector2{300, 0}, 3);
        if (k == 5) w.bird->SetPosition({r.Range(-100.0f, 100.0f), r.Range(-50.0f, 50.0f), 0});
        // A pan switches the follow off, so it has to be switched on again now and then, or the
        // rest of the run would hardly exercise it.
        if (k == 6) w.c->camaraActivador2 = true;
        // The pinch is spread over 3 frames, so 5 are run to finish it before other input is
        // queued.
        w.run->Step(k == 4 ? 5 : 1);
        Vector3 at = w.cam->gameObject().Position();
        ASSERT_GE(at.x, kLeft) << i;
        ASSERT_LE(at.x, kStartX) << i;
        ASSERT_EQ(at.y, -0.7f) << i;
        ASSERT_EQ(at.z, -10.0f) << i;
        ASSERT_GE(w.Size(), 10) << i;
        ASSERT_LE(w.Size(), 16) << i;
    }
}

TEST(Camara, PinchAndWheelZoomWithinTenAndSixteen) {
    struct Case {
        const char* name;
        bool pinch;
        float amount;  // notches, or pixels the fingers spread (negative: close)
        float size;
    };
    // One notch is worth 0.1 units and one pixel of spread 0.05: 10 notches take off 1, 40 pixels
    // take off 2. The far cases would overshoot by a wide margin and must stop at the limit.
    const Case cases[] = {
        {"wheel forward zooms in", false, 10, 12.5f - 1},
        {"wheel far forward stops at 10", false, 500, 10},
        {"wheel far back stops at 16", false, -500, 16},
        {"spreading zooms in", true, 40, 12.5f - 2},
        {"spreading far stops at 10", true, 2000, 10},
        {"closing far stops at 16", true, -900, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraWorld w;
        w.Armed();
        if (c.pinch) {
            // The fingers start 1000 pixels apart around x = 640. An amount of 40 gives a half
            // width of 520, so they end 1040 apart; -900 gives 50, so they end 100 apart.
            float half = 500 + c.amount / 2;
            w.run->PinchAt(0, {140, 360}, {1140, 360}, {640 - half, 360}, {640 + half, 360}, 4);
            w.run->Step(6);
        } else {
            w.run->WheelAt(0, c.amount);
            w.run->Step();
        }
        EXPECT_NEAR(w.Size(), c.size, 2e-3f);
    }
}

TEST(Camara, LevelMayOpenOutsideTheZoomRangeUntilThePlayerZooms) {
    CameraWorld w(20);
    w.run->RunFor(5);
    EXPECT_NEAR(w.Size(), 20, 1e-3f);
    w.run->WheelAt(0, 0.1f);
    w.run->Step();
    // The tiny turn alone would give 19.99. Reaching 16 shows that the range is applied when the
    // player zooms, not while the level opens.
    EXPECT_EQ(w.Size(), 16);
}

TEST(Camara, PanMovesAgainstThePointerAndStopsTheFollow) {
    CameraWorld w;
    w.bird->SetPosition({3, 0, 0});
    w.run->RunFor(8);
    ASSERT_NEAR(w.X(), 3, 1e-3f);
    // Held a quarter of the screen right of where it went down: 0.25 units left per frame.
    w.run->PressAt(0, {320, 360});
    w.run->MoveAt(1, {640, 360});
    // The first frame handles the press, which also switches the follow off. The later frames pan
    // by the whole distance from the start point, (640 - 320) / 1280 = 0.25, and not by the
    // movement since the last frame.
    w.run->Step(1);
    EXPECT_FALSE(w.c->camaraActivador2);
    float x0 = w.X();
    w.run->Step(4);
    EXPECT_NEAR(w.X(), x0 - 4 * 0.25f, 1e-4f);
    w.run->ReleaseAt(0, {640, 360});
    w.run->Step(30);
    EXPECT_NEAR(w.X(), x0 - 4 * 0.25f, 1e-4f) << "no follow until a bird is ready";

    // Paused: a press stores no start point, but a hold still pans from the old one.
    w.engine().time.timeScale = 0;
    w.run->PressAt(0, {1000, 360});
    w.run->Step(1);
    float x1 = w.X();
    w.run->Step(1);
    // The old start point at 320 pixels is a quarter of the screen, so the step is 0.25 - 0.78 =
    // -0.53. It happens with time stopped because the pan goes by frames, not by seconds.
    EXPECT_NEAR(w.X(), x1 + (0.25f - 1000 / 1280.0f), 1e-4f);
    w.run->ReleaseAt(0, {1000, 360});
    w.run->Step();
    w.engine().time.timeScale = 1;

    // Two fingers never pan.
    float x2 = w.X();
    w.run->PinchAt(0, {300, 360}, {600, 360}, {900, 360}, {1200, 360}, 5);
    w.run->Step(7);
    EXPECT_EQ(w.X(), x2);
}

TEST(Camara, DragOfTheBirdSuspendsFollowPanAndPinch) {
    CameraWorld w;
    w.Armed();
    w.c->camaraActivador = false;
    float x = w.X(), size = w.Size();
    // Moved away from the view, so that a follow still running would show at once.
    w.bird->SetPosition({-5, 0, 0});
    w.run->PressAt(0, {100, 360});
    w.run->MoveAt(1, {1200, 360});
    w.run->Step(10);
    w.run->ReleaseAt(0, {1200, 360});
    w.run->PinchAt(1, {300, 360}, {600, 360}, {100, 360}, {1200, 360}, 5);
    w.run->Step(10);
    EXPECT_EQ(w.X(), x);
    EXPECT_EQ(w.Size(), size);
}

TEST(Camara, TargetIsTheTaggedBirdAndStaysWhenTheTagGoes) {
    CameraWorld w;
    w.Armed();
    w.run->Step();
    EXPECT_EQ(w.c->Target(), w.bird);
    w.bird->tag = "Untagged";
    w.bird->SetPosition({-3, 0, 0});
    w.run->RunFor(3);
    EXPECT_NEAR(w.X(), -3, 1e-2f) << "still follows the bird that lost its tag";
    GameObject* next = w.engine().Create("next");
    next->tag = "Pelota";
    next->SetPosition({5, 0, 0});
    // This switch guards the search by tag. While it is off the stored target stays, even though
    // another object now carries the tag.
    w.c->activador2 = false;
    w.run->Step();
    EXPECT_EQ(w.c->Target(), w.bird) << "no refresh while activador2 is off";
    w.c->activador2 = true;
    w.run->Step();
    EXPECT_EQ(w.c->Target(), next);
    w.run->RunFor(1);
    w.engine().Destroy(next);
    // One frame lets the destruction take effect before the resting position is read.
    w.run->Step();
    float x = w.X();
    w.run->RunFor(1);
    EXPECT_EQ(w.c->Target(), nullptr);
    EXPECT_EQ(w.X(), x) << "a target that is gone is not followed";
}

TEST(Camara, GlidesHomeAndResets) {
    {
        SCOPED_TRACE("VolverCamaraInicio stops the controls and glides in 1.5 s");
        CameraWorld w;
        w.run->RunFor(6);
        ASSERT_LT(w.X(), 1);
        w.c->VolverCamaraInicio();
        EXPECT_FALSE(w.c->Activador());
        w.run->RunFor(1.4f);
        // Not there yet at 1.4 s, arrived by 1.55 s, which brackets the 1.5 s glide.
        EXPECT_LT(w.X(), kStartX - 1e-3f);
        w.run->RunFor(0.15f);
        EXPECT_FLOAT_EQ(w.X(), kStartX);
        // The bird is still at 0 and would pull the view away if the follow were running.
        w.run->RunFor(2);
        EXPECT_FLOAT_EQ(w.X(), kStartX) << "stays until the reset";
    }
    {
        SCOPED_TRACE("CamaraPosicionFinal glides in 1 s and leaves the switches");
        CameraWorld w;
        w.run->RunFor(6);
        w.c->CamaraPosicionFinal();
        EXPECT_TRUE(w.c->Activador());
        w.run->RunFor(1.0f);
        EXPECT_NEAR(w.X(), kStartX, 0.3f);
    }
    {
        SCOPED_TRACE("Resetear during a flight: the controls are dead for 2.75 s");
        CameraWorld w;
        w.run->RunFor(6);
        w.c->camaraActivador3 = false;
        w.c->camaraActivador2 = false;
        w.c->Resetear();
        EXPECT_TRUE(w.c->camaraActivador && w.c->camaraActivador2 && w.c->camaraActivador3);
        w.run->RunFor(1.05f);
        EXPECT_FLOAT_EQ(w.X(), kStartX);
        // Thirty notches would change the size by 3 units. The reset replays the opening instead,
        // with 12 reached on time and the level's own 12.5 at the end.
        w.run->WheelAt(0, 30);
        w.run->RunFor(0.5f);
        EXPECT_NEAR(w.Size(), 12, 1e-3f) << "the wheel did nothing";
        EXPECT_FLOAT_EQ(w.X(), kStartX);
        w.run->RunFor(1.0f);
        EXPECT_FALSE(w.c->Activador());
        w.run->RunFor(0.3f);
        EXPECT_TRUE(w.c->Activador());
        w.run->RunFor(1.2f);
        EXPECT_NEAR(w.Size(), 12.5f, 1e-3f);
    }
    {
        SCOPED_TRACE("AumentoLanzar zooms in for a while and back");
        CameraWorld w;
        w.run->RunFor(5);
        w.c->AumentoLanzar(2);
        // The size goes from 12.5 to 10.5 within a second, still holds at about 3.5 s and is back
        // by about 6.6 s.
        w.run->RunFor(1.01f);
        EXPECT_NEAR(w.Size(), 10.5f, 1e-3f);
        w.run->RunFor(2.45f);
        EXPECT_NEAR(w.Size(), 10.5f, 1e-3f);
        w.run->RunFor(3.1f);
        EXPECT_NEAR(w.Size(), 12.5f, 1e-3f);
    }
}

// The level's view keeps the width it has at 16:9 on narrower screens, growing taller, so that
// nothing a level shows at 16:9 is cut off; wider screens see more at the sides.
TEST(CamaraTest, NarrowScreensSeeAtLeastWhatSixteenByNineShows) {
    struct Case {
        int w, h;
        bool sameWidth;
    };
    const Case cases[] = {
        {1024, 768, true}, {1280, 800, true}, {2340, 1080, false}, {2520, 1080, false}};
    // Builds a whole runtime for one screen size and returns the lower left and upper right
    // corners of the view in world units. They are returned by value because the engine is gone
    // when the lambda ends.
    auto view = [](int w, int h, int level) {
        RuntimeOptions o;
        o.memoryPrefs = true;
        o.width = w;
        o.height = h;
        std::string err;
        auto rt = Runtime::Create(o, err);
        EXPECT_TRUE(rt) << err;
        RegisterScenes(rt->engine);
        // Has to be set before the scene is loaded, since it decides which level is built.
        LevelManager::nivel = level;
        rt->engine.LoadSceneNow(1);
        HeadlessRunner run(rt->engine);
        run.RunFor(6);  // the opening zoom is over
        Camera* cam = Camera::Main();
        Vector3 lo = cam->ViewportToWorldPoint({0, 0, 0}),
                hi = cam->ViewportToWorldPoint({1, 1, 0});
        return std::pair{lo, hi};
    };
    for (int level : {1, 40}) {
        auto [lo169, hi169] = view(1920, 1080, level);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "level " << level << " at " << c.w << "x" << c.h);
            auto [lo, hi] = view(c.w, c.h, level);
            // 1024x768 and 1280x800 are narrower than 16:9 and must keep its exact width. The two
            // phone sizes are wider, so they only have to contain the reference view.
            if (c.sameWidth) {
                EXPECT_NEAR(hi.x - lo.x, hi169.x - lo169.x, 1e-3);
            }
            EXPECT_LE(lo.x, lo169.x + 1e-3);
            EXPECT_GE(hi.x, hi169.x - 1e-3);
            // Taller where narrower, never cut at the top or bottom.
            EXPECT_LE(lo.y, lo169.y + 1e-3);
            EXPECT_GE(hi.y, hi169.y - 1e-3);
        }
    }
}
