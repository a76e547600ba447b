// The destructible world on the real level scene with the real manager: what breaking and
// killing sound like and score, the win they lead to, and restarts that cut them short.
#include <gtest/gtest.h>

#include <map>

#include "bird/bird_level.h"
#include "platform/tween/tween.h"
#include "world/bloques.h"
#include "world/enemy.h"

namespace tira {
namespace {

using namespace testutil;

constexpr int kMuerteEnemigo = 2;

class WorldLevel : public BirdLevel {
protected:
    Bloques& Block(std::size_t i) { return *Pools().listBloques.at(i)->GetComponent<Bloques>(); }
    const content::SpritesSo& Look(const Bloques& b) {
        return Cat().contenedorTipoBloques[std::size_t(b.tipoDeSprite)];
    }
    // A ball without gravity that flies at `velocity` from `from`.
    GameObject* Shot(Vector2 from, Vector2 velocity) {
        GameObject* b = E().Create("Bala");
        b->SetPosition({from.x, from.y, 0});
        auto* rb = b->AddComponent<RigidBody>();
        rb->gravityScale = 0;
        rb->velocity = velocity;
        b->AddComponent<CircleCollider>()->radius = 0.25f;
        return b;
    }
};

// A real play of the first level: every point on the board comes from a broken block or a
// dead enemy, every break and death sounds once, and the last death wins 2.5 s later.
TEST_F(WorldLevel, PointsAndSoundsOfARealPlayAddUpToTheWin) {
    Ready(1);
    Audio().ClearPlayed();
    const Vector2 pulls[4] = {{-2.6f, -0.5f}, {-2.6f, -0.7f}, {-2.6f, -0.9f}, {-2.6f, -1.1f}};
    for (Vector2 pull : pulls) {
        if (gm->Ganado() || gm->enemigos->ChildCount() == 0) break;
        Current();
        if (Scale() != 1) break;
        Launch(pull);
        RunFor(1);
    }
    ASSERT_TRUE(Until([&] { return gm->Ganado() || gm->perdiste->ActiveSelf(); }, 20));
    ASSERT_TRUE(gm->Ganado()) << "these shots win the first level";

    const auto broken = rec.Of("block_broken");
    const auto died = rec.Of("enemy_died");
    const auto launches = rec.Of("launch");
    ASSERT_FALSE(broken.empty());
    ASSERT_EQ(int(died.size()), gm->EnemigosIniciales());
    // Broken before the win was confirmed: 100 each. Enemies: by the birds still to come.
    int points = 0;
    const int n = gm->EnemigosIniciales();
    for (const auto& d : died) {
        const double t = trace::Field(d, "t");
        int spawn = 4;
        for (const auto& l : launches)
            if (trace::Field(l, "t") <= t) --spawn;
        const int base[4] = {7000, 27000, 37000, 47000};
        const int p = int(trace::Field(d, "points"));
        ASSERT_GE(spawn, 0);
        ASSERT_LT(spawn, 4) << "no enemy died before the first launch";
        EXPECT_GE(p, base[spawn] / n + 5000);
        EXPECT_LE(p, (base[spawn] + 2999) / n + 5000);
        points += p;
    }
    const double won = trace::Field(rec.Of("won")[0], "t");
    int scored = 0;
    for (const auto& b : broken)
        if (trace::Field(b, "t") <= won) ++scored;
    EXPECT_EQ(gm->score, points + 100 * scored);
    EXPECT_NEAR(won - trace::Field(died.back(), "t"), 2.5, 0.02);
    EXPECT_EQ(Effects(kMuerteEnemigo), int(died.size()));

    std::map<int, int> breaks;
    for (const auto& b : broken)
        ++breaks[Look(Block(std::size_t(trace::Field(b, "index")))).audioexplosion];
    for (auto [clip, count] : breaks) EXPECT_EQ(Effects(clip), count) << "clip " << clip;
    // A cracked block still standing was hit hard enough to sound.
    for (std::size_t i = 0; i < gm->L().posicioneses.size(); ++i) {
        Bloques& b = Block(i);
        if (b.Sprite()->Visible() && b.Sprite()->Sprite() == Look(b).spriteDamage) {
            EXPECT_GT(Effects(Look(b).audioImpacto), 0) << "block " << i;
        }
    }
}

// Surplus enemies of a larger level before it do not count as enemies left.
TEST_F(WorldLevel, ALevelWithFewerEnemiesThanTheLastIsWonWhenItsOwnDie) {
    const content::LoadResult shipped = content::LoadContent(paths::AssetsDir());
    ASSERT_TRUE(shipped);
    const auto& niveles = shipped.content->contenedor.niveles;
    int from = 0;
    for (std::size_t i = 0; i + 1 < niveles.size() && !from; ++i)
        if (niveles[i].posicionesEnemigos.size() > niveles[i + 1].posicionesEnemigos.size())
            from = int(i) + 1;
    ASSERT_GT(from, 0);
    Ready(from);
    gm->SiguienteNivel();
    RunFor(6);
    const std::size_t n = gm->L().posicionesEnemigos.size();
    EXPECT_EQ(gm->enemigos->ChildCount(), int(n));
    // Each of the level's own enemies caught in a blast.
    gm->spawn = 3;
    for (std::size_t i = 0; i < n; ++i) {
        GameObject* blast = E().Create("blast");
        blast->tag = "ExplosionTanque";
        blast->SetPosition(Pools().listEnemigos[i]->Position());
        blast->AddComponent<RigidBody>()->gravityScale = 0;
        auto* c = blast->AddComponent<CircleCollider>();
        c->radius = 0.3f;
        c->isTrigger = true;
    }
    run->Step(3);
    EXPECT_EQ(rec.Of("enemy_died").size(), n);
    EXPECT_EQ(gm->enemigos->ChildCount(), 0);
    ASSERT_TRUE(Until([&] { return gm->Ganado(); }, 3)) << "the level cannot be won";
}

// ---- nothing scheduled for an old attempt acts on the new one ----

TEST_F(WorldLevel, RestartDropsAPendingBlockDeactivation) {
    Ready(1);
    RunTo(7);
    Bloques& b = Block(0);
    GameObject* o = &b.gameObject();
    const Vector3 p = o->Position();
    Shot({p.x - 2, p.y}, {30, 0});
    ASSERT_TRUE(Until([&] { return !b.Sprite()->Visible(); }, 1));
    const double broke = T();
    RunTo(broke + 0.6);
    gm->Reiniciar();  // 0.9 s before the broken block would go
    RunTo(broke + 1.6);
    EXPECT_TRUE(o->ActiveSelf()) << "the old deactivation fired";
    EXPECT_TRUE(b.Sprite()->Visible());
    EXPECT_EQ(b.Sprite()->Sprite(), Look(b).spriteBase);
    RunTo(broke + 5);
    EXPECT_TRUE(o->ActiveSelf());
}

TEST_F(WorldLevel, RestartDropsAPendingKinematicSwitch) {
    OpenSized(1, 1280, 720);
    ASSERT_TRUE(Until([&] { return Pools().listBloques.size() > 0; }, 3));
    const double placed = T();
    RunTo(placed + 1);  // the structure's switch is due at placed + 2
    gm->Reiniciar();
    const double restart = T();
    const auto& recs = gm->L().posicioneses;
    auto allKinematic = [&] {
        for (std::size_t i = 0; i < recs.size(); ++i)
            if (!Block(i).Body()->isKinematic) return false;
        return true;
    };
    while (T() < restart + 2.45) {
        run->Step();
        ASSERT_TRUE(allKinematic()) << "at " << T() - restart << " s after the restart";
    }
    RunTo(restart + 2.55);
    for (std::size_t i = 0; i < recs.size(); ++i)
        EXPECT_EQ(Block(i).Body()->isKinematic, recs[i].isKinematic) << i;
}

TEST_F(WorldLevel, RestartDropsAPiecesDelayedReturn) {
    Ball& b = Ready(1);
    b.tipoDeHabilidad = 3;
    Launch({-2, -1.2f});
    RunFor(0.3);
    TapAbility(b);
    const double thrown = T();
    PoolRing& pieces = Ring(kPoolHabilidad3);
    GameObject* piece = pieces.At(pieces.Count() - 1);
    ASSERT_TRUE(piece->ActiveSelf());
    RunTo(thrown + 1);
    gm->Reiniciar();
    EXPECT_FALSE(piece->ActiveSelf()) << "the reset takes the pieces back";
    RunTo(thrown + 5.9);
    GameObject* head = Ring(kPoolRafagas).At(0);
    RunTo(thrown + 6.2);
    EXPECT_TRUE(BurstsSince(head).empty()) << "the old return still burst";
}

TEST_F(WorldLevel, RestartDropsTheOldLevelsSurplusPass) {
    // A next level with fewer blocks than the one before it.
    const content::LoadResult shipped = content::LoadContent(paths::AssetsDir());
    ASSERT_TRUE(shipped);
    const auto& niveles = shipped.content->contenedor.niveles;
    int from = 0;
    for (std::size_t i = 0; i + 1 < niveles.size() && !from; ++i)
        if (niveles[i].posicioneses.size() > niveles[i + 1].posicioneses.size()) from = int(i) + 1;
    ASSERT_GT(from, 0);
    Ready(from);
    RunTo(7);
    const std::size_t before = gm->L().posicioneses.size();
    gm->SiguienteNivel();
    const double at = T();
    const std::size_t after = gm->L().posicioneses.size();
    ASSERT_LT(after, before);
    RunTo(at + 0.3);
    gm->Reiniciar();  // the next level's surplus pass was due at 0.5 s
    RunTo(at + 0.7);
    for (std::size_t i = after; i < before; ++i)
        EXPECT_TRUE(Pools().listBloques[i]->ActiveSelf()) << "surplus block " << i << " went early";
    RunTo(at + 0.85);  // the restart's own pass
    for (std::size_t i = after; i < before; ++i)
        EXPECT_FALSE(Pools().listBloques[i]->ActiveSelf()) << "surplus block " << i;
    RunTo(at + 6);
    for (std::size_t i = 0; i < after; ++i) EXPECT_TRUE(Pools().listBloques[i]->ActiveSelf()) << i;
}

}  // namespace
}  // namespace tira
