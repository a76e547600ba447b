// The birds' in-flight abilities on the real level scene: the pieces come from the level's
// pools, the sounds from the catalogue, the blasts reach the level's own structure.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "bird/bird_level.h"
#include "bird/explosion_habilidad2.h"
#include "platform/tween/tween.h"
#include "world/bloques.h"
#include "world/enemy.h"

namespace tira {
namespace {

using namespace testutil;

// Indexed by tipoDeHabilidad. Kind 0 has no ability, so its -1 only keeps the other indexes
// aligned and is not looked up.
constexpr int kSonido[6] = {-1, 19, 14, 15, 20, 9};  // each kind's sound

// Tests that go through several cases call TearDown() by hand so that the next Ready() starts from
// a fresh level. googletest calls TearDown() again after the test body, so it has to tolerate
// running twice in a row.
class Habilidades : public BirdLevel {
protected:
    // A bird of `kind` launched and armed, high in the air over open ground.
    Ball& Armed(int kind, int level = 1, double from = 0) {
        // The structure is given `from` seconds to settle while the bird waits. The kind is set
        // before the launch, and the 0.3 s of flight afterwards are what arms the ability:
        // straight after Launch() it is still refused.
        Ball& b = Ready(level);
        RunTo(from);
        b.tipoDeHabilidad = kind;
        Launch({-2, -1.2f});
        RunFor(0.3);
        return b;
    }
    // Reads the body without a null check, so it may be given only objects that carry a RigidBody.
    // XY drops z because the pieces fly at their own depth, which would otherwise count in the
    // distances.
    Vector2 V(const GameObject& g) const { return g.GetComponent<RigidBody>()->velocity; }
    static Vector2 XY(const GameObject& g) { return {g.Position().x, g.Position().y}; }
};

TEST_F(Habilidades, OnlyAnArmedFlyingBirdUsesItsAbilityOnce) {
    {
        SCOPED_TRACE("kind 0 shows no button and does nothing");
        Ball& b = Armed(0);
        EXPECT_FALSE(b.botonHabilidad->gameObject().ActiveSelf());
        const Vector2 v = b.rb->velocity;
        b.Habilidades();
        run->Step();
        EXPECT_GT(b.rb->velocity.x, v.x - 0.1f);
        // Mass tells whether an ability went off: the plain bird weighs 2 and kind 1 doubles that
        // to 4, so 2 means nothing was triggered. The later cases rely on the same sign.
        EXPECT_EQ(b.rb->mass, 2);
        TearDown();
    }
    {
        SCOPED_TRACE("on the slingshot");
        Ball& b = Ready(1);
        b.tipoDeHabilidad = 1;
        // Armed by hand, so the flag cannot be the reason for the refusal; what is left is that
        // the bird has not been launched.
        b.activableHabilidad = true;
        b.Habilidades();
        EXPECT_EQ(b.rb->mass, 2);
        TearDown();
    }
    {
        SCOPED_TRACE("before the flight arms it");
        Ball& b = Ready(1);
        b.tipoDeHabilidad = 1;
        Launch();
        // Called with no frame run since the launch, before the flight has had time to arm the
        // ability.
        b.Habilidades();
        EXPECT_EQ(b.rb->mass, 2);
        TearDown();
    }
    {
        SCOPED_TRACE("kind 1 by a tap, then a second tap");
        Ball& b = Armed(1);
        const Vector2 v = b.rb->velocity;
        Audio().ClearPlayed();
        TapAbility(b);
        EXPECT_EQ(b.rb->mass, 4);
        // The tap needs a frame or two to go through, during which the bird keeps flying, hence
        // the wide tolerance around 1.7 times the earlier speed.
        EXPECT_NEAR(b.rb->velocity.x, v.x * 1.7f, 0.5f);
        EXPECT_FALSE(b.botonHabilidad->gameObject().ActiveSelf());
        EXPECT_FALSE(b.activableHabilidad);
        EXPECT_EQ(Effects(kSonido[1]), 1);
        // The button is already hidden, so the method is called directly; this way the refusal has
        // to come from Habilidades() itself and not from the missing button.
        b.Habilidades();
        EXPECT_EQ(b.rb->mass, 4) << "once per flight";
        EXPECT_EQ(Effects(kSonido[1]), 1);
    }
}

TEST_F(Habilidades, KindTwoDropsAPoolPieceAndThrowsTheBirdLessWhenItIsEnlarged) {
    for (bool enlarged : {false, true}) {
        SCOPED_TRACE(enlarged ? "enlarged by the bar" : "normal");
        Ball& b = Ready(1);
        b.tipoDeHabilidad = 2;
        if (enlarged) {
            // One unit must be there before the bar is switched on and its button tapped. The
            // launch then waits until the bird can be picked up, for 3 s at most.
            Ads::cantidad[1] = 1;
            gm->ActivarDesactivarBotones(true);
            Tap(gm->botonesHabilidades[1]);
            ASSERT_TRUE(Until([&] { return b.isPickable; }, 3));
        }
        // The throw is divided by the bird's mass. A normal bird leaves at 20 / 2 = 10 across and
        // -25 / 2 = -12.5 down, an enlarged one at 20 / 7 = 2.86 and -25 / 7 = -3.57.
        const float m = enlarged ? 7 : 2;
        ASSERT_EQ(b.rb->mass, m);
        Launch({-2, -1.2f});
        RunFor(0.3);
        EXPECT_EQ(b.particulaHabilidad2->gameObject().ActiveSelf(), enlarged);
        PoolRing& pieces = Ring(kPoolHabilidad2);
        // The front piece must be noted before the tap, because serving moves pieces to the back
        // of the ring. Served() counts from this one.
        GameObject* piece = pieces.At(0);
        const Vector2 at = At(b);
        Audio().ClearPlayed();
        TapAbility(b);
        ASSERT_EQ(Served(pieces, piece), 1);
        EXPECT_TRUE(piece->ActiveSelf());
        EXPECT_EQ(piece->LocalScale(), Vector3(0.8f, 0.8f, 1)) << "reset before it flies";
        EXPECT_NEAR(piece->Position().z, 1, 1e-6f);
        // Where the bird was when the press went through, a frame or two before.
        EXPECT_LT((XY(*piece) - (at + Vector2{-1, -1})).Magnitude(), 0.7f);
        const float pm = piece->GetComponent<RigidBody>()->mass;
        EXPECT_NEAR(V(*piece).x, -5 / pm, 0.1f);
        // Gravity has already pulled for a frame or so and can only make the fall faster, so the
        // vertical speed is bounded from above alone. The same goes for the bird below.
        EXPECT_LT(V(*piece).y, -15 / pm + 0.5f);
        // The narrow tolerance shows that the flight speed is replaced: if the throw were added to
        // it, the result would be far from 20 / m.
        EXPECT_NEAR(b.rb->velocity.x, 20 / m, 1e-3f);
        EXPECT_LT(b.rb->velocity.y, -25 / m + 0.2f);
        EXPECT_EQ(Effects(kSonido[2]), 1);
        TearDown();
    }
}

TEST_F(Habilidades, KindThreeEndsTheBirdFiresThreePoolPiecesAndSendsTheViewHome) {
    Ball& b = Armed(3);
    PoolRing& pieces = Ring(kPoolHabilidad3);
    GameObject* head = pieces.At(0);
    Audio().ClearPlayed();
    TapAbility(b);
    const Vector2 at = At(b);  // it stopped dead there
    EXPECT_FALSE(b.OnField());
    EXPECT_FALSE(b.Circle()->enabled);
    EXPECT_EQ(b.rb->velocity, Vector2());
    EXPECT_EQ(b.gameObject().tag, "Untagged");
    EXPECT_EQ(Effects(kSonido[3]), 1);
    ASSERT_EQ(Served(pieces, head), 3);
    // The pieces start level with the bird, one unit above it and one below, in the order they are
    // served.
    const float dy[3] = {0, 1, -1};
    for (int k = 0; k < 3; ++k) {
        // The pieces just served are the last three of the ring, oldest first. With 10 in the ring
        // they would be At(7), At(8) and At(9).
        GameObject* p = pieces.At(pieces.Count() - 3 + std::size_t(k));
        SCOPED_TRACE(k);
        EXPECT_TRUE(p->ActiveSelf());
        EXPECT_LT((XY(*p) - (at + Vector2{0, dy[k]})).Magnitude(), 0.3f);
        const float pm = p->GetComponent<RigidBody>()->mass;
        EXPECT_NEAR(V(*p).x, 30 / pm, 0.2f);
    }
    const float home = gm->L().camaraInicial.x;
    RunFor(1.0);
    // By now a second has passed, and the 0.3 units of slack allow for the end of the glide.
    EXPECT_NEAR(Cam()->gameObject().Position().x, home, 0.3f);
}

TEST_F(Habilidades, KindFourSpinsAFullTurnThrowingEightPoolPiecesAlongLookFour) {
    Ball& b = Armed(4);
    // Starts the turn from a known angle, so that the rotation read half a second later measures
    // the spin alone and not how the bird was tilted in flight.
    b.gameObject().SetRotation(0.0f);
    PoolRing& pieces = Ring(kPoolHabilidad4);
    GameObject* head = pieces.At(0);
    Audio().ClearPlayed();
    TapAbility(b);
    const Vector2 at = At(b);  // it hangs there
    EXPECT_EQ(b.rb->gravityScale, 0);
    EXPECT_FALSE(b.Circle()->enabled);
    EXPECT_EQ(Effects(kSonido[4]), 1);
    ASSERT_EQ(Served(pieces, head), 8);
    const Personajes& look = Cat().personajes[4];
    for (int k = 0; k < 8; ++k) {
        GameObject* p = pieces.At(pieces.Count() - 8 + std::size_t(k));
        SCOPED_TRACE(k);
        // One entry gives both the starting offset and the direction. It is not normalised, so a
        // longer offset also means a faster piece: (1, 0) with mass 1 leaves at 30 along x, (2, 0)
        // at 60.
        const Vector3 P = look.posiciones[std::size_t(k)];
        EXPECT_TRUE(p->ActiveSelf());
        EXPECT_LT((XY(*p) - (at + Vector2{P.x, P.y})).Magnitude(), 0.3f);
        const float pm = p->GetComponent<RigidBody>()->mass;
        const Vector2 v = Vector2{P.x, P.y} * (30 / pm);
        EXPECT_LT((V(*p) - v).Magnitude(), 0.1f * v.Magnitude() + 0.2f);
    }
    const Vector3 hangs = b.gameObject().Position();
    RunFor(0.5);
    EXPECT_LT(Vector3::Distance(b.gameObject().Position(), hangs), 1e-3f) << "it hangs in the air";
    EXPECT_GT(b.gameObject().LocalRotation(), 90);
    EXPECT_TRUE(b.OnField());
    // Together with the half second above this makes 1.05 s, just past the end of the turn, when
    // the bird is taken off.
    RunFor(0.55);
    EXPECT_FALSE(b.OnField());
}

// The level's first enemy with wood or stone close enough for a blast over it and another
// enemy well away from it, so the blast cannot win the level.
struct BlastSite {
    // Counted from 1, as LevelManager::nivel is, so 0 can mean that no site was found. The enemy
    // index counts from 0.
    int level = 0;
    std::size_t enemy = 0;
};
// Walks the shipped levels in order and stops at the first match. If the content does not load or
// no enemy qualifies, the result keeps level 0, which the caller has to test for.
BlastSite FindBlastSite() {
    BlastSite site;
    const content::LoadResult shipped = content::LoadContent(paths::AssetsDir());
    if (!shipped) return site;
    const auto& c = *shipped.content;
    const auto& niveles = c.contenedor.niveles;
    for (std::size_t i = 0; i < niveles.size() && !site.level; ++i) {
        const NivelesSo& l = niveles[i];
        // Levels with tanks or relief are passed over, which leaves sites made of blocks and
        // enemies alone.
        if (!l.posicionesTanques.empty() || !l.prefapRelieve.empty()) continue;
        for (std::size_t e = 0; e < l.posicionesEnemigos.size() && !site.level; ++e) {
            const Vector3 p = l.posicionesEnemigos[e].posicionesEnemigos;
            bool near = false, farEnemy = false;
            for (const auto& b : l.posicioneses)
                near = near || Vector3::Distance(b.posicionesObjectos, p) < 2.5f;
            // The enemy is compared with itself too, but at distance 0 it can never count as the
            // far one.
            for (const auto& o : l.posicionesEnemigos)
                farEnemy = farEnemy || Vector3::Distance(o.posicionesEnemigos, p) > 9;
            if (near && farEnemy) site = {int(i) + 1, e};
        }
    }
    return site;
}

TEST_F(Habilidades, KindFiveBlastBreaksTheStructureInReachAndKillsItsEnemy) {
    const BlastSite site = FindBlastSite();
    ASSERT_GT(site.level, 0) << "no shipped level with an enemy sheltered by blocks";
    Ball& b = Armed(5, site.level, 7);  // launched once the structure has settled
    const NivelesSo& l = gm->L();
    ObjectPool& pool = Pools();
    // The pools list enemies and blocks in the order of the level data, so an index found in the
    // content also picks the live object. The block loop below depends on this as well.
    GameObject* target = pool.listEnemigos[site.enemy];
    const Vector2 centre = XY(*target) + Vector2{0, 2.2f};
    // Over the structure, at rest; the blast starts there at once.
    b.rb->Sleep();
    // Without gravity the bird stays at the chosen centre during the frames the tap takes, so the
    // distances measured later from `centre` are those of the blast.
    b.rb->gravityScale = 0;
    Place(b, centre);
    Audio().ClearPlayed();
    const int score = gm->score;
    TapAbility(b);
    EXPECT_EQ(b.gameObject().tag, "ExplosionTanque");
    EXPECT_TRUE(b.Circle()->isTrigger);
    EXPECT_EQ(Effects(kSonido[5]), 1);
    RunFor(0.95);
    EXPECT_TRUE(b.OnField());
    EXPECT_GT(b.gameObject().LocalScale().x, 3.5f);
    // What the grown area covers broke; the enemy under it died.
    const float reach = 4 * b.Circle()->radius * 0.95f;
    int broken = 0;
    std::map<int, int> breakSounds;  // effect clip -> blocks broken that play it
    for (std::size_t i = 0; i < l.posicioneses.size(); ++i) {
        auto* blk = pool.listBloques[i]->GetComponent<Bloques>();
        const float d = (XY(*pool.listBloques[i]) - centre).Magnitude();
        const bool immune =
            Cat().contenedorTipoBloques[std::size_t(blk->tipoDeSprite)].desactivarExplosiones;
        // Only blocks a full unit inside the reach are required to break. Those near the edge may
        // go either way, and immune kinds are left out.
        if (d < reach - 1 && !immune) {
            EXPECT_FALSE(blk->Sprite()->Visible()) << "block " << i << " at " << d;
        }
        // A broken block stays in the list with its sprite hidden, so whatever broke is counted
        // here, also outside the reach. Clips are grouped because several kinds of block may share
        // one.
        if (!blk->Sprite()->Visible()) {
            ++broken;
            ++breakSounds
                [Cat().contenedorTipoBloques[std::size_t(blk->tipoDeSprite)].audioexplosion];
        }
    }
    // Each break sounds, but no more than three of one sound at once.
    for (auto [clip, count] : breakSounds) {
        EXPECT_LE(Effects(clip), count) << "clip " << clip;
        // Five broken blocks with the same clip may give 3 to 5 sounds, while two must give
        // exactly 2.
        EXPECT_GE(Effects(clip), std::min(count, 3)) << "clip " << clip;
    }
    auto* enemy = target->GetComponent<Enemy>();
    EXPECT_FALSE(enemy->Sprite()->Visible());
    EXPECT_EQ(target->Parent(), nullptr) << "it left the enemies' container";
    ASSERT_GT(broken, 0);
    int deaths = 0;
    for (GameObject* e : pool.listEnemigos)
        deaths += e->GetComponent<Enemy>()->Sprite()->Visible() ? 0 : 1;
    EXPECT_EQ(Effects(2), deaths) << "one death sound per enemy";
    // Each block scores 100; the enemies by the birds still to come (spawn 3: 47000 up).
    const int enemyPoints = gm->score - score - 100 * broken;
    const int n = gm->EnemigosIniciales();
    // Integer division, as an example for 3 enemies: one death is worth between 47000 / 3 + 5000 =
    // 20666 and 49999 / 3 + 5000 = 21666.
    EXPECT_GE(enemyPoints, deaths * (47000 / n + 5000));
    EXPECT_LE(enemyPoints, deaths * (49999 / n + 5000));
    // The far enemy demanded by FindBlastSite() is still alive, so the level goes on and no
    // winning bonus can blur the score.
    EXPECT_GT(gm->enemigos->ChildCount(), 0);
    RunFor(0.1);
    EXPECT_FALSE(b.OnField()) << "taken off by the delayed call";
    EXPECT_FALSE(b.Circle()->enabled);
}

TEST_F(Habilidades, LandedBirdsOfKindsOneToFourCannotUseTheirButtonButFiveExplodes) {
    for (int kind = 1; kind <= 5; ++kind) {
        SCOPED_TRACE(kind);
        Ball& b = Armed(kind);
        RunFor(0.4);  // past the last flight pose
        // The ground top is at -7, so the bird is set down at -6 and has the next second to come
        // to rest.
        Place(b, {0, -7 + 0.5f + 0.5f});
        RunFor(1);
        // Read after the landing, so that the later comparison shows the effect of the tap alone.
        const float mass = b.rb->mass;
        Audio().ClearPlayed();
        TapAbility(b);
        if (kind == 5) {
            EXPECT_EQ(b.gameObject().tag, "ExplosionTanque") << "it explodes where it lies";
            EXPECT_EQ(Effects(kSonido[5]), 1);
        } else {
            EXPECT_TRUE(b.OnField());
            EXPECT_EQ(b.rb->mass, mass);
            EXPECT_TRUE(b.botonHabilidad->gameObject().ActiveSelf());
            EXPECT_TRUE(b.activableHabilidad) << "still armed, but the button is locked";
            EXPECT_EQ(Effects(kSonido[kind]), 0);
        }
        TearDown();
    }
}

// A bird that splits, bursts or blows up ends its smoke stream there; the smoke in the air
// fades within its lifetime, with no further launch.
TEST_F(Habilidades, TheSmokeStreamEndsWithTheBirdThatSplitsBurstsOrExplodes) {
    for (int kind : {3, 4, 5}) {
        SCOPED_TRACE(kind);
        Ball& b = Armed(kind);
        ParticleEmitter& humo = *b.particulasRastreo;
        // Without smoke at this point the later test for a stopped stream would pass for the wrong
        // reason.
        ASSERT_TRUE(humo.IsPlaying());
        TapAbility(b);
        RunFor(0.05);
        EXPECT_FALSE(humo.IsPlaying());
        // A particle born just before the stream stopped lives no longer than lifetime.max, so
        // after that time the count must be zero.
        RunFor(humo.lifetime.max + 0.05);
        EXPECT_EQ(humo.ParticleCount(), 0) << "nothing hangs in the air";
        TearDown();
    }
}

TEST_F(Habilidades, ButtonSitsUnderTheRightThumbOnAPhone) {
    Ball& b = Ready(1, 2340, 1080);
    b.tipoDeHabilidad = 1;
    Launch({-2, -1.2f});
    RunFor(0.3);
    Vector2 c[4];
    // Corner 0 is the bottom left and corner 2 the top right, in pixels from the bottom of the
    // screen. The limits come to x above 1755 and y below 378.
    b.botonHabilidad->gameObject().GetComponent<RectTransform>()->ScreenCorners(c);
    // Bottom-right corner, away from the slingshot, at least 9 mm on a 400 ppi phone.
    EXPECT_GT(c[0].x, 2340 * 0.75f);
    EXPECT_LT(c[2].y, 1080 * 0.35f);
    EXPECT_GE(c[2].x - c[0].x, 140);
    const Vector2 mid = (c[0] + c[2]) * 0.5f;
    run->FingerDownAt(0, 3, mid);
    run->FingerUpAt(1, 3, mid);
    run->Step(2);
    // The finger went down in the middle of the button, and the doubled mass of kind 1 shows that
    // the touch reached it.
    EXPECT_EQ(b.rb->mass, 4);
}

// ---- the piece of ability 2, as the pool hands it out ----

TEST_F(Habilidades, PieceTwoBurstsOnContactAndGoesWhenItsLifeIsOverEitherWay) {
    struct Case {
        const char* name;
        float height;  // above the ground top
        bool bursts;
    };
    // From 1000 units up the piece cannot reach the ground within its life; from 1.2 it touches
    // down almost at once.
    for (Case c : {Case{"falls in the void", 1000, false}, Case{"lands at once", 1.2f, true}}) {
        SCOPED_TRACE(c.name);
        Ready(1);
        PoolRing& pieces = Ring(kPoolHabilidad2);
        GameObject* p = pieces.At(0);
        Audio().ClearPlayed();
        // Served straight from the pool without a bird, with the same push (-5, -15) that ability
        // 2 gives.
        gm->SpawnHabilidad2({0, -7 + c.height, 1}, Quaternion::Identity(), {-5, -15});
        const double t0 = T();
        ASSERT_EQ(Served(pieces, p), 1);
        EXPECT_EQ(p->LocalScale(), Vector3(0.8f, 0.8f, 1));
        auto* e = p->GetComponent<ExplosionHabilidad2>();
        EXPECT_EQ(p->GetComponent<SpriteDisplay>()->Sprite(), e->explosion->spriteDefault);
        RunTo(t0 + 1.1);
        EXPECT_TRUE(p->ActiveSelf());
        auto* circle = p->GetComponent<CircleCollider>();
        EXPECT_EQ(circle->isTrigger, c.bursts);
        // After the burst the body is kinematic and its circle a trigger, so the growing area
        // overlaps its surroundings without pushing them or being pushed.
        EXPECT_EQ(p->GetComponent<RigidBody>()->isKinematic, c.bursts);
        EXPECT_EQ(p->LocalScale().x > 0.8f, c.bursts);
        EXPECT_EQ(Effects(9), c.bursts ? 1 : 0);
        // The piece is still there at 1.1 s and gone by 1.25 s in both cases, so a burst neither
        // shortens nor extends its life.
        RunTo(t0 + 1.25);
        EXPECT_FALSE(p->ActiveSelf());
        TearDown();
    }
}

}  // namespace
}  // namespace tira
