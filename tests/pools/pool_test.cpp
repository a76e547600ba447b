// The keyed ring pools: bursts, ability pieces and aiming dots.
#include <gtest/gtest.h>

#include "world/world_fixture.h"

using namespace tira;
using namespace tira::testutil;

namespace {

class PoolTest : public WorldFixture {
protected:
    // The shipped templates in pools of the given sizes (keys 0 to 4).
    void BuildPools(int bursts, int piece2, int piece3, int piece4, int dots) {
        // The rows have to be in place before Build: each gives a ring its key, its template and
        // its number of objects.
        poolRows = {{0, "burst", bursts},
                    {1, "ability2_piece", piece2},
                    {2, "ability3_piece", piece3},
                    {3, "ability4_piece", piece4},
                    {4, "trajectory_dot", dots}};
        Build({NivelesSo{}});
    }
    const PoolRing& Ring(int key) { return pool->poolP.at(key); }
    ParticleEmitter& Emitter(GameObject* g) { return *g->GetComponent<ParticleEmitter>(); }
    // The bursts that are out, with the look they were given (by its particle picture).
    std::vector<GameObject*> ActiveBursts() {
        // Walks the ring from the front, so bursts handed out one after another are listed in that
        // order as long as the ring has not wrapped. The last test relies on this to match looks
        // to keys.
        std::vector<GameObject*> out;
        for (std::size_t i = 0; i < Ring(0).Count(); ++i)
            if (Ring(0).At(i)->ActiveSelf()) out.push_back(Ring(0).At(i));
        return out;
    }
    // The look must be a valid index into catalogo.personajes. The comparison is exact, since the
    // values are expected to arrive from the catalogue unchanged.
    bool Looks(GameObject* burst, int look) {
        const auto& p = catalogo.personajes[std::size_t(look)];
        const ParticleEmitter& e = Emitter(burst);
        return e.FirstPicture() == p.spriteExplosion &&
               e.startColorA == p.particulaColorStart.ToColor() &&
               e.startColorB == p.particulaColorEnd.ToColor() &&
               e.startSize.min == p.sizeParticulaInicial && e.startSize.max == p.sizeParticulaFinal;
    }
};

TEST_F(PoolTest, FilledOnceAtCreationAndTurnedInOrder) {
    BuildPools(3, 2, 2, 2, 3);
    for (int key = 0; key <= 4; ++key) {
        ASSERT_EQ(pool->poolP.count(key), 1u);
        for (std::size_t i = 0; i < Ring(key).Count(); ++i)
            EXPECT_FALSE(Ring(key).At(i)->ActiveSelf());
    }
    // Counted after the fill, so any object made later by a spawn shows up as a difference at the
    // end.
    const std::size_t objects = rt->engine.ObjectCount();
    // Held as pointers before the first call, so the checks follow the objects themselves however
    // the ring turns.
    GameObject* first = Ring(4).At(0);
    GameObject* second = Ring(4).At(1);
    pool->SpwanTrayectoria({1, 1, 0}, true);
    pool->SpwanTrayectoria({2, 1, 0}, true);
    EXPECT_EQ(first->Position(), Vector3(1, 1, 0));
    EXPECT_EQ(second->Position(), Vector3(2, 1, 0));
    // A hide request hides whichever dot is next in the ring: the third, never shown.
    pool->SpwanTrayectoria({3, 1, 0}, false);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_TRUE(second->ActiveSelf());
    pool->SpwanTrayectoria({4, 1, 0}, false);  // round again: the first one
    EXPECT_FALSE(first->ActiveSelf());
    // A hide request still writes the position: the dot is moved to x = 4 and switched off in the
    // same call.
    EXPECT_EQ(first->Position(), Vector3(4, 1, 0));
    run->Step(2);
    EXPECT_EQ(rt->engine.ObjectCount(), objects) << "nothing is created after the fill";
}

TEST_F(PoolTest, PoolOfOneMovesTheSameObjectEveryTime) {
    BuildPools(1, 1, 1, 1, 1);
    GameObject* dot = Ring(4).At(0);
    // The calls use x = 0 to 27 on a ring of one, so each overwrites the one before and 27 is what
    // stays.
    for (int i = 0; i < 28; ++i) pool->SpwanTrayectoria({float(i), 0, 0}, true);
    EXPECT_EQ(dot->Position(), Vector3(27, 0, 0)) << "only the last dot asked for is there";
    GameObject* burst = Ring(0).At(0);
    pool->SpawnParticulas({1, 0, 0}, Quaternion::Identity(), 0);
    pool->SpawnParticulas({5, 0, 0}, Quaternion::Identity(), 1);
    EXPECT_EQ(burst->Position(), Vector3(5, 0, 0));
    EXPECT_TRUE(Looks(burst, 1));
}

TEST_F(PoolTest, BurstLeavesFromWhereAndInTheLookItIsGiven) {
    BuildPools(1, 1, 1, 1, 1);
    GameObject* burst = Ring(0).At(0);
    pool->SpawnParticulas({3, 4, 0}, Quaternion::Identity(), 2);
    run->Step(1);
    const ParticleEmitter& e = Emitter(burst);
    ASSERT_GT(e.ParticleCount(), 0);
    // One step after the spawn the particles are still within half a unit of the given point. The
    // 1e-6 on the size bounds only absorbs float rounding.
    for (const auto& p : e.Particles()) {
        EXPECT_NEAR(p.position.x, 3, 0.5f);
        EXPECT_NEAR(p.position.y, 4, 0.5f);
        EXPECT_GE(p.startSize, catalogo.personajes[2].sizeParticulaInicial - 1e-6f);
        EXPECT_LE(p.startSize, catalogo.personajes[2].sizeParticulaFinal + 1e-6f);
    }
    // Kept to compare with the count after the second hand-out: a burst that is still active must
    // not emit again, so the number can only stay or fall.
    const int emitted = e.ParticleCount();

    // Still out: handed out again it is only moved, turned and re-tinted.
    pool->SpawnParticulas({-6, 1, 0}, Quaternion::Euler(0, 0, 90), 3);
    run->Step(1);
    EXPECT_TRUE(burst->ActiveSelf());
    EXPECT_EQ(burst->Position(), Vector3(-6, 1, 0));
    EXPECT_NEAR(burst->Rotation(), 90, 1e-3f);
    EXPECT_TRUE(Looks(burst, 3));
    EXPECT_LE(e.ParticleCount(), emitted) << "no second burst";
    // The emitter is now at x = -6, but the particles already out stay near x = 3, where they were
    // born. They live in world space and do not follow the object.
    for (const auto& p : e.Particles()) EXPECT_GT(p.position.x, 1);

    // The burst puts itself away once it is over.
    run->RunFor(1.5f);
    EXPECT_FALSE(burst->ActiveSelf());
}

// Ability 3 and 4 pieces come back on the tween clock, in a burst of look key + 5.
struct Return {
    // The ring the piece comes from: 2 is thrown with SpawnHabilidad3 and 3 with SpawnHabilidad4.
    int key;
    // Seconds from a throw to the delayed call that takes the piece back.
    float life;
};
class ReturnTest : public PoolTest, public ::testing::WithParamInterface<Return> {};

// Each throw schedules its own return, and throwing the same piece again does not cancel the
// earlier one. With a ring of one, the second throw is therefore ended by the first throw's call.
TEST_P(ReturnTest, EarlierDelayedCallCutsALaterThrowShort) {
    const Return c = GetParam();
    BuildPools(4, 1, 1, 1, 1);
    GameObject* piece = Ring(c.key).At(0);
    auto throwIt = [&] {
        if (c.key == 2)
            pool->SpawnHabilidad3({0, 5, 1}, Quaternion::Identity(), 1);
        else
            pool->SpawnHabilidad4({0, 5, 1}, 45, {0, 1});
    };
    throwIt();
    EXPECT_TRUE(piece->ActiveSelf());
    auto* rb = piece->GetComponent<RigidBody>();
    // These are impulses, so the velocity to expect is the impulse divided by the body's mass. For
    // key 3 the direction {0, 1} comes out as 30 along y.
    const Vector2 expected = c.key == 2 ? Vector2{30, 1} : Vector2{0, 30};
    EXPECT_NEAR(rb->velocity.x, expected.x / rb->mass, 1e-4f);
    EXPECT_NEAR(rb->velocity.y, expected.y / rb->mass, 1e-4f);
    if (c.key == 3) {
        EXPECT_NEAR(piece->Rotation(), 45, 1e-3f);
    }

    // With a life of 6 the second throw is at 4 s, the piece is still out at 5.95 s and gone at
    // 6.05 s, though its own call is due only at 10 s. With a life of 5 the same points are 3,
    // 4.95 and 5.05 s.
    run->RunFor(c.life - 2);
    throwIt();  // the same piece again, 2 s before the first throw's call
    run->RunFor(1.95f);
    EXPECT_TRUE(piece->ActiveSelf());
    EXPECT_TRUE(ActiveBursts().empty());
    run->RunFor(0.1f);
    EXPECT_FALSE(piece->ActiveSelf()) << "the first throw's call ends the second throw";
    auto out = ActiveBursts();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(Looks(out[0], c.key + 5));
    // The piece is inactive by now but keeps its last position, so the burst can be compared with
    // it.
    EXPECT_NEAR(out[0]->Position().x, piece->Position().x, 1e-3f);
    EXPECT_NEAR(out[0]->Position().y, piece->Position().y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Pieces, ReturnTest, ::testing::Values(Return{2, 6}, Return{3, 5}));

TEST_F(PoolTest, TakingEverythingBackBurstsWhatIsOutAndKeepsTheRings) {
    // Eight bursts leave room for the four that are expected, so none is reused before its look is
    // checked.
    BuildPools(8, 2, 2, 2, 3);
    pool->DesactivarObjectosHabilidades();
    EXPECT_TRUE(ActiveBursts().empty()) << "nothing out, no burst";

    pool->SpawnHabilidad2({-2, 0, 0}, Quaternion::Identity(), {0, 0});
    pool->SpawnHabilidad3({0, 0, 1}, Quaternion::Identity(), 0);
    pool->SpawnHabilidad4({2, 0, 1}, 0, {1, 0});
    pool->SpwanTrayectoria({4, 0, 0}, true);
    // Indexed by ring key; slot 0, the bursts' key, is left unset and is not read.
    GameObject* next[5];
    for (int key = 1; key <= 4; ++key) next[key] = Ring(key).At(0);
    pool->DesactivarObjectosHabilidades();
    for (int key = 1; key <= 4; ++key) {
        for (std::size_t i = 0; i < Ring(key).Count(); ++i)
            EXPECT_FALSE(Ring(key).At(i)->ActiveSelf()) << "key " << key;
        EXPECT_EQ(Ring(key).At(0), next[key]) << "one full turn leaves the ring as it was";
    }
    auto out = ActiveBursts();
    // One burst for each of the four objects that were out; the five idle ones in the same rings
    // give none.
    ASSERT_EQ(out.size(), 4u);
    // In key order: looks 6, 7, 8, 9.
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(Looks(out[std::size_t(k)], k + 6)) << k;
}

}  // namespace
