/*
 * Checks drawing and its data from two sides. The DrawFixture tests put objects in an engine, draw
 * them through a RenderSystem into an offscreen renderer, and then read back single pixels or the
 * renderer's counters for draw calls, rasters, uploads and glyphs. The plain tests need no
 * renderer: they step an engine by fixed times and examine camera conversions, trail points,
 * particles and terrain triangles directly. In a fixture test Open must come first, and a camera
 * must exist before a world point can be turned into a pixel. The sample points for the big scene
 * depend on the positions and sizes set in BuildDrawTestScene, so the two have to change together.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cli.h"
#include "draw_test_scene.h"
#include "platform/render/camera.h"
#include "platform/core/log.h"
#include "platform/render/particles.h"
#include "platform/render/render.h"
#include "platform/render/render_system.h"
#include "platform/core/runner.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui.h"

using namespace tira;

namespace {

struct Rgb {
    float r, g, b;
};

// Takes red from bits 16 to 23, green from 8 to 15 and blue from the lowest 8, each scaled to
// 0..1. The top byte is dropped, so alpha never enters a comparison.
Rgb ToRgb(uint32_t px) {
    return {float((px >> 16) & 255) / 255.0f, float((px >> 8) & 255) / 255.0f,
            float(px & 255) / 255.0f};
}

// The largest difference in a single channel, not a Euclidean length: a limit of 0.15 lets all
// three channels be off by up to 0.15 at once.
float Distance(Rgb a, Rgb b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

// An engine with a camera, drawn offscreen at a given size.
class DrawFixture : public ::testing::Test {
protected:
    // Sets the engine's screen to the renderer's size, because the camera maps world points by the
    // first and pixels are read from the second. It has to return void, since ASSERT_TRUE leaves
    // the function with a plain return.
    void Open(int w, int h) {
        engine.screen = {w, h};
        renderer = Renderer::CreateOffscreen(w, h);
        ASSERT_TRUE(renderer);
        render.SetRenderer(renderer.get());
    }
    // The size is half the visible height in world units: size 5 on a 300 pixel high target gives
    // 300 / 10 = 30 pixels a unit. The background is black, so tests can expect a channel of
    // exactly 0 where nothing was drawn.
    Camera* AddCamera(float size, Vector2 at = {}) {
        GameObject* o = engine.Create("cam");
        o->tag = "MainCamera";
        o->SetPosition({at.x, at.y, -10});
        auto* c = o->AddComponent<Camera>();
        c->orthographicSize = size;
        c->backgroundColor = {0, 0, 0, 1};
        return c;
    }
    void Draw() { render.Draw(engine); }
    // Pixel under a world point.
    Rgb AtWorld(Vector2 w) {
        // Goes through the main camera as it is now, so a zoom between Draw and this call would
        // sample a different place from the one drawn.
        Vector3 s = Camera::Main()->WorldToScreenPoint(w);
        return AtScreen({s.x, s.y});
    }
    // Pixel under a screen point (y up).
    Rgb AtScreen(Vector2 s) {
        // Pixel rows count down from the top while screen y counts up, hence the flip: at height
        // 720, y 0 reads row 719 and y 635 reads row 84. A y equal to the height would give row
        // -1.
        return ToRgb(renderer->PixelAt(int(s.x), renderer->Height() - 1 - int(s.y)));
    }

    // The systems are declared before the engine and so are destroyed after it; tests hand the
    // engine their addresses with AddSystem.
    RenderSystem render;
    UISystem ui;
    Engine engine;
    HeadlessRunner runner{engine};
    std::unique_ptr<Renderer> renderer;
};

}  // namespace

TEST_F(DrawFixture, TestSceneShowsEverythingWhereItBelongs) {
    Open(1280, 720);
    engine.AddSystem(&ui);
    engine.AddSystem(&render);
    BuildDrawTestScene(engine);
    // One second puts the gliding object at x 1 + 2 * 1 = 3, which the trail samples below rely
    // on.
    runner.RunFor(1.0f);
    Draw();
    // Saved before the colour checks, so the picture is there to look at when one of them fails.
    ASSERT_TRUE(renderer->SavePng(::testing::TempDir() + "draw_test_scene.png"));

    const Rgb sky{0.55f, 0.78f, 0.95f}, red{0.82f, 0.13f, 0.13f}, yellow{0.94f, 0.82f, 0};
    // The boxes are 1.5 units wide, so the upright one at (-6, 2) spans x -6.75 to -5.25 and y
    // 1.25 to 2.75. The turned one reaches 1.06 from its centre along the axes; its old corner
    // sample is off by 0.65 in x and in y, together 1.3, and so lies outside.
    struct Case {
        const char* what;
        Vector2 world;
        Rgb want;
    } world[] = {
        {"box: yellow quarter top-left", {-6.35f, 2.35f}, yellow},
        {"box: red bottom-right", {-5.65f, 1.65f}, red},
        {"box: dark border", {-6.7f, 2}, {0.25f, 0.06f, 0.06f}},
        {"box: outside", {-6, 2.9f}, sky},
        // Turned 45 degrees anticlockwise: its top-left quarter points left.
        {"turned box: left is yellow", {-3.6f, 2}, yellow},
        {"turned box: right is red", {-2.4f, 2}, red},
        {"turned box: old corner is empty", {-2.35f, 2.65f}, sky},
        // Scaled (2, 1): wide, not tall.
        {"wide bird: inside its width", {0.75f, 2.1f}, {0.78f, 0.09f, 0.09f}},
        {"wide bird: above its height", {0, 2.65f}, sky},
        {"line", {-6, -1}, {0.1f, 0.1f, 0.1f}},
        {"beside the line", {-6, -0.6f}, sky},
        {"behind the trail's start", {0.5f, -1}, sky},
        {"ahead of the trail", {3.6f, -1}, sky},
        {"ground", {0, -4.8f}, {0.54f, 0.35f, 0.17f}},
        {"above the ground", {0, -2.6f}, sky},
    };
    for (const Case& c : world) {
        Rgb got = AtWorld(c.world);
        EXPECT_LT(Distance(got, c.want), 0.15f)
            << c.what << ": got " << got.r << " " << got.g << " " << got.b;
    }
    // The trail runs from x 1 to 3 by now, so 2.6 is on it, while 0.5 and 3.6 in the table are
    // beyond its two ends.
    Rgb trail = AtWorld({2.6f, -1});
    EXPECT_GT(trail.b, trail.r + 0.3f) << "the trail is blue behind the mover";

    // The burst of 200 sparks around the emitter after one second.
    int lit = 0, total = 0;
    // A grid of points 0.1 apart around the emitter at (6, 1.5). The total is counted in the loop
    // header because float steps make the exact number of points uncertain.
    for (float x = 5.2f; x <= 6.8f; x += 0.1f)
        for (float y = 0.7f; y <= 2.3f; y += 0.1f, ++total)
            if (Distance(AtWorld({x, y}), sky) > 0.2f) ++lit;
    EXPECT_GT(lit, total / 5);
    // This point is 3 units below the emitter, and a start speed of at most 1.5 carries a spark
    // only 1.5 units in the second that has passed.
    EXPECT_LT(Distance(AtWorld({6, -1.5f}), sky), 0.01f) << "no particle far below it";

    // The floating label is drawn in the world above the turned box.
    int ink = 0;
    // Steps of 0.02 units are about 1.4 pixels at 72 pixels a unit, fine enough to meet the
    // strokes of the letters along one row.
    for (float x = -3.4f; x <= -2.6f; x += 0.02f)
        if (Distance(AtWorld({x, 3.5f}), sky) > 0.3f) ++ink;
    EXPECT_GT(ink, 4);

    // The heads-up display, screen points (y up) at 1280 x 720, scale 1.
    Rgb face = AtScreen({120, 720 - 85}), dimmed = AtScreen({340, 720 - 85});
    // Both samples lie 85 pixels below the top, near the lower edge of buttons that span 20 to
    // 100, which keeps them away from the text in the middle of the first.
    EXPECT_GT(face.g, face.r + 0.2f) << "button face";
    EXPECT_GT(Distance(dimmed, face), 0.15f) << "the unusable button looks dimmed";
    EXPECT_LT(dimmed.g, face.g);
    // The bar spans x 960 to 1260 and is filled to 0.6, that is 180 pixels up to x 1140, so 1000
    // is filled and 1200 is not.
    EXPECT_LT(Distance(AtScreen({1000, 40}), {1, 0.55f, 0}), 0.05f) << "filled part of the bar";
    EXPECT_LT(Distance(AtScreen({1200, 40}), {0.25f, 0.25f, 0.25f}), 0.05f) << "unfilled part";
    // The value -45 in the range -60 to 0 is a quarter of the way: 40 + 0.25 * 300 = 115.
    EXPECT_LT(Distance(AtScreen({115, 45}), {1, 1, 1}), 0.05f) << "slider handle at a quarter";
    EXPECT_LT(Distance(AtScreen({300, 45}), {0.2f, 0.2f, 0.2f}), 0.2f) << "slider track";
    int text = 0;
    for (int x = 340; x < 940; x += 2)
        if (Distance(AtScreen({float(x), 720 - 50}), sky) > 0.4f) ++text;
    EXPECT_GT(text, 20) << "score label";

    // Batches change only between quads and strips or meshes, never per picture.
    EXPECT_LE(renderer->Stats().drawCalls, 6);
}

TEST(Screenshot, CommandWritesThePictureAtTheAskedSize) {
    const std::string file = ::testing::TempDir() + "tirachinas_shot.png";
    // Removes a picture left by an earlier run, which could otherwise be loaded below although the
    // command wrote nothing.
    std::remove(file.c_str());
    ASSERT_EQ(cli::Run({"--screenshot", file, "--at", "0.5", "--size", "640x400"}), 0);
    SDL_Surface* s = IMG_Load(file.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 640);
    EXPECT_EQ(s->h, 400);
    SDL_FreeSurface(s);

    log::Capture logged;
    // An unwritable path must give exit code 1 and a log line that names the file.
    EXPECT_EQ(cli::Run({"--screenshot", "/no/such/dir/x.png", "--at", "0"}), 1);
    EXPECT_TRUE(logged.Contains("x.png"));
}

TEST_F(DrawFixture, PicturesAreRasterisedAgainOnlyAfterALargeZoom) {
    Open(400, 300);
    Camera* cam = AddCamera(5);
    GameObject* o = engine.Create("s");
    o->AddComponent<SpriteDisplay>("test/box.svg", Vector2{2, 2});
    Draw();
    Draw();
    // This counter adds up over frames, so 1 after two draws means that the second draw reused the
    // raster.
    EXPECT_EQ(renderer->Stats().rasterised, 1);
    cam->SetOrthographicSize(4.6f);  // 9% closer: the raster is reused
    Draw();
    EXPECT_EQ(renderer->Stats().rasterised, 1);
    cam->SetOrthographicSize(2.5f);  // twice as close
    Draw();
    EXPECT_EQ(renderer->Stats().rasterised, 2);
    cam->SetOrthographicSize(5);  // back: the first raster is still there
    Draw();
    EXPECT_EQ(renderer->Stats().rasterised, 2);
    // The box fills 60 of 300 pixels around the centre at size 5.
    EXPECT_GT(AtScreen({200, 150}).r, 0.5f);
    // At 30 pixels a unit the box covers y 120 to 180, so 190 is just above it and must be pure
    // background.
    EXPECT_EQ(AtScreen({200, 190}).r, 0);

    // A broken or missing picture is reported once and draws nothing.
    log::Capture logged;
    o->GetComponent<SpriteDisplay>()->sprite = "test/nothing_here.svg";
    Draw();
    Draw();
    // Counts log lines over both draws, so a report repeated each frame would give 2.
    int mentions = 0;
    for (auto& l : logged.lines) mentions += l.find("nothing_here") != std::string::npos;
    EXPECT_EQ(mentions, 1);
    EXPECT_EQ(AtScreen({200, 150}).r, 0);
}

// Backgrounds and grounds are drawn far wider than an atlas page: their raster is capped and
// must be found again under its capped size, not made anew every frame.
TEST_F(DrawFixture, APictureWiderThanAPageIsRasterisedOnce) {
    Open(1280, 720);
    Camera* cam = AddCamera(5);  // 72 pixels a unit
    GameObject* o = engine.Create("wide");
    o->AddComponent<SpriteDisplay>("test/ground.svg", Vector2{100, 4});  // 7200 pixels wide
    Draw();
    Draw();
    EXPECT_EQ(renderer->Stats().rasterised, 1);
    // Taken after the raster exists; equality later shows that zooming sent nothing new to the
    // texture either.
    const int uploads = renderer->Stats().uploads;
    cam->SetOrthographicSize(4.5f);  // closer still: the capped raster serves
    Draw();
    cam->SetOrthographicSize(5);
    Draw();
    EXPECT_EQ(renderer->Stats().rasterised, 1);
    EXPECT_EQ(renderer->Stats().uploads, uploads);
    EXPECT_EQ(renderer->Stats().atlasResets, 0);
    // Stretched over the whole screen, both ends included.
    const Rgb brown{0.54f, 0.35f, 0.17f};
    for (float x : {2.0f, 640.0f, 1277.0f}) {
        int near = 0;
        // The picture is 4 units or 288 pixels high, from y 216 to 504, so all 30 samples of a
        // column fall inside it and more than a third must be brown.
        for (float y = 300; y < 420; y += 4) near += Distance(AtScreen({x, y}), brown) < 0.2f;
        EXPECT_GT(near, 10) << "at x " << x;
    }
}

TEST_F(DrawFixture, MorePicturesDoNotMeanMoreDrawCalls) {
    Open(640, 480);
    AddCamera(6);
    const char* pics[] = {"test/box.svg", "test/bird.svg", "test/spark.svg", "test/button.svg"};
    // The offset shifts which picture each index gets, and the order i % 3 mixes all four pictures
    // within each layer, so neighbours in draw order differ in picture.
    auto addSprites = [&](int n, int offset) {
        for (int i = 0; i < n; ++i) {
            GameObject* o = engine.Create("s");
            o->SetPosition({float(i % 10) - 5, float(i / 10) - 3, 0});
            o->SetRotation(float(i * 7));
            auto* s = o->AddComponent<SpriteDisplay>(pics[(i + offset) % 4], Vector2{0.8f, 0.8f});
            s->sortingOrder = i % 3;
        }
    };
    addSprites(30, 0);
    auto* line = engine.Create("l")->AddComponent<LineStrip>();
    line->SetColor({1, 1, 1, 1});
    // Order 1 puts the strip among sprites of orders 0 to 2, so the quads may have to be split
    // around it. The limit of 4 calls leaves room for that and for the label.
    line->sortingOrder = 1;
    GameObject* canvas = engine.Create("c");
    canvas->AddComponent<Canvas>();
    GameObject* text = engine.Create("t", canvas);
    text->AddComponent<RectTransform>()->sizeDelta = {200, 40};
    text->AddComponent<Label>()->SetText("0123");
    Draw();
    const int calls = renderer->Stats().drawCalls;
    EXPECT_LE(calls, 4);
    addSprites(200, 1);  // other pictures, interleaved in draw order
    Draw();
    // Draw calls are counted per frame, unlike the raster count; 200 more sprites must leave the
    // number unchanged.
    EXPECT_EQ(renderer->Stats().drawCalls, calls);
    // Two triangles a sprite make 460 for 230 sprites, and the label adds more. Rows of sprites
    // above the camera's view, which ends at y 6, are counted too.
    EXPECT_GT(renderer->Stats().triangles, 460);
}

TEST_F(DrawFixture, LabelsRenderGlyphsOnlyForNewText) {
    Open(320, 240);
    AddCamera(5);
    GameObject* canvas = engine.Create("c");
    canvas->AddComponent<Canvas>();
    GameObject* o = engine.Create("t", canvas);
    o->AddComponent<RectTransform>()->sizeDelta = {300, 60};
    auto* label = o->AddComponent<Label>();
    label->color = {1, 1, 1, 1};
    label->SetText("123");
    Draw();
    const int first = renderer->Stats().glyphsRendered;
    EXPECT_EQ(first, 3);
    for (int i = 0; i < 5; ++i) Draw();
    label->SetText("321");  // same glyphs, new order
    Draw();
    EXPECT_EQ(renderer->Stats().glyphsRendered, first);
    uint32_t version = label->TextVersion();
    // Setting the text it already has must not raise the version, so it does not count as a
    // change.
    label->SetText("321");
    EXPECT_EQ(label->TextVersion(), version);
    label->SetNumber(40);
    Draw();
    // The digits 4 and 0 have not been used before, so exactly two glyphs are added.
    EXPECT_EQ(renderer->Stats().glyphsRendered, first + 2);
    // White ink at the centre of the canvas.
    int ink = 0;
    for (int x = 140; x < 180; ++x) ink += AtScreen({float(x), 120}).r > 0.5f;
    EXPECT_GT(ink, 3);
}

TEST_F(DrawFixture, DebugLinesLastOneFrame) {
    Open(200, 200);
    AddCamera(5);
    render.Debug().Line({-5, 0}, {5, 0}, {0, 1, 0, 1});
    render.Debug().Circle({0, 0}, 3, {1, 0, 0, 1});
    Draw();
    EXPECT_GT(AtWorld({-2, 0}).g, 0.5f);
    EXPECT_GT(AtWorld({0, 3}).r, 0.5f);
    // Halfway to the rim of the circle is still black: circles are outlines, not filled.
    EXPECT_EQ(AtWorld({0, 1.5f}).r, 0);
    Draw();
    EXPECT_EQ(AtWorld({-2, 0}).g, 0);
    // Headless nobody draws; the lines of a frame still go at its end.
    render.SetRenderer(nullptr);
    engine.AddSystem(&render);
    DebugDraw::DrawLine({0, 0}, {1, 1}, {1, 1, 1, 1});
    // The static call lands in the same list as render.Debug(). A count of 1 also shows that the
    // earlier frames left no lines behind.
    EXPECT_EQ(render.Debug().Count(), 1u);
    runner.Step();
    EXPECT_EQ(render.Debug().Count(), 0u);
}

TEST(CameraMath, ScreenWorldAndViewportPoints) {
    Engine engine;
    engine.screen = {1280, 720};
    GameObject* o = engine.Create("cam");
    o->SetPosition({10, -0.7f, -10});
    auto* cam = o->AddComponent<Camera>();
    cam->SetOrthographicSize(12);
    EXPECT_FLOAT_EQ(cam->Aspect(), 1280.0f / 720.0f);
    // Half the visible width is 12 * 1280 / 720 = 21.33. Screen (960, 180) is viewport (0.75,
    // 0.25), a quarter of the full extent from the centre: 10.67 right and 6 down, so world y is
    // -0.7 - 6 = -6.7.
    struct Case {
        Vector2 screen, world, viewport;
    } cases[] = {
        {{640, 360}, {10, -0.7f}, {0.5f, 0.5f}},
        {{0, 0}, {10 - 12 * 1280.0f / 720.0f, -12.7f}, {0, 0}},
        {{1280, 720}, {10 + 12 * 1280.0f / 720.0f, 11.3f}, {1, 1}},
        {{960, 180}, {10 + 6 * 1280.0f / 720.0f, -6.7f}, {0.75f, 0.25f}},
    };
    for (const Case& c : cases) {
        // The z passed in is the distance from the camera: 10 in front of a camera at z -10 gives
        // world z 0.
        Vector3 w = cam->ScreenToWorldPoint({c.screen.x, c.screen.y, 10});
        EXPECT_NEAR(w.x, c.world.x, 1e-4f);
        EXPECT_NEAR(w.y, c.world.y, 1e-4f);
        EXPECT_NEAR(w.z, 0, 1e-6f);
        Vector3 v = cam->ScreenToViewportPoint(c.screen);
        EXPECT_NEAR(v.x, c.viewport.x, 1e-6f);
        EXPECT_NEAR(v.y, c.viewport.y, 1e-6f);
        Vector3 back = cam->WorldToScreenPoint(w);
        EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
    }
    // A portrait screen: the visible height stays 2 x size; the width follows the shape.
    engine.screen = {720, 1280};
    EXPECT_NEAR(cam->ScreenToWorldPoint({720, 1280, 0}).x, 10 + 12 * 720.0f / 1280.0f, 1e-4f);
    // This camera has no MainCamera tag and is still found; once its object is inactive there is
    // no main camera and the result is null.
    EXPECT_EQ(Camera::Main(), cam);
    o->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(TrailData, FollowsAgesOutAndForgetsWhenHidden) {
    Engine engine;
    HeadlessRunner runner(engine, 0.1f);
    GameObject* o = engine.Create("t");
    auto* trail = o->AddComponent<Trail>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.5f;
    for (int i = 0; i < 10; ++i) {
        o->SetPosition({float(i), 0, 0});
        runner.Step();
    }
    // Points at most half a second old (five frames), the head where the object is.
    ASSERT_FALSE(trail->Points().empty());
    EXPECT_EQ(trail->Points().back().position, Vector2(9, 0));
    EXPECT_LE(trail->Points().size(), 6u);
    // Ten steps lay points at x 0 to 9. With 0.1 seconds a step, the point at x 4 is exactly 0.5
    // seconds old and may remain, while older ones must be gone.
    EXPECT_GE(trail->Points().front().position.x, 4);
    // Small moves drag the head instead of laying points.
    std::size_t n = trail->Points().size();
    o->SetPosition({9.1f, 0, 0});
    runner.Step();
    // A move of 0.1 is below the minimum distance of 0.5, so only the last point follows.
    EXPECT_EQ(trail->Points().size(), n);
    EXPECT_EQ(trail->Points().back().position, Vector2(9.1f, 0));
    // Hidden: no points; moved and shown again, it starts where the object now is.
    trail->SetVisible(false);
    runner.Step();
    EXPECT_TRUE(trail->Points().empty());
    o->SetPosition({-20, 0, 0});
    trail->SetVisible(true);
    runner.Step();
    // A single point means no streak is drawn from the old place at 9.1 to the new one at -20.
    ASSERT_EQ(trail->Points().size(), 1u);
    EXPECT_EQ(trail->Points()[0].position, Vector2(-20, 0));
    // Time scale 0: nothing ages.
    o->SetPosition({-19, 0, 0});
    runner.Step();
    engine.time.timeScale = 0;
    // Twenty steps would be 2 seconds, four times the trail's life, if time were running.
    runner.Step(20);
    EXPECT_EQ(trail->Points().size(), 2u);
}

TEST(ParticleData, BurstOnActivationWithFreshRandomStartValues) {
    Engine engine;
    HeadlessRunner runner(engine, 0.05f);
    GameObject* tpl = engine.CreateTemplate("burst");
    auto* e = tpl->AddComponent<ParticleEmitter>();
    // The values are set on the template, so the clone already has them when its activation
    // triggers the burst.
    e->bursts = {{0, 30}};
    e->lifetime = {1, 1};
    e->SetStartSizes(0.2f, 0.6f);
    e->SetStartColors({1, 0, 0, 1}, {0, 0, 1, 1});
    e->deactivateWhenDone = true;
    GameObject* o = engine.Clone(*tpl);
    auto* em = o->GetComponent<ParticleEmitter>();
    ASSERT_EQ(em->ParticleCount(), 30);  // at once, in the frame it is activated
    float minSize = 9, maxSize = 0, minR = 9, maxR = 0;
    for (const auto& p : em->Particles()) {
        minSize = std::min(minSize, p.startSize);
        maxSize = std::max(maxSize, p.startSize);
        minR = std::min(minR, p.startColor.r);
        maxR = std::max(maxR, p.startColor.r);
        // Red and blue add up to 1 only if one random factor blends all channels; separate factors
        // would give colours off the line between the two.
        EXPECT_NEAR(p.startColor.r + p.startColor.b, 1, 1e-5f);  // a mix of the two colours
    }
    EXPECT_GE(minSize, 0.2f);
    EXPECT_LE(maxSize, 0.6f);
    EXPECT_GT(maxSize - minSize, 0.2f);
    EXPECT_GT(maxR - minR, 0.5f);
    // Activating an active object does not restart it.
    runner.Step(4);
    const int left = em->ParticleCount();
    o->SetActive(true);
    EXPECT_EQ(em->ParticleCount(), left);
    // When the last particle dies the object deactivates itself; activation bursts again.
    runner.RunFor(1.1f);
    EXPECT_FALSE(o->ActiveSelf());
    o->SetActive(true);
    EXPECT_EQ(em->ParticleCount(), 30);
}

TEST(ParticleData, StreamsFallAndStopOrClearOnRequest) {
    Engine engine;
    HeadlessRunner runner(engine, 0.01f);
    GameObject* o = engine.Create("stream");
    auto* e = o->AddComponent<ParticleEmitter>();
    // Adding the emitter to a live object has already started it with defaults, so those particles
    // are removed before the settings change.
    e->Clear();
    e->bursts.clear();
    e->looping = true;
    e->duration = 0.3f;
    e->rateOverTime = 100;
    e->lifetime = {10, 10};
    e->speed = {0, 0};
    e->gravityModifier = 1;
    e->Play();
    runner.RunFor(1.0f);
    // One second spans more than three cycles of 0.3 seconds, and a lifetime of 10 means that no
    // particle has died, so the count equals what was emitted.
    EXPECT_NEAR(e->ParticleCount(), 100, 2);  // rate holds across cycles
    // The oldest has fallen for about a second under gravity.
    EXPECT_NEAR(e->Particles().front().velocity.y, -9.81f, 0.2f);
    // Stop ends emission but leaves living particles alone; Clear is what removes them.
    e->Stop();
    runner.Step(50);
    EXPECT_NEAR(e->ParticleCount(), 100, 2);
    EXPECT_FALSE(e->IsPlaying());
    e->Clear();
    EXPECT_EQ(e->ParticleCount(), 0);
    EXPECT_FALSE(e->IsAlive());
}

TEST(TerrainData, TiledMeshCoversTheOutlineExactly) {
    // A concave outline (a valley) with a notch, either winding.
    std::vector<Vector2> outline = {{-10, -5}, {10, -5}, {10, 0},  {4, 1},
                                    {2, -3},   {0, -1},  {-3, -2}, {-10, 2}};
    float area = 0;
    // The shoelace sum, with j one vertex behind i and starting at the last to close the outline.
    // Here it gives 185, halved to an area of 92.5; the absolute value makes it independent of
    // winding.
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++)
        area += outline[j].x * outline[i].y - outline[i].x * outline[j].y;
    area = std::fabs(area) * 0.5f;
    for (bool reversed : {false, true}) {
        Engine engine;
        auto* t = engine.Create("t")->AddComponent<Terrain>();
        t->outline = outline;
        if (reversed) std::reverse(t->outline.begin(), t->outline.end());
        t->tileSize = 1.5f;
        std::vector<Vector2> pts, uvs;
        t->Mesh(pts, uvs);
        ASSERT_EQ(pts.size() % 3, 0u);
        float sum = 0;
        for (std::size_t i = 0; i < pts.size(); i += 3) {
            Vector2 a = pts[i], b = pts[i + 1], c = pts[i + 2];
            // Triangle areas are added without sign, so an overlap raises the total above the
            // outline's area and a gap lowers it.
            sum += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
        }
        EXPECT_NEAR(sum, area, 1e-2f) << "reversed " << reversed;
        // The outline is 20 units wide and a tile only 1.5, yet u stays within 0 to 1, so the mesh
        // must be cut at tile borders instead of letting u run on.
        for (Vector2 uv : uvs) {
            EXPECT_GE(uv.x, -1e-4f);
            EXPECT_LE(uv.x, 1 + 1e-4f);
        }
        auto loop = t->EdgeLoop();
        // The loop repeats its first point at the end: 9 points for 8 corners.
        ASSERT_EQ(loop.size(), outline.size() + 1);
        EXPECT_EQ(loop.front(), loop.back());
    }
}
