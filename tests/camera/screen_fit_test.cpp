#include <gtest/gtest.h>

#include "camera/screen_fit.h"
#include "menu/level_manager.h"
#include "platform/core/log.h"
#include "platform/core/runner.h"
#include "platform/render/camera.h"
#include "platform/ui/ui.h"
#include "scenes/runtime.h"
#include "scenes/scenes.h"
#include "temp_dir.h"

using namespace tira;

TEST(RelacionAspecto, ScreenShapesGiveTheWeightsOfEachRule) {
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
            scaler->SetMatchWidthOrHeight(0.25f);
            canvas->AddComponent<RelacionAspecto>()->activarMenu = menu;
            // Without a scaler a canvas is left alone.
            e.Create("Bare")->AddComponent<RelacionAspecto>()->activarMenu = menu;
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
            RegisterScenes(*rt);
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
