// The real menu scene, headless, with a fresh data folder: the scenario tests' fixture.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "menu/ads.h"
#include "menu/level_manager.h"
#include "menu/menu_navegacion.h"
#include "platform/storage/datadir.h"
#include "platform/ui/rewarded_video.h"
#include "platform/core/runner.h"
#include "platform/ui/ui.h"
#include "profile/level_records.h"
#include "scenes/runtime.h"
#include "scenes/scenes.h"
#include "temp_dir.h"

namespace tira::testutil {

class MenuFixture : public ::testing::Test {
protected:
    enum class Next { LevelScene, Stub };

    void SetUp() override {
        Ads::coins = 0;
        Ads::cantidad = {};
        Ads::niveles = Ads::nivel1 = 0;
        Ads::exp = 0;
        Ads::requisitoUp = 100;
        LevelManager::nivel = 1;
        paths::SetDataDir(dir.Path());
    }
    void TearDown() override { Close(); }

    // Builds the runtime and loads the menu; the first frame has not run yet, so preferences
    // written now are what the menu reads at its start.
    void Open(bool filePrefs = false, Next next = Next::LevelScene) {
        RuntimeOptions o;
        o.memoryPrefs = !filePrefs;
        o.dataDir = dir.Path();
        std::string error;
        rt = Runtime::Create(o, error);
        ASSERT_TRUE(rt) << error;
        Engine& e = rt->engine;
        e.app.canQuit = canQuit;
        if (next == Next::LevelScene) {
            RegisterScenes(e);
        } else {
            e.AddScene(kMenuScene, BuildMenuScene);
            e.AddScene("Stub", [](Engine& en) { en.Create("Stub"); });
        }
        e.LoadSceneNow(0);
        run = std::make_unique<HeadlessRunner>(e);
    }
    bool canQuit = true;  // false: as in a web page
    void Close() {
        run.reset();
        rt.reset();
    }

    Engine& engine() { return rt->engine; }
    Prefs& prefs() { return rt->prefs; }
    LevelManager& lm() {
        GameObject* o = engine().FindWithTag("Menu");
        EXPECT_TRUE(o);
        return *o->GetComponent<LevelManager>();
    }
    MenuNavegacion& nav() { return *engine().FindComponent<MenuNavegacion>(); }
    ads::RewardBasedVideoAd& video() { return ads::RewardBasedVideoAd::Instance(); }

    void SetBest(int n, int score) {
        const AudiosSo& c = rt->Catalogue();
        prefs().SetInt(profile::ScoreKey(c.nivelString, n, c.scoreString), score);
    }
    void SetOpen(int n) { prefs().SetInt(profile::OpenKey(rt->Catalogue().nivelString, n), 1); }

    // A press and release on the middle of a UI element, as a finger would.
    void Tap(const GameObject& o) {
        auto* r = o.GetComponent<RectTransform>();
        ASSERT_TRUE(r) << o.name;
        Vector2 c[4];
        r->ScreenCorners(c);
        const Vector2 at = (c[0] + c[2]) * 0.5f;
        run->PressAt(0, at);
        run->ReleaseAt(1, at);
        run->Step(2);
    }
    void Tap(const Component& c) { Tap(c.gameObject()); }

    // Past the maps' unlocking.
    void Settle() { run->RunFor(0.6f); }

    TempDir dir;
    std::unique_ptr<Runtime> rt;
    std::unique_ptr<HeadlessRunner> run;
};

}  // namespace tira::testutil
