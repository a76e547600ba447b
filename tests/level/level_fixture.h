// The real level scene from the shipped content, headless, with a fresh data folder and
// profile, its trace recorded.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bird/ball.h"
#include "level/canvas_game_manager.h"
#include "level/trace.h"
#include "menu/ads.h"
#include "menu/level_manager.h"
#include "platform/audio/audio.h"
#include "platform/core/runner.h"
#include "platform/storage/datadir.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"
#include "scenes/runtime.h"
#include "scenes/scenes.h"
#include "temp_dir.h"

namespace tira::testutil {

class LevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        paths::SetDataDir(dir.Path());
        ResetGameState();
    }
    void TearDown() override {
        run.reset();
        rt.reset();
    }

    void Open(int level = 1) {
        RuntimeOptions o;
        o.memoryPrefs = true;
        o.seed = 7;
        std::string err;
        rt = Runtime::Create(o, err);
        ASSERT_TRUE(rt) << err;
        RegisterScenes(*rt);
        LevelManager::nivel = level;
        rt->engine.LoadSceneNow(1);
        run = std::make_unique<HeadlessRunner>(rt->engine);
        gm = CanvasGameManager::gm;
        ASSERT_TRUE(gm);
    }

    Engine& E() { return rt->engine; }
    double T() const { return rt->engine.time.time - trace::Origin(); }
    float Scale() const { return rt->engine.time.timeScale; }
    // Runs until the game clock reaches `t` seconds since the scene opened.
    void RunTo(double t) {
        while (T() + 1e-9 < t) run->Step();
    }
    void RunFor(double s) { RunTo(T() + s); }
    // Steps until `done`, at most `seconds` of real time; false if it never held.
    bool Until(const std::function<bool()>& done, float seconds = 30) {
        return run->RunUntil(done, seconds);
    }

    // A press and release on a UI element, as a player's tap.
    void Tap(Component* c) {
        ASSERT_TRUE(c);
        auto* r = c->gameObject().GetComponent<RectTransform>();
        ASSERT_TRUE(r);
        Vector2 q[4];
        r->ScreenCorners(q);
        Vector2 at = (q[0] + q[1] + q[2] + q[3]) * 0.25f;
        run->PressAt(0, at);
        run->ReleaseAt(1, at);
        run->Step(2);
    }

    // Enemies as the pools place them, or stand-ins when the level has none yet.
    void EnsureEnemies(int n) {
        while (gm->enemigos->ChildCount() < n) E().Create("enemy stand-in", gm->enemigos);
    }
    // What a dying enemy does: it leaves the container, scores and asks for the win.
    void KillEnemy() {
        ASSERT_GT(gm->enemigos->ChildCount(), 0);
        GameObject* en = gm->enemigos->Child(0);
        en->SetParent(nullptr);
        en->SetActive(false);
        gm->Puntos();
        gm->Ganar();
    }
    void KillAllEnemies() {
        while (gm->enemigos->ChildCount() > 0) KillEnemy();
    }
    // What a launch does to the queue.
    void FakeLaunch() {
        gm->Respawn();
        if (gm->spawn <= 0) gm->Perdiste();
    }
    Ball* BallOf(int i) { return gm->pelotas[i]->GetComponent<Ball>(); }
    bool Seated() const {
        return gm->spawn >= 1 && gm->pelotas[gm->spawn - 1]->CompareTag("Pelota") &&
               gm->pelotas[gm->spawn - 1]->GetComponent<Ball>()->isPickable;
    }

    TempDir dir;
    trace::Recorder rec;
    std::unique_ptr<Runtime> rt;
    std::unique_ptr<HeadlessRunner> run;
    CanvasGameManager* gm = nullptr;
};

// The bar's or the shop's buttons of the boosts on sale.
inline std::vector<Button*> OnSale(Button* const (&buttons)[5]) {
    return {buttons, buttons + CanvasGameManager::kBoostsConEfecto};
}

inline bool Near(Vector2 a, Vector2 b, float eps = 0.01f) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps;
}

}  // namespace tira::testutil
