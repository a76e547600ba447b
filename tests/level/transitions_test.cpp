// Scenario tests of the moves between attempts and levels: restart, next level, pause, exit.
#include <gtest/gtest.h>

#include "content/load.h"
#include "platform/storage/paths.h"

#include <algorithm>

#include "level_fixture.h"
#include "platform/core/input.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite.h"
#include "scenes/level_scene.h"

namespace tira {
namespace {

using testutil::LevelTest;
using testutil::Near;

// Counts how often its timed sequence and its delayed tween call got through.
class Probe : public Behaviour<Probe> {
public:
    int sequenceRuns = 0, delayedRuns = 0;
    // The count goes up only if the sequence is resumed after its wait, so one stopped while
    // waiting leaves it at zero.
    TimedSequence Later(float s) {
        co_await Wait(s);
        ++sequenceRuns;
    }
};

// Searches the panel and everything below it with an explicit stack. An object with the right name
// but no Button doesn't end the search: its children are still looked through. Gives null when
// nothing matches.
Button* ButtonIn(GameObject* panel, const char* name) {
    std::vector<GameObject*> todo{panel};
    while (!todo.empty()) {
        GameObject* o = todo.back();
        todo.pop_back();
        if (o->name == name)
            if (auto* b = o->GetComponent<Button>()) return b;
        for (GameObject* c : o->Children()) todo.push_back(c);
    }
    return nullptr;
}

TEST_F(LevelTest, RestartWhileTheLastBirdFliesStopsTheLossCheck) {
    Open(1);
    ASSERT_TRUE(Until([&] { return Seated(); }));
    EnsureEnemies(1);
    // All four birds are used up with an enemy still alive, which sets the loss check going; the
    // restart then comes before that check has given its verdict.
    for (int i = 0; i < 4; ++i) FakeLaunch();
    gm->score = 1200;
    RunFor(5);
    gm->Reiniciar();
    EXPECT_EQ(gm->spawn, 4);
    EXPECT_EQ(gm->score, 0);
    EXPECT_EQ(gm->textPuntuacion->Text(), "0");
    EXPECT_EQ(gm->maxPotencia, 25);
    EXPECT_FALSE(gm->activarHabil1);
    EXPECT_TRUE(gm->elasticoEstatico->ActiveSelf());
    // Read before another step runs, so the restart itself must have put each bird back to its
    // unlaunched state: hidden, untagged, at half scale, with mass 2 and no collider. They show
    // again once the new attempt has seated its bird.
    for (int i = 0; i < 4; ++i) {
        GameObject* p = gm->pelotas[i];
        EXPECT_FALSE(p->ActiveSelf());
        EXPECT_TRUE(p->CompareTag("Untagged"));
        EXPECT_EQ(p->LocalScale(), (Vector3{0.5f, 0.5f, 1}));
        EXPECT_EQ(p->GetComponent<RigidBody>()->mass, 2);
        EXPECT_FALSE(p->GetComponent<CircleCollider>()->enabled);
    }
    const double at = T();
    RunTo(at + 10);  // past the old attempt's loss check
    EXPECT_FALSE(gm->perdiste->ActiveSelf());
    EXPECT_EQ(Scale(), 1);
    EXPECT_FALSE(rec.Has("lost"));
    EXPECT_TRUE(Seated());
    EXPECT_EQ(gm->spawn, 4);
    for (GameObject* p : gm->pelotas) EXPECT_TRUE(p->ActiveSelf());
}

TEST_F(LevelTest, RestartFromTheLossPanelUnfreezesAndBringsTheMusicBack) {
    Open(1);
    RunTo(3);
    EnsureEnemies(1);
    for (int i = 0; i < 4; ++i) FakeLaunch();
    ASSERT_TRUE(Until([&] { return gm->perdiste->ActiveSelf(); }));
    // The loss panel stops game time, which is why the restart has to set the scale back to 1
    // before anything timed can move again.
    EXPECT_EQ(Scale(), 0);
    EXPECT_FALSE(gm->PuedePausar());
    run->BackAt(0);  // no pause over the loss panel
    run->Step();
    EXPECT_FALSE(gm->pause->ActiveSelf());

    Tap(ButtonIn(gm->perdiste, "reiniciar"));
    EXPECT_FALSE(gm->perdiste->ActiveSelf());
    EXPECT_EQ(Scale(), 1);
    const double at = T();
    // The music fades in rather than jumping: partway up after a quarter of a second, at full
    // volume just after half a second.
    RunTo(at + 0.25);
    EXPECT_GT(gm->musicFondo->Volume(), 0.1f);
    EXPECT_LT(gm->musicFondo->Volume(), 1);
    RunTo(at + 0.52);
    EXPECT_FLOAT_EQ(gm->musicFondo->Volume(), 1);
    ASSERT_TRUE(Until([&] { return Seated(); }));
}

TEST_F(LevelTest, NothingScheduledForTheOldAttemptActsOnTheNewOne) {
    Open(1);
    RunTo(3);
    auto* probe = E().Create("probe")->AddComponent<Probe>();
    // Three kinds of delayed work are left pending, each due in one second: a sequence, a tween
    // call tied to the probe's object, and an Invoke on a bird. The restart must cancel them all,
    // and the four seconds run afterwards go well past their due time.
    probe->StartSequence(probe->Later(1));
    TweenSystem::Of(E()).DelayedCall(
        1, [probe] { ++probe->delayedRuns; }, &probe->gameObject());
    BallOf(3)->Invoke("DesactivarPelota", 1);
    // A win on its way too.
    EnsureEnemies(1);
    KillAllEnemies();
    gm->Reiniciar();
    EXPECT_FALSE(E().IsInvoking(BallOf(3)));
    RunFor(4);
    EXPECT_EQ(probe->sequenceRuns, 0);
    EXPECT_EQ(probe->delayedRuns, 0);
    EXPECT_FALSE(gm->Ganado());
    EXPECT_EQ(Scale(), 1);
}

TEST_F(LevelTest, TerrainSinksThroughALevelWithoutTerrainAndGoesAtTheNextThatHasOne) {
    // The first run of levels without, with, then at least two without, and with terrain.
    const content::LoadResult shipped = content::LoadContent(paths::AssetsDir());
    ASSERT_TRUE(shipped) << shipped.error;
    const auto& niveles = shipped.content->contenedor.niveles;
    // A level has terrain when its prefab name isn't empty.
    auto has = [&](std::size_t i) { return !niveles[i].prefapRelieve.empty(); };
    int start = 0, more = 0;  // `more`: levels without terrain beyond the first two
    // The bound is written as i + 4 < size because the size is unsigned and subtracting from it
    // could wrap round for a short list.
    for (std::size_t i = 0; i + 4 < niveles.size() && !start; ++i) {
        if (has(i) || !has(i + 1) || has(i + 2) || has(i + 3)) continue;
        std::size_t j = i + 4;
        while (j < niveles.size() && !has(j)) ++j;
        // Levels count from 1 and indices from 0. If index 0 has no terrain, 1 has, 2 to 4 have
        // none and 5 has, then i is 0 and j is 5, giving start 1 and more 1.
        if (j < niveles.size()) start = int(i) + 1, more = int(j - i) - 4;
    }
    ASSERT_GT(start, 0) << "no such run of levels in the shipped content";
    Open(start);
    RunTo(3);
    ASSERT_TRUE(gm->relieve.empty());
    gm->SiguienteNivel();  // terrain
    ASSERT_EQ(gm->relieve.size(), 1u);
    GameObject* meseta = gm->relieve[0];
    // New terrain is made below the ground at -20 and rises to 0 within 1.25 seconds.
    EXPECT_NEAR(meseta->Position().y, -20, 1e-4);
    RunFor(1.25);
    EXPECT_NEAR(meseta->Position().y, 0, 1e-4);
    RunFor(2);

    gm->SiguienteNivel();  // none
    RunFor(1.6);
    // The sunk terrain isn't destroyed: it stays in relieve at -25 until another terrain takes its
    // place.
    ASSERT_EQ(gm->relieve.size(), 1u);
    EXPECT_EQ(gm->relieve[0], meseta);
    EXPECT_NEAR(meseta->Position().y, -25, 1e-4);
    gm->Reiniciar();  // a restart leaves it alone
    RunFor(2);
    ASSERT_EQ(gm->relieve.size(), 1u);
    // The first level without terrain has been entered already, so more + 1 changes reach the last
    // one before the next terrain. With more at 1 these are two changes, to indices 3 and 4 of the
    // example above.
    for (int k = 0; k <= more; ++k) {
        gm->SiguienteNivel();  // none
        RunFor(2);
        ASSERT_EQ(gm->relieve.size(), 1u);
    }

    // The id is kept because the pointer can't be used once the object is destroyed, whereas
    // looking up an id simply finds nothing.
    const ObjectId old = meseta->Id();
    gm->SiguienteNivel();  // terrain
    ASSERT_EQ(gm->relieve.size(), 2u);
    RunFor(1.4);
    // Old and new terrain exist side by side during the change; the old one goes between 1.4 and
    // 1.6 seconds after it.
    EXPECT_TRUE(E().Resolve(old));
    RunFor(0.2);
    EXPECT_FALSE(E().Resolve(old));
    ASSERT_EQ(gm->relieve.size(), 1u);
    EXPECT_NE(gm->relieve[0]->Id(), old);
}

TEST_F(LevelTest, NextLevelFromTheResultsPanel) {
    Open(1);
    RunTo(3);
    EnsureEnemies(1);
    // With spawn moved off 4, the 4 expected after the tap shows that the level change reset it.
    gm->spawn = 3;
    KillAllEnemies();
    ASSERT_TRUE(Until([&] { return Near(gm->botonSiguiente->AnchoredPosition(), {-150, 130}); }));
    Tap(gm->botonSiguiente);
    ASSERT_TRUE(Until([&] { return gm->botonActivables[0]->Interactable(); }));
    Tap(gm->botonActivables[0]);
    EXPECT_EQ(LevelManager::nivel, 2);
    EXPECT_EQ(Scale(), 1);
    EXPECT_EQ(gm->score, 0);
    EXPECT_EQ(gm->spawn, 4);
    // A second tap on the panel that is still up changes nothing.
    Tap(gm->botonActivables[0]);
    EXPECT_EQ(LevelManager::nivel, 2);
    const double at = T();
    // The level number changes at once, but the results panel stays up for about another 1.5
    // seconds. That leaves room for a second tap, which must not skip a level.
    RunTo(at + 1.45);
    EXPECT_TRUE(gm->ganaste->ActiveSelf());
    RunTo(at + 1.55);
    EXPECT_FALSE(gm->ganaste->ActiveSelf());
    ASSERT_TRUE(Until([&] { return Seated(); }));
    EXPECT_NEAR(T() - at, 2.7, 0.02);
    EXPECT_EQ(gm->honda->Position(), gm->L().posicionHonda);
    // numeroDeSuelo counts from 1, the list of sprites from 0.
    EXPECT_EQ(gm->suelo->Sprite(), gm->audiosUIyEfectos->suelos[gm->L().numeroDeSuelo - 1]);
    EXPECT_TRUE(Near(gm->botonSiguiente->AnchoredPosition(), {150, 130}));
}

TEST_F(LevelTest, PauseAndResume) {
    Open(1);
    ASSERT_TRUE(Until([&] { return Seated(); }));
    RunTo(3.5);
    // The back action pauses, and a second one resumes.
    run->BackAt(0);
    run->Step();
    EXPECT_TRUE(gm->pause->ActiveSelf());
    EXPECT_EQ(Scale(), 0);
    const double frozen = T();
    // Frames go on for a second while game time stands still.
    run->RunFor(1);
    EXPECT_EQ(T(), frozen);
    run->KeyAt(0, keys::AndroidBack);
    run->Step();
    EXPECT_FALSE(gm->pause->ActiveSelf());
    EXPECT_EQ(Scale(), 1);

    // After a win the resume goes back to playing.
    EnsureEnemies(1);
    KillAllEnemies();
    ASSERT_TRUE(Until([&] { return gm->Ganado(); }));
    // A win leaves the scale at 0.99, so the 1 expected after resuming shows that resume sets
    // normal speed and doesn't restore the value from before the pause.
    EXPECT_FLOAT_EQ(Scale(), 0.99f);
    Tap(E().Find("botonPausa")->GetComponent<Button>());
    EXPECT_TRUE(gm->pause->ActiveSelf());
    EXPECT_EQ(Scale(), 0);
    Tap(ButtonIn(gm->pause, "reanudar"));
    EXPECT_FALSE(gm->pause->ActiveSelf());
    EXPECT_EQ(Scale(), 1);
}

TEST_F(LevelTest, ExitGoesToTheMenuWithNoLevel) {
    Open(3);
    RunTo(3.5);
    run->BackAt(0);
    run->Step();
    TweenSystem& tw = TweenSystem::Of(E());
    // Made while the pause holds time at 0. The exit sets the scale back to 1, so a call that
    // survived would come due within the second run at the end and fail the test.
    tw.DelayedCall(0.5f, [] { ADD_FAILURE() << "a level tween outlived the exit"; });
    Tap(ButtonIn(gm->pause, "menu"));
    EXPECT_EQ(LevelManager::nivel, 0);
    EXPECT_EQ(E().SceneName(), "Menu");
    EXPECT_EQ(Scale(), 1);
    EXPECT_EQ(CanvasGameManager::gm, nullptr);
    run->RunFor(1);
}

TEST_F(LevelTest, SoakOfRestartsAndLevelChanges) {
    Open(1);
    RunTo(3);
    const int levels = int(rt->Content().contenedor.niveles.size());
    // SiguienteNivel goes to the level after nivel, so setting nivel to 0 after the last one wraps
    // round to level 1.
    auto change = [&] {
        if (LevelManager::nivel >= levels) LevelManager::nivel = 0;
        gm->SiguienteNivel();
        run->RunFor(2);
    };
    // Once every layout has been played, nothing more should be made; the count still moves
    // with the terrain of the level in play, so the second round gives the ceiling.
    int changes = 0;
    // The counter runs on through the loops. With 20 levels the first takes it to 20 and the
    // second to 40, and the last loop adds ten more; from 25 levels up the first two already cover
    // the 50.
    for (; changes < levels; ++changes) change();
    std::size_t ceiling = 0;
    for (; changes < 2 * levels; ++changes) {
        change();
        ceiling = std::max(ceiling, E().ObjectCount());
    }
    for (int i = 0; i < 200; ++i) {
        gm->Reiniciar();
        // Restarts 0, 7, 14 and so on get 300 steps and the others 12, so a restart is tried both
        // soon after the one before and long after it.
        run->Step(i % 7 == 0 ? 300 : 12);
        ASSERT_LE(E().ObjectCount(), ceiling) << "restart " << i;
    }
    for (; changes < 50; ++changes) {
        change();
        ASSERT_LE(E().ObjectCount(), ceiling) << "change " << changes;
    }
    EXPECT_LE(gm->relieve.size(), 1u);
    EXPECT_LE(TweenSystem::Of(E()).ActiveCount(), 500);
}

}  // namespace
}  // namespace tira
