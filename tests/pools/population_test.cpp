// Placing a level's content from its layout, and the teardowns of a restart and a next level.
#include <gtest/gtest.h>

#include <cmath>

#include "world/world_fixture.h"

using namespace tira;
using namespace tira::testutil;

namespace {

class PopulationTest : public WorldFixture {
protected:
    bool Whole(float v) { return v == std::floor(v); }
    // Counts by the active flag alone, so an object that is hidden but not yet put away, such as
    // an enemy that has just died, still counts.
    int ActiveIn(const std::vector<GameObject*>& list) {
        int n = 0;
        for (auto* g : list) n += g->ActiveSelf() ? 1 : 0;
        return n;
    }
};

// Lays out a row of blocks with the enemies above them, tanks higher up and decor to the left, all
// starting from x0. Level(4, 1, 0, 1, 5) puts blocks at x = 5, 7, 9 and 11, an enemy at 5 and
// decor at 1.
NivelesSo Level(int blocks, int enemies, int tanks, int decor, float x0 = 0) {
    NivelesSo l;
    for (int i = 0; i < blocks; ++i)
        l.posicioneses.push_back(BlockAt({x0 + 2.0f * float(i), -6.5f, 0}, kMaderaCuadrado, false));
    for (int i = 0; i < enemies; ++i)
        l.posicionesEnemigos.push_back(EnemyAt({x0 + 2.0f * float(i), -4, 0}, true));
    for (int i = 0; i < tanks; ++i)
        l.posicionesTanques.push_back(TankAt({x0 + 3.0f * float(i), 3, 0}));
    for (int i = 0; i < decor; ++i)
        l.posicionesObjectos.push_back(DecorAt({x0 - 4.0f * float(i + 1), -6.5f, 0}, i % 5));
    return l;
}

TEST_F(PopulationTest, FirstFillAfterOneAndAHalfSecondsFromTheSpawnPoints) {
    Build({Level(3, 2, 2, 3)});
    pool->IniciarPooling();
    run->RunFor(1.49f);
    EXPECT_TRUE(pool->listBloques.empty());
    // The first fill has to fall between 1.49 s and 1.54 s. Stopping as soon as the list fills
    // lets the next checks see the objects before they have moved.
    ASSERT_TRUE(run->RunUntil([&] { return !pool->listBloques.empty(); }, 0.05f));
    ASSERT_EQ(pool->listBloques.size(), 3u);
    ASSERT_EQ(pool->listEnemigos.size(), 2u);
    ASSERT_EQ(pool->listaTanques.size(), 2u);
    ASSERT_EQ(pool->listaObjectos.size(), 3u);
    // Not moved yet: each starts from its kind's spawn line.
    for (auto* g : pool->listBloques) {
        // Blocks start on the line x = 45 at a whole y from -7 to 16. The y differs between runs
        // of the fill, so only its range is checked.
        EXPECT_EQ(g->Position().x, 45);
        EXPECT_TRUE(Whole(g->Position().y) && g->Position().y >= -7 && g->Position().y <= 16);
        EXPECT_EQ(g->Parent(), pool->posicionRespawn);
        EXPECT_TRUE(g->ActiveSelf());
    }
    for (auto* g : pool->listEnemigos) {
        EXPECT_EQ(g->Position().y, 17);
        EXPECT_TRUE(Whole(g->Position().x) && g->Position().x >= -3 && g->Position().x <= 44);
        // Enemies hang from their own parent. The tests below read its child count as the number
        // of enemies alive, because a dead one leaves it.
        EXPECT_EQ(g->Parent(), enemigos);
    }
    // Tanks and decor share one spawn line below the level, at y = -18.
    for (auto* list : {&pool->listaTanques, &pool->listaObjectos})
        for (auto* g : *list) {
            EXPECT_EQ(g->Position().y, -18);
            EXPECT_TRUE(Whole(g->Position().x) && g->Position().x >= -3 && g->Position().x <= 44);
            EXPECT_EQ(g->Parent(), pool->posicionRespawn);
        }
    // One second is the length of the glide, so by now the objects stand where the layout puts
    // them.
    run->RunFor(1.01f);
    const NivelesSo& l = contenedor.niveles[0];
    for (std::size_t i = 0; i < 3; ++i) {
        Vector3 p = pool->listBloques[i]->Position();
        EXPECT_NEAR(p.x, l.posicioneses[i].posicionesObjectos.x, 1e-3f);
        EXPECT_NEAR(p.y, l.posicioneses[i].posicionesObjectos.y, 1e-3f);
    }
    EXPECT_NEAR(pool->listaTanques[1]->Position().x, 3, 1e-3f);
    // Decor takes its look's picture and colliders.
    for (std::size_t i = 0; i < 3; ++i) {
        GameObject* g = pool->listaObjectos[i];
        // Level gives decor i the look i % 5, which for these three is simply i.
        const auto& look = contenedor.contenedorTipoObjectos[i];
        EXPECT_EQ(g->GetComponent<SpriteDisplay>()->Sprite(), look.sprite);
        EXPECT_EQ(g->GetComponent<BoxCollider>()->enabled, look.boxColider);
        EXPECT_EQ(g->GetComponent<BoxCollider>()->size, look.boxColiderSize);
        EXPECT_EQ(g->GetComponent<EdgeCollider>()->enabled, look.edgeColider);
    }
}

TEST_F(PopulationTest, RestartTearsDownAndPlacesTheSameObjectsAgain) {
    NivelesSo l = Level(2, 2, 1, 1);
    // Enemy 1 is to turn dynamic some time after placement, while enemy 0 keeps its kinematic
    // record; the end of the test compares the two.
    l.posicionesEnemigos[1].isKinematic = false;
    Build({l});
    StartAndSettle();
    // Break block 0 and kill enemy 0 (a shot from the left at block height, then enemy height).
    Shot({-1.5f, -6.5f, 0}, {12, 0});
    Shot({-1.5f, -4, 0}, {4, 0});
    run->RunFor(0.3f);
    ASSERT_TRUE(Broken(0));
    ASSERT_TRUE(Dead(0));
    // Read while the block is broken but still active; the restart is expected to start its glide
    // from here.
    const Vector3 vanished = pool->listBloques[0]->Position();
    // Long enough for the delayed deactivation of both the block and the enemy, so this restart
    // has to bring back objects that are switched off.
    run->RunFor(2);
    ASSERT_FALSE(pool->listBloques[0]->ActiveSelf());
    ASSERT_FALSE(pool->listEnemigos[0]->ActiveSelf());
    const std::size_t objects = rt->engine.ObjectCount();

    Halt();
    pool->ResetearTodos();
    // The teardown shows after one step, well before the new placement at 0.5 s.
    run->Step(1);
    // Everything goes still and loses its colliders.
    EXPECT_FALSE(Block(1).Box()->enabled);
    EXPECT_FALSE(EnemyN(1).Circle()->enabled);
    EXPECT_FALSE(Tank(0)->GetComponent<BoxCollider>()->enabled);
    EXPECT_FALSE(pool->listaObjectos[0]->GetComponent<BoxCollider>()->enabled);
    run->RunFor(0.48f);
    EXPECT_FALSE(pool->listBloques[0]->ActiveSelf()) << "placement waits 0.5 s";
    run->RunFor(0.03f);
    EXPECT_TRUE(pool->listBloques[0]->ActiveSelf());
    EXPECT_TRUE(Block(0).Sprite()->Visible());
    EXPECT_EQ(Block(0).Sprite()->Sprite(),
              catalogo.contenedorTipoBloques[kMaderaCuadrado].spriteBase);
    EXPECT_NEAR(pool->listBloques[0]->Position().x, vanished.x, 0.2f)
        << "it glides from where it vanished";
    EXPECT_EQ(pool->listEnemigos[0]->Parent(), enemigos);
    // The dead enemy had left this parent, so a count of two shows that it was put back under it,
    // and only once.
    EXPECT_EQ(enemigos->ChildCount(), 2);
    EXPECT_TRUE(Tank(0)->GetComponent<BoxCollider>()->enabled);
    run->RunFor(1.0f);  // 1.5 s: in place
    EXPECT_NEAR(pool->listBloques[0]->Position().x, 0, 1e-3f);
    // Dynamic enemies 1.5 s after their placement (t = 2), blocks 2 s after (t = 2.5).
    run->RunFor(0.48f);
    EXPECT_TRUE(EnemyN(1).Body()->isKinematic);
    run->RunFor(0.04f);
    EXPECT_FALSE(EnemyN(1).Body()->isKinematic);
    // The enemy is already free while the block is held for another half second.
    EXPECT_TRUE(Block(0).Body()->isKinematic);
    run->RunFor(0.5f);
    EXPECT_FALSE(Block(0).Body()->isKinematic);
    EXPECT_TRUE(EnemyN(0).Body()->isKinematic) << "its record keeps it kinematic";
    EXPECT_EQ(rt->engine.ObjectCount(), objects) << "a restart creates nothing";
}

TEST_F(PopulationTest, RestartInTheMiddleOfABreakADeathAndAnExplosion) {
    NivelesSo l;
    l.posicioneses = {BlockAt({0, 0, 0})};
    l.posicionesEnemigos = {EnemyAt({4, 0, 0})};
    l.posicionesTanques = {TankAt({8, 0, 0})};
    Build({l});
    StartAndSettle();
    // Each shot starts 1.5 to the left of its target, so the block, the enemy and the tank are all
    // hit at about the same time.
    Shot({-1.5f, 0, 0}, {12, 0});
    Shot({2.5f, 0, 0}, {4, 0});
    Shot({6.5f, 0, 0}, {4, 0});
    // Short enough to catch all three halfway: broken, dead and exploding, but none of them put
    // away yet.
    run->RunFor(0.3f);
    ASSERT_TRUE(Broken(0) && Dead(0) && Exploding(0));

    Halt();  // the pending deactivations and the blast's reset die with it
    pool->ResetearTodos();
    // Still inside the 0.5 s before placement, so what is seen here is the state the teardown
    // leaves behind.
    run->RunFor(0.2f);
    EXPECT_TRUE(pool->listBloques[0]->ActiveSelf()) << "still out, hidden";
    EXPECT_TRUE(pool->listEnemigos[0]->ActiveSelf());
    EXPECT_GT(Tank(0)->LocalScale().x, 1.2f) << "a stopped explosion stays as it was";
    EXPECT_EQ(Block(0).textoFlotantes->Parent(), pool->listBloques[0]) << "the label comes home";
    // Now 0.55 s after the reset, just past the placement, which has to undo every half-finished
    // effect.
    run->RunFor(0.35f);
    EXPECT_TRUE(Block(0).Sprite()->Visible());
    EXPECT_TRUE(Block(0).Box()->enabled);
    EXPECT_TRUE(EnemyN(0).Sprite()->Visible());
    EXPECT_EQ(pool->listEnemigos[0]->Parent(), enemigos);
    auto* t = Tank(0)->GetComponent<TanqueExplosivo>();
    EXPECT_TRUE(Tank(0)->ActiveSelf());
    // The resting scale is 1.2, not 1; the stopped explosion had left the tank larger than that.
    EXPECT_EQ(Tank(0)->LocalScale(), Vector3(1.2f, 1.2f, 1));
    EXPECT_FALSE(t->collider2d->gameObject().ActiveSelf());
    EXPECT_TRUE(Tank(0)->GetComponent<BoxCollider>()->enabled);
    EXPECT_EQ(Tank(0)->GetComponent<SpriteDisplay>()->Sprite(), t->spritesAnim->spriteDefault);
    // Outlasts any deactivation that was pending before the restart. Had one survived Halt, it
    // would have switched off an object that is back in play.
    run->RunFor(3);
    EXPECT_TRUE(pool->listBloques[0]->ActiveSelf() && pool->listEnemigos[0]->ActiveSelf());
}

TEST_F(PopulationTest, NextLevelsWithFewerAndMoreObjects) {
    // Blocks go 3, 1, 4 and enemies 1, 3, 1, so each change has both a surplus and a shortage to
    // deal with. The tanks drop to none after the first level.
    Build({Level(3, 1, 2, 2), Level(1, 3, 0, 2, 10), Level(4, 1, 0, 1, 5)});
    StartAndSettle();
    GameObject* b0 = pool->listBloques[0];

    Halt();
    // The level number counts from 1: 2 picks the second layout, whose first block stands at x =
    // 10.
    LevelManager::nivel = 2;
    pool->SiguienteNivelTodos();
    run->RunFor(0.48f);
    // Just before 0.5 s the old level's blocks and tanks are all still out.
    EXPECT_EQ(ActiveIn(pool->listBloques), 3);
    EXPECT_EQ(ActiveIn(pool->listaTanques), 2);
    ASSERT_TRUE(run->RunUntil([&] { return pool->listEnemigos.size() == 3; }, 0.05f));
    EXPECT_EQ(pool->listEnemigos[1]->Position().y, 17);
    EXPECT_EQ(pool->listEnemigos[2]->Position().y, 17);
    run->Step(2);
    // Fewer blocks and no tanks: the surplus vanishes; more enemies: two new ones from above.
    EXPECT_EQ(pool->listBloques.size(), 3u);
    // Surplus blocks are only switched off: the list still holds three, ready for a larger level.
    EXPECT_EQ(ActiveIn(pool->listBloques), 1);
    EXPECT_EQ(ActiveIn(pool->listaTanques), 0);
    EXPECT_EQ(enemigos->ChildCount(), 3);
    run->RunFor(1.0f);
    // The same object is reused and glides to its new place.
    EXPECT_EQ(b0, pool->listBloques[0]);
    EXPECT_NEAR(b0->Position().x, 10, 1e-3f);
    EXPECT_NEAR(pool->listEnemigos[2]->Position().y, -4, 1e-3f);

    // Kill them all, as for a win, and move on within 2 s of their deaths: they are still
    // out, hidden, and only the surplus pass puts two of them away.
    for (int i = 0; i < 3; ++i) Shot({8.5f + 2.0f * float(i), -4, 0}, {4, 0});
    // Enough for the dead enemies to leave their parent, but not for them to be switched off.
    run->RunFor(1.0f);
    ASSERT_EQ(enemigos->ChildCount(), 0);
    ASSERT_EQ(ActiveIn(pool->listEnemigos), 3);
    // Block 2 has been inactive since the second level, so this is where it was left.
    const Vector3 parked = pool->listBloques[2]->Position();

    Halt();
    LevelManager::nivel = 3;
    pool->SiguienteNivelTodos();
    run->RunFor(0.52f);
    // Three blocks are reused and only the fourth is new.
    ASSERT_EQ(pool->listBloques.size(), 4u);
    EXPECT_EQ(ActiveIn(pool->listBloques), 4) << "the surplus of the last level comes back";
    // Placement was about 0.02 s ago, so the block has hardly left its parking place.
    EXPECT_NEAR(pool->listBloques[2]->Position().x, parked.x, 0.5f);
    EXPECT_EQ(ActiveIn(pool->listEnemigos), 3) << "surplus enemies stay until 1 s";
    run->RunFor(0.5f);
    EXPECT_EQ(ActiveIn(pool->listEnemigos), 1);
    EXPECT_EQ(enemigos->ChildCount(), 1);

    // Back to the largest layouts already played: nothing new is made.
    const std::size_t objects = rt->engine.ObjectCount();
    // Going back to level 2 takes 1 block, 3 enemies, no tanks and 2 decor. The lists already hold
    // 4, 3, 2 and 2, so there is nothing to create.
    run->RunFor(2);
    Halt();
    LevelManager::nivel = 2;
    pool->SiguienteNivelTodos();
    run->RunFor(2);
    EXPECT_EQ(rt->engine.ObjectCount(), objects);
}

TEST_F(PopulationTest, RestartWithinTheFirstSecondAndAHalfFillsFirst) {
    Build({Level(3, 2, 1, 1)});
    pool->IniciarPooling();
    // The first fill is due at 1.5 s, so the lists are still empty when the restart comes.
    run->RunFor(1.0f);
    Halt();  // stops the pending first fill
    pool->ResetearTodos();
    // The restart does the fill itself after 0.5 s. This wait also passes the 1.5 s mark of the
    // stopped fill, so the exact sizes below would show it if it ran as well.
    run->RunFor(0.52f);
    EXPECT_EQ(pool->listBloques.size(), 3u);
    EXPECT_EQ(pool->listEnemigos.size(), 2u);
    EXPECT_EQ(ActiveIn(pool->listBloques), 3);
    EXPECT_EQ(enemigos->ChildCount(), 2);
    run->RunFor(1.0f);
    // Block 2 belongs at x = 0 + 2 * 2 = 4.
    EXPECT_NEAR(pool->listBloques[2]->Position().x, 4, 1e-3f);
    EXPECT_NEAR(Tank(0)->Position().y, 3, 1e-3f);
}

}  // namespace
