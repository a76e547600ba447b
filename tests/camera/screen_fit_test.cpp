/*
 * Checks how RelacionAspecto sets a canvas scaler's width-or-height weight from the shape of the
 * screen, with activarMenu choosing between a menu rule and a game rule. One test builds a small
 * engine by hand, another reads the weights from full scenes in a Runtime, and the last changes
 * the screen size under a running scene and compares canvas scales. The screen size must be in
 * place before the frames are stepped, because results are read only after they have run.
 */
#include <gtest/gtest.h>

#include "camera/screen_fit.h"
#include "menu/level_manager.h"
#include "platform/render/camera.h"
#include "platform/core/log.h"
#include "platform/core/runner.h"
#include "platform/ui/ui.h"
#include "scenes/runtime.h"
#include "scenes/scenes.h"
#include "temp_dir.h"

using namespace tira;

TEST(RelacionAspecto, ScreenShapesGiveTheWeightsOfEachRule) {
    // logged is the width divided by the height, cut to two decimals rather than rounded: 1280 /
    // 768 is 1.666..., expected as 1.66.
    struct Case {
        int w, h;
        const char* logged;
        float menu, game;
    };
    const Case cases[] = {
        {1024, 768, "1.33", 0, 0},      // 4:3
        {1280, 800, "1.60", 0.5f, 0},   // 16:10
        {1280, 768, "1.66", 0.8f, 0},   // 5:3
        {1920, 1080, "1.77", 0, 0},     // 16:9
        {2160, 1080, "2.00", 0, 1},     // 18:9
        {2220, 1080, "2.05", 0.3f, 1},  // 18.5:9
        {2280, 1080, "2.11", 0.3f, 1},  // 19:9
        {2340, 1080, "2.16", 0.3f, 1},  // 19.5:9
        {2400, 1080, "2.22", 0, 0},     // 20:9
        {1080, 2340, "0.46", 0, 0},     // a phone held upright
    };
    for (const Case& c : cases) {
        for (bool menu : {true, false}) {
            SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << (menu ? " menu" : " game"));
            Engine e;
            e.screen = {c.w, c.h};
            GameObject* cam = e.Create("Main Camera");
            cam->tag = "MainCamera";
            cam->AddComponent<Camera>();
            GameObject* canvas = e.Create("Canvas");
            canvas->AddComponent<Canvas>();
            auto* scaler = canvas->AddComponent<CanvasScaler>();
            // Starts at a weight that no row expects, so a row expecting 0 passes only if the
            // component really wrote 0.
            scaler->SetMatchWidthOrHeight(0.25f);
            canvas->AddComponent<RelacionAspecto>()->activarMenu = menu;
            // Without a scaler a canvas is left alone.
            e.Create("Bare")->AddComponent<RelacionAspecto>()->activarMenu = menu;
            // The capture has to exist before the step, since the ratio is logged while the frame
            // runs.
            log::Capture logged;
            HeadlessRunner(e).Step();
            EXPECT_EQ(scaler->MatchWidthOrHeight(), menu ? c.menu : c.game);
            EXPECT_TRUE(logged.Contains(c.logged));
        }
    }
}

// The same table through the shipped scenes: the menu's canvas takes the menu rule, the level's
// the game rule, on the screen the runtime opens with.
TEST(RelacionAspecto, ShippedScenesFitTheirCanvasToTheScreen) {
    struct Case {
        int w, h;
        float menu, game;
    };
    const Case cases[] = {
        {1024, 768, 0, 0},  {1280, 800, 0.5f, 0},  {1280, 768, 0.8f, 0},  {1920, 1080, 0, 0},
        {2160, 1080, 0, 1}, {2220, 1080, 0.3f, 1}, {2280, 1080, 0.3f, 1}, {2340, 1080, 0.3f, 1},
        {2400, 1080, 0, 0}, {1080, 2340, 0, 0},
    };
    tira::testutil::TempDir dir;
    for (const Case& c : cases) {
        // Scene 0 is the menu and scene 1 the level. Each pass builds its own Runtime, so no
        // weight is carried from one shape to the next.
        for (int scene : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << (scene ? " level" : " menu"));
            RuntimeOptions o;
            o.memoryPrefs = true;
            o.dataDir = dir.Path();
            o.width = c.w;
            o.height = c.h;
            std::string err;
            auto rt = Runtime::Create(o, err);
            ASSERT_TRUE(rt) << err;
            RegisterScenes(rt->engine);
            // nivel is static and outlives each Runtime, so it is set before every load instead of
            // relying on what an earlier test left there.
            LevelManager::nivel = 1;
            rt->engine.LoadSceneNow(scene);
            HeadlessRunner(rt->engine).Step(2);
            auto* fit = rt->engine.FindComponent<RelacionAspecto>();
            ASSERT_TRUE(fit);
            EXPECT_EQ(fit->activarMenu, scene == 0);
            auto* scaler = fit->gameObject().GetComponent<CanvasScaler>();
            ASSERT_TRUE(scaler);
            EXPECT_EQ(scaler->MatchWidthOrHeight(), scene == 0 ? c.menu : c.game);
        }
    }
}

// A phone turned while a scene runs ends up as if the scene had opened in the new shape.
TEST(RelacionAspecto, ATurnedScreenFitsAsOneOpenedThatWay) {
    struct Case {
        int w, h, w2, h2;
    };
    const Case cases[] = {
        {1080, 2340, 2340, 1080},  // portrait to 19.5:9
        {1920, 1080, 2160, 1080},  // 16:9 to 18:9
        {2160, 1080, 1280, 800},   // 18:9 to 16:10
    };
    tira::testutil::TempDir dir;
    // Opens a scene at the given size and runs two frames. Creation is checked with EXPECT because
    // ASSERT cannot be used in a lambda that returns a value.
    auto open = [&](int scene, int w, int h) {
        RuntimeOptions o;
        o.memoryPrefs = true;
        o.dataDir = dir.Path();
        o.width = w;
        o.height = h;
        std::string err;
        auto rt = Runtime::Create(o, err);
        EXPECT_TRUE(rt) << err;
        RegisterScenes(rt->engine);
        LevelManager::nivel = 1;
        rt->engine.LoadSceneNow(scene);
        HeadlessRunner(rt->engine).Step(2);
        return rt;
    };
    // Gives null when the scene has no RelacionAspecto, so that the caller's ASSERT_TRUE stops the
    // test before the canvas is used.
    auto canvasOf = [](Runtime& rt) {
        auto* fit = rt.engine.FindComponent<RelacionAspecto>();
        return fit ? fit->gameObject().GetComponent<Canvas>() : nullptr;
    };
    for (const Case& c : cases) {
        for (int scene : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " to " << c.w2 << "x" << c.h2
                                              << (scene ? " level" : " menu"));
            float want = 0;
            {
                // The reference comes from a runtime opened directly in the new shape. The inner
                // block ends its life before the second runtime opens.
                auto fresh = open(scene, c.w2, c.h2);
                ASSERT_TRUE(canvasOf(*fresh));
                want = canvasOf(*fresh)->ScaleFactor();
            }
            auto turned = open(scene, c.w, c.h);
            ASSERT_TRUE(canvasOf(*turned));
            // Only the size changes; the scene is not reloaded. In the last row the menu's weight
            // has to go from 0 to 0.5 and the level's from 1 to 0, so a weight kept from the
            // opening would be stale.
            turned->engine.screen = {c.w2, c.h2};
            HeadlessRunner(turned->engine).Step(1);
            EXPECT_FLOAT_EQ(canvasOf(*turned)->ScaleFactor(), want);
        }
    }
}
