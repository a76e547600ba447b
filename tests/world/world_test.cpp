// Blocks, enemies and tanks in a level: what a contact or a blast does to each.
#include <gtest/gtest.h>

#include "world/world_fixture.h"

using namespace tira;
using namespace tira::testutil;

namespace {

// Plays single contacts and blasts against blocks, enemies and tanks placed by the pool, with no
// level scene around them. A test usually writes a layout, passes it to Build, lets StartAndSettle
// run the placement, then fires weightless balls and steps the headless clock to the moment it
// wants to inspect. The clock matters throughout: bodies are held during placement, and labels,
// broken blocks and spent tanks go away on their own delays, so many checks sit just before or
// just after such a moment. Scoring state on the inactive manager is set by hand.
class WorldTest : public WorldFixture {};

// Enemies and tanks default to none, so a test names just what it needs. The result goes into
// Build's list, which replaces the shipped levels; an empty list would keep them instead.
NivelesSo Layout(std::vector<content::PosicionesBloques> b,
                 std::vector<content::PosicionesEnemigos> e = {},
                 std::vector<content::PosicionesTanques> t = {}) {
    NivelesSo l;
    l.posicioneses = std::move(b);
    l.posicionesEnemigos = std::move(e);
    l.posicionesTanques = std::move(t);
    return l;
}

// A shot from the left meets one kinematic target at the origin at an exact speed.
struct Threshold {
    const char* what;
    char target;   // 'B' a wood block, 'E' an enemy, 'T' a tank
    // Written to the wood type in every row, but it matters only to the 'B' rows, since the other
    // layouts hold no block.
    int velociad;  // the block type's break speed
    float speed;
    // For a block this is read only when broken is false, which is why the rows that break leave
    // it false.
    bool hurt;    // block: cracked; enemy: dead; tank: exploding
    bool broken;  // block only
};

class ThresholdTest : public WorldFixture, public ::testing::WithParamInterface<Threshold> {};

// Each row gets its own runtime and a single target, so no earlier hit can have cracked or moved
// it.
TEST_P(ThresholdTest, StrictSquaredSpeeds) {
    const Threshold& c = GetParam();
    NivelesSo l;
    if (c.target == 'B') l.posicioneses = {BlockAt({0, 0, 0})};
    if (c.target == 'E') l.posicionesEnemigos = {EnemyAt({0, 0, 0})};
    if (c.target == 'T') l.posicionesTanques = {TankAt({0, 0, 0})};
    Build({l});
    // Has to follow Build, which overwrites the fixture's catalogue, and precede the settling,
    // during which the pool reads it through its pointer to fill the level.
    catalogo.contenedorTipoBloques[kMaderaCuadrado].velociad = c.velociad;
    StartAndSettle();

    // With gravity off, the ball keeps the row's speed until it touches, which is what makes an
    // exact limit testable.
    Shot({-1.2f, 0, 0}, {c.speed, 0});
    // The ball's front starts at -1.2 + 0.25 = -0.95. At speed 0.2 it covers only 0.3 units in 1.5
    // s, too little to reach the block, but 0.8 in 4 s.
    run->RunFor(c.speed < 1 ? 4.0f : 1.5f);

    const auto& look = catalogo.contenedorTipoBloques[kMaderaCuadrado];
    switch (c.target) {
        case 'B':
            EXPECT_EQ(Broken(0), c.broken) << c.what;
            if (!c.broken) {
                EXPECT_EQ(Block(0).Sprite()->Sprite(), c.hurt ? look.spriteDamage : look.spriteBase)
                    << c.what;
            }
            break;
        case 'E':
            EXPECT_EQ(Dead(0), c.hurt) << c.what;
            break;
        case 'T':
            // Reads the disabled box rather than the active state, so the answer holds both during
            // the explosion and after the tank has been put away.
            EXPECT_EQ(WentOff(0), c.hurt) << c.what;
            break;
    }
}

// The rows come in pairs around each limit, which must be exceeded, not met: 1.5 does nothing and
// 1.52 hurts; 8.0 still only cracks wood and 8.02 breaks it. The velociad 0 row shows that
// breaking does not first need the 1.5 damage limit, as 0.2 is far below it.
INSTANTIATE_TEST_SUITE_P(
    Contacts, ThresholdTest,
    ::testing::Values(Threshold{"block at exactly 1.5", 'B', 8, 1.5f, false, false},
                      Threshold{"block just above 1.5", 'B', 8, 1.52f, true, false},
                      Threshold{"block at exactly its break speed", 'B', 8, 8.0f, true, false},
                      Threshold{"block just above its break speed", 'B', 8, 8.02f, false, true},
                      Threshold{"velociad 0 breaks at a touch", 'B', 0, 0.2f, false, true},
                      Threshold{"enemy at exactly 1.5", 'E', 8, 1.5f, false, false},
                      Threshold{"enemy just above 1.5", 'E', 8, 1.52f, true, false},
                      Threshold{"tank at exactly 1.5", 'T', 8, 1.5f, false, false},
                      Threshold{"tank just above 1.5", 'T', 8, 1.52f, true, false}));

// Counted from placement, enemies are released at 1.5 s and blocks at 2 s. The checks bracket both
// moments: 1.45 and 1.55 s for the enemy, 1.95 and 2.05 s for the block.
TEST_F(WorldTest, PlacementGlidesThenHandsBodiesToPhysicsOnTheirOwnClocks) {
    // In the air: dynamic ones fall once they are let go, kinematic ones never do.
    Build({Layout({BlockAt({0, 2, 0}, kMaderaCuadrado, false), BlockAt({4, 2, 0})},
                  {EnemyAt({8, 2, 0}, false)})});
    pool->IniciarPooling();
    run->RunFor(1.5f);  // the first fill and placement happen now
    ASSERT_EQ(pool->listBloques.size(), 2u);
    GameObject* dyn = pool->listBloques[0];
    GameObject* kin = pool->listBloques[1];
    GameObject* foe = pool->listEnemigos[0];
    // This record asks for a dynamic body, yet it starts kinematic, so physics cannot disturb the
    // glide.
    EXPECT_TRUE(Block(0).Body()->isKinematic);
    run->RunFor(1.0f);  // glide over
    EXPECT_NEAR(dyn->Position().y, 2, 1e-3f);
    EXPECT_NEAR(foe->Position().y, 2, 1e-3f);
    run->RunFor(0.45f);  // 1.45 s after placement: the enemy still rests
    EXPECT_TRUE(EnemyN(0).Body()->isKinematic);
    run->RunFor(0.1f);
    EXPECT_FALSE(EnemyN(0).Body()->isKinematic);
    EXPECT_TRUE(Block(0).Body()->isKinematic);
    run->RunFor(0.4f);  // 1.95 s
    EXPECT_TRUE(Block(0).Body()->isKinematic);
    // The enemy is already falling while the block beside it is still held, so the two switches
    // are separate.
    EXPECT_LT(foe->Position().y, 2 - 1e-3f);
    run->RunFor(0.1f);
    EXPECT_FALSE(Block(0).Body()->isKinematic);
    EXPECT_TRUE(Block(1).Body()->isKinematic);
    run->RunFor(0.5f);
    EXPECT_LT(dyn->Position().y, 1.9f);
    EXPECT_EQ(kin->Position(), Vector3(4, 2, 0));
}

// Speeds 5 and 4 lie between the damage limit of 1.5 and wood's break speed of 8, so they only
// crack; 9 breaks. The first two hits are off centre, which would turn a body that was free to
// rotate.
TEST_F(WorldTest, KinematicBlockNeverMovesButCracksAndBreaks) {
    Build({Layout({BlockAt({0, 0, 0})})});
    StartAndSettle();
    GameObject* b = pool->listBloques[0];
    const Vector3 at = b->Position();
    const float turned = b->Rotation();
    const auto& look = catalogo.contenedorTipoBloques[kMaderaCuadrado];

    Shot({-1.2f, 0.3f, 0}, {5, 0});
    run->RunFor(1);
    EXPECT_EQ(Block(0).Sprite()->Sprite(), look.spriteDamage);
    Shot({1.2f, -0.3f, 0}, {-4, 0});  // a second damaging hit keeps the cracks
    run->RunFor(1);
    EXPECT_EQ(Block(0).Sprite()->Sprite(), look.spriteDamage);
    EXPECT_FALSE(Broken(0));
    EXPECT_EQ(b->Position(), at);
    EXPECT_EQ(b->Rotation(), turned);

    Shot({0, 1.5f, 0}, {0, -9});
    run->RunFor(0.3f);
    EXPECT_TRUE(Broken(0));
    EXPECT_EQ(b->Position(), at);
}

// Stone breaks above 12, hence the shot at 13. Stopping on the very step of the break lets the
// label be compared with the block's position before its animation has run on.
TEST_F(WorldTest, BreakShowsLabelAndDebrisThenVanishes) {
    Build({Layout({BlockAt({0, 0, 0}, kPiedraCirculo)})});
    StartAndSettle();
    // The manager is never activated here, so the flag is set by hand; without it the break would
    // show no label.
    gm->activadorBloquesPuntos = true;  // in play: blocks score
    Bloques& blk = Block(0);
    GameObject* b = pool->listBloques[0];
    Shot({-1.5f, 0, 0}, {13, 0});
    ASSERT_TRUE(run->RunUntil([&] { return Broken(0); }, 0.5f));
    // All three shapes must be off, whichever one this block type uses, or the invisible block
    // would still stop things.
    EXPECT_FALSE(blk.Box()->enabled || blk.Circle()->enabled || blk.Polygon()->enabled);
    EXPECT_TRUE(blk.Body()->isKinematic);
    // The label floats on its own at the block's place, the debris shows the material.
    GameObject* label = blk.textoFlotantes;
    EXPECT_TRUE(label->ActiveSelf());
    EXPECT_EQ(label->Parent(), nullptr);
    EXPECT_NEAR(label->Position().x, b->Position().x, 1e-4f);
    EXPECT_EQ(label->GetComponent<Label>()->Text(), "+100");
    EXPECT_GT(label->GetComponent<Label>()->outlineWidth, 0) << "it reads on any background";
    run->Step(3);
    EXPECT_GT(label->LocalScale().x, 0) << "it grows";
    const auto& debris = rt->Content().Fondos(content::kFondosParticulasBloques);
    // The type stores an index into the debris picture list, so the expected picture is looked up
    // the same way.
    EXPECT_EQ(
        blk.particula->FirstPicture(),
        debris.fondos[std::size_t(catalogo.contenedorTipoBloques[kPiedraCirculo].spriteParticula)]);
    EXPECT_TRUE(blk.particula->gameObject().ActiveInHierarchy());
    EXPECT_GT(blk.particula->ParticleCount(), 0);

    // The label must be back under the block before the block itself is switched off at 1.5 s, so
    // that the pooled pair is whole again for its next use.
    run->RunFor(1.1f);  // the pulse is over: the label is home again, back to scale 0
    EXPECT_EQ(label->Parent(), b);
    EXPECT_NEAR(label->LocalScale().x, 0, 1e-4f);
    EXPECT_TRUE(b->ActiveSelf());
    run->RunFor(0.4f);  // 1.5 s after the break
    EXPECT_FALSE(b->ActiveSelf());
}

TEST_F(WorldTest, BlastBreaksAndKillsAllButImmuneTypes) {
    // Everything kinematic: only the blast's dynamic body can reach them.
    Build({Layout({BlockAt({1.6f, 0, 0}), BlockAt({-1.6f, 0, 0}, kPiedraCirculo)},
                  {EnemyAt({-1.2f, 1.3f, 0})}, {TankAt({0, 0, 0})})});
    StartAndSettle();
    // Drops at x 0, between the blocks and clear of the enemy, so the tank is what it strikes
    // first.
    Shot({0, 2.5f, 0}, {0, -4});
    run->RunFor(2);
    EXPECT_TRUE(Broken(0));
    EXPECT_TRUE(Dead(0));
    EXPECT_FALSE(Broken(1)) << "stone is immune to explosions";
    EXPECT_FALSE(Tank(0)->ActiveSelf()) << "a tank is gone one second after it goes off";
    // Immune, not unbreakable.
    Shot({-3.0f, 0, 0}, {13, 0});
    run->RunFor(0.5f);
    EXPECT_TRUE(Broken(1));
}

// The ground's top is at -8 + 2 / 2 = -7, so the loose block rests near it. Two kinematic bodies
// make no contact with each other, which spares the fixed block here, whereas a tank's blast is
// dynamic and reaches both kinds.
TEST_F(WorldTest, AbilityTwoPieceBlastBreaksLooseBlocksOnly) {
    // One loose block on the ground, one fixed in the air beside it.
    Build({Layout({BlockAt({0, -6.5f, 0}, kMaderaCuadrado, false), BlockAt({2.2f, -5.5f, 0})})});
    StartAndSettle();
    pool->SpawnHabilidad2({0, -3, 1}, Quaternion::Identity(), {0, -2});
    // The piece just thrown is looked for in the ring's last slot; the assert below stops the test
    // if that slot is not in use.
    GameObject* piece = pool->poolP.at(1).At(pool->poolP.at(1).Count() - 1);
    ASSERT_TRUE(piece->ActiveSelf());
    run->RunFor(0.9f);
    EXPECT_TRUE(Broken(0)) << "its burst is a blast";
    EXPECT_FALSE(Broken(1)) << "a burst piece is kinematic and does not reach kinematic blocks";
    run->RunFor(0.4f);
    EXPECT_FALSE(piece->ActiveSelf());
}

TEST_F(WorldTest, TanksChainAndResetToRest) {
    Build({Layout({}, {}, {TankAt({0, 0, 0}), TankAt({1.8f, 0, 0})})});
    StartAndSettle();
    auto& first = *Tank(0)->GetComponent<TanqueExplosivo>();
    // Takes the area only if it hangs under this very tank; a clone still pointing at another
    // object's area gives null and fails the assert.
    GameObject* area = first.collider2d->gameObject().Parent() == Tank(0)
                           ? &first.collider2d->gameObject()
                           : nullptr;
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(area->ActiveSelf()) << "the blast area rests inactive";

    Shot({-1.5f, 0, 0}, {5, 0});
    ASSERT_TRUE(run->RunUntil([&] { return Exploding(0); }, 1));
    EXPECT_TRUE(area->ActiveSelf());
    // The second tank must not go off on the same step: the chain needs the first blast to reach
    // it.
    EXPECT_FALSE(Exploding(1));
    ASSERT_TRUE(run->RunUntil([&] { return Exploding(1); }, 1)) << "the blast reaches the next";
    EXPECT_GT(Tank(0)->LocalScale().x, 1.2f);
    // Counted from the second explosion, so both tanks are past their one second and have been
    // reset.
    run->RunFor(1.1f);
    for (int i = 0; i < 2; ++i) {
        GameObject* t = Tank(std::size_t(i));
        auto* tank = t->GetComponent<TanqueExplosivo>();
        EXPECT_FALSE(t->ActiveSelf());
        // Scale, radius and picture must return exactly to their resting values, since pooled
        // tanks are used again and any leftover growth would carry over.
        EXPECT_EQ(t->LocalScale(), Vector3(1.2f, 1.2f, 1));
        EXPECT_EQ(tank->collider2d->radius, 0.2f);
        EXPECT_EQ(tank->collider2d->gameObject().LocalScale(), Vector3(1, 1, 1));
        EXPECT_FALSE(tank->collider2d->gameObject().ActiveSelf());
        EXPECT_EQ(t->GetComponent<SpriteDisplay>()->Sprite(), tank->spritesAnim->spriteDefault);
    }
}

TEST_F(WorldTest, DeadEnemiesLeaveTheContainerOneByOne) {
    Build({Layout({}, {EnemyAt({0, 0, 0}), EnemyAt({4, 0, 0})})});
    StartAndSettle();
    gm->spawn = 2;  // two birds launched: enemies score
    ASSERT_EQ(enemigos->ChildCount(), 2);
    GameObject* e0 = pool->listEnemigos[0];
    Shot({-1.2f, 0, 0}, {3, 0});
    run->RunFor(0.5f);
    ASSERT_TRUE(Dead(0));
    EXPECT_EQ(e0->Parent(), nullptr);
    EXPECT_EQ(enemigos->ChildCount(), 1);
    EXPECT_FALSE(EnemyN(0).Circle()->enabled);
    GameObject* label = EnemyN(0).textoFlotantes;
    EXPECT_EQ(label->Parent(), nullptr);
    // Enemy points vary within a range, so the label is compared with what the manager recorded,
    // not with a fixed number.
    ASSERT_GT(gm->puntosUltimos, 5000);
    EXPECT_EQ(label->GetComponent<Label>()->Text(), "+" + std::to_string(gm->puntosUltimos))
        << "the points really earned";
    run->RunFor(0.7f);  // the 0.6 s pulse is over
    EXPECT_EQ(label->Parent(), e0);

    Shot({2.8f, 0, 0}, {3, 0});
    run->RunFor(0.5f);
    ASSERT_TRUE(Dead(1));
    EXPECT_EQ(enemigos->ChildCount(), 0) << "the last death leaves the container empty";
    // At most 0.5 + 0.7 + 0.5 = 1.7 s have passed since the first death, short of the 2 s delay.
    // The next 0.9 s makes at least 2.1 s, even if that death came at the end of its 0.5 s window.
    EXPECT_TRUE(e0->ActiveSelf());
    run->RunFor(0.9f);  // 2 s after the first death
    EXPECT_FALSE(e0->ActiveSelf());
}

// Labels shown at once stack instead of piling up; apart, or once one has gone, they sit
// where their points were made. Points that do not count show no label.
TEST_F(WorldTest, PointsLabelsStackWhenTheyWouldOverlapAndShowOnlyRealPoints) {
    Build({Layout({BlockAt({0, 0, 0}, kPiedraCirculo)})});
    StartAndSettle();
    // Each call also reserves its place for the given 0.6 s, so the order counts: the third
    // request repeats the first position but has to clear both earlier labels, ending above y 2.
    const Vector3 a = gm->SitioEtiqueta({2, 1, 0}, 0.6f);
    const Vector3 b = gm->SitioEtiqueta({2.3f, 1.1f, 0}, 0.6f);
    const Vector3 c = gm->SitioEtiqueta({2, 1, 0}, 0.6f);
    const Vector3 far = gm->SitioEtiqueta({8, 1, 0}, 0.6f);
    EXPECT_EQ(a, Vector3(2, 1, 0));
    EXPECT_GT(b.y, a.y + 0.5f);
    EXPECT_GT(c.y, b.y + 0.5f);
    EXPECT_EQ(c.x, 2) << "raised, never moved sideways";
    EXPECT_EQ(far, Vector3(8, 1, 0));
    // Longer than the 0.6 s reservations, so the same spot is free again and no raise is needed.
    run->RunFor(0.7f);
    EXPECT_EQ(gm->SitioEtiqueta({2, 1, 0}, 0.6f), Vector3(2, 1, 0));

    // The block still breaks with the flag off; only its label is held back.
    gm->activadorBloquesPuntos = false;  // e.g. after a win
    Shot({-1.5f, 0, 0}, {13, 0});
    ASSERT_TRUE(run->RunUntil([&] { return Broken(0); }, 0.5f));
    EXPECT_FALSE(Block(0).textoFlotantes->ActiveSelf());
}

}  // namespace
