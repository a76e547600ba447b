#include <gtest/gtest.h>

#include "bird/explosion_habilidad2.h"
#include "bird_world.h"
#include "platform/tween.h"

using namespace tira;
using tira::testing::BirdWorld;

namespace {

// A bird of `kind` launched and armed, mid-air.
Ball& Armed(BirdWorld& w, int kind) {
    w.Settle();
    w.balls[3]->tipoDeHabilidad = kind;
    Ball& b = w.Seat();
    w.Launch();
    w.run->RunFor(0.3f);
    return b;
}

// What a press on the bird's button does, through the UI like a tap.
void Tap(BirdWorld& w, Button* button) {
    Vector2 c[4];
    button->gameObject().GetComponent<RectTransform>()->ScreenCorners(c);
    Vector2 mid = (c[0] + c[2]) * 0.5f;
    w.run->PressAt(0, mid);
    w.run->ReleaseAt(1, mid);
    w.run->Step(2);
}

}  // namespace

TEST(Habilidades, OnlyAnArmedFlyingBirdUsesItsAbilityOnce) {
    {
        SCOPED_TRACE("kind 0 shows no button and does nothing");
        BirdWorld w;
        Ball& b = Armed(w, 0);
        EXPECT_FALSE(b.botonHabilidad->gameObject().ActiveSelf());
        Vector2 v = b.rb->velocity;
        b.Habilidades();
        w.run->Step();
        EXPECT_GT(b.rb->velocity.x, v.x - 0.1f);
        EXPECT_EQ(b.rb->mass, 2);
    }
    {
        SCOPED_TRACE("on the slingshot");
        BirdWorld w;
        w.Settle();
        w.balls[3]->tipoDeHabilidad = 1;
        Ball& b = w.Seat();
        b.activableHabilidad = true;
        b.Habilidades();
        EXPECT_EQ(b.rb->mass, 2);
    }
    {
        SCOPED_TRACE("before the flight arms it");
        BirdWorld w;
        w.Settle();
        w.balls[3]->tipoDeHabilidad = 1;
        Ball& b = w.Seat();
        w.Launch();
        b.Habilidades();
        EXPECT_EQ(b.rb->mass, 2);
    }
    {
        SCOPED_TRACE("kind 1 by a tap, then a second tap");
        BirdWorld w;
        Ball& b = Armed(w, 1);
        Vector2 v = b.rb->velocity;
        Tap(w, b.botonHabilidad);
        EXPECT_EQ(b.rb->mass, 4);
        EXPECT_NEAR(b.rb->velocity.x, v.x * 1.7f, 0.5f);
        EXPECT_FALSE(b.botonHabilidad->gameObject().ActiveSelf());
        EXPECT_FALSE(b.activableHabilidad);
        b.Habilidades();
        EXPECT_EQ(b.rb->mass, 4) << "once per flight";
    }
}

TEST(Habilidades, KindTwoThrowsTheBirdDownRightLessWhenItIsHeavier) {
    for (bool enlarged : {false, true}) {
        SCOPED_TRACE(enlarged ? "enlarged" : "normal");
        BirdWorld w;
        w.Settle();
        w.balls[3]->tipoDeHabilidad = 2;
        Ball& b = w.Seat();
        if (enlarged) {
            // What the bar's ability 2 leaves on the bird.
            b.gameObject().SetLocalScale({0.6f, 0.6f, 1});
            b.rb->mass = 7;
        }
        w.Launch();
        w.run->RunFor(0.3f);
        EXPECT_EQ(b.particulaHabilidad2->gameObject().ActiveSelf(), enlarged);
        b.Habilidades();
        float m = enlarged ? 7 : 2;
        EXPECT_NEAR(b.rb->velocity.x, 20 / m, 1e-4f);
        EXPECT_NEAR(b.rb->velocity.y, -25 / m, 1e-4f);
        w.run->Step();
        EXPECT_NEAR(b.rb->velocity.x, 20 / m, 1e-3f) << "the impulse survives the sleep";
    }
}

TEST(Habilidades, KindThreeEndsTheBirdAndSendsTheViewHome) {
    BirdWorld w;
    Ball& b = Armed(w, 3);
    b.Habilidades();
    EXPECT_FALSE(b.OnField());
    EXPECT_FALSE(b.Circle()->enabled);
    EXPECT_EQ(b.rb->velocity, Vector2());
    EXPECT_EQ(b.gameObject().tag, "Untagged");
    float home = w.camara->StartView().x;
    w.run->RunFor(1.0f);
    EXPECT_NEAR(w.cam->gameObject().Position().x, home, 0.3f);
}

TEST(Habilidades, KindFourSpinsAFullTurnThenEnds) {
    BirdWorld w;
    Ball& b = Armed(w, 4);
    b.gameObject().SetRotation(0.0f);
    b.Habilidades();
    EXPECT_EQ(b.rb->gravityScale, 0);
    EXPECT_FALSE(b.Circle()->enabled);
    Vector3 at = b.gameObject().Position();
    w.run->RunFor(0.5f);
    EXPECT_LT(Vector3::Distance(b.gameObject().Position(), at), 1e-3f) << "it hangs in the air";
    EXPECT_GT(b.gameObject().LocalRotation(), 90);
    EXPECT_TRUE(b.OnField());
    w.run->RunFor(0.55f);
    EXPECT_FALSE(b.OnField());
}

TEST(Habilidades, KindFiveExplodesReachingWhatIsNearEvenAfterLanding) {
    // Blocks in reach and out of reach; kinematic ones too, as blocks may be authored.
    struct Hits : Behaviour<Hits> {
        int n = 0;
        void OnTriggerEnter(Collider& other) override {
            if (other.gameObject().CompareTag("ExplosionTanque")) ++n;
        }
    };
    BirdWorld w;
    Ball& b = Armed(w, 5);
    // Land it gently first: kind 5 still works after a contact.
    b.rb->velocity = {};
    b.gameObject().SetPosition({0, BirdWorld::kGroundTop + 1, 0});
    w.run->RunFor(1);
    ASSERT_TRUE(b.botonHabilidad->Interactable());
    Vector2 lie = b.gameObject().Position();
    auto block = [&](float dx, bool kinematic) {
        GameObject* o = w.engine().Create("Bloque");
        o->SetPosition({lie.x + dx, lie.y + 0.5f, 0});
        auto* rb = o->AddComponent<RigidBody>();
        rb->isKinematic = kinematic;
        rb->gravityScale = 0;
        o->AddComponent<BoxCollider>()->size = {0.5f, 0.5f};
        return o->AddComponent<Hits>();
    };
    Hits* near = block(1.5f, true);
    Hits* nearDynamic = block(-1.5f, false);
    Hits* far = block(6, true);
    w.run->Step();
    Tap(w, b.botonHabilidad);
    EXPECT_EQ(b.gameObject().tag, "ExplosionTanque");
    EXPECT_TRUE(b.Circle()->isTrigger);
    EXPECT_EQ(b.gameObject().Rotation(), 0);
    w.run->RunFor(0.9f);
    EXPECT_GT(b.gameObject().LocalScale().x, 3);
    EXPECT_TRUE(b.OnField());
    EXPECT_EQ(near->n, 1);
    EXPECT_EQ(nearDynamic->n, 1);
    EXPECT_EQ(far->n, 0);
    w.run->RunFor(0.2f);
    EXPECT_FALSE(b.OnField()) << "taken off by the delayed call";
    EXPECT_FALSE(b.Circle()->enabled);
}

TEST(Habilidades, LandedBirdsOfKindsOneToFourCannotUseTheirButton) {
    for (int kind = 1; kind <= 4; ++kind) {
        SCOPED_TRACE(kind);
        BirdWorld w;
        Ball& b = Armed(w, kind);
        b.rb->velocity = {};
        b.gameObject().SetPosition({0, BirdWorld::kGroundTop + 1, 0});
        w.run->RunFor(1);
        float mass = b.rb->mass;
        Tap(w, b.botonHabilidad);
        EXPECT_TRUE(b.OnField());
        EXPECT_EQ(b.rb->mass, mass);
        EXPECT_TRUE(b.botonHabilidad->gameObject().ActiveSelf());
        EXPECT_TRUE(b.activableHabilidad) << "still armed, but the button is locked";
    }
}

TEST(Habilidades, ButtonSitsUnderTheRightThumbOnAPhone) {
    BirdWorld w(2340, 1080);
    Ball& b = Armed(w, 1);
    Vector2 c[4];
    b.botonHabilidad->gameObject().GetComponent<RectTransform>()->ScreenCorners(c);
    // Bottom-right corner, away from the slingshot, at least 9 mm on a 400 ppi phone.
    EXPECT_GT(c[0].x, 2340 * 0.75f);
    EXPECT_LT(c[2].y, 1080 * 0.35f);
    EXPECT_GE(c[2].x - c[0].x, 140);
    Vector2 mid = (c[0] + c[2]) * 0.5f;
    w.run->FingerDownAt(0, 3, mid);
    w.run->FingerUpAt(1, 3, mid);
    w.run->Step(2);
    EXPECT_EQ(b.rb->mass, 4);
}

// ---- the piece of ability 2 ----

namespace {
struct Piece {
    GameObject* o;
    ExplosionHabilidad2* e;
    RigidBody* rb;
};
Piece MakePiece(BirdWorld& w) {
    GameObject* o = w.engine().Create("Habilidad2");
    o->AddComponent<SpriteDisplay>("", Vector2{1, 1});
    auto* rb = o->AddComponent<RigidBody>();
    o->AddComponent<CircleCollider>()->radius = 0.3f;
    auto* e = o->AddComponent<ExplosionHabilidad2>();
    e->explosion = &w.rt->Content().fondos.at("explosionHabilidad2");
    o->SetActive(false);
    return {o, e, rb};
}
// What the pool does with it.
void Spawn(Piece& p, Vector3 at, Vector2 impulse) {
    p.e->ResetearValores();
    p.o->SetActive(true);
    p.o->SetPosition(at);
    p.rb->AddImpulse(impulse);
}
}  // namespace

TEST(ExplosionHabilidad2, GoesWhenItsLifeIsOverBurstOrNot) {
    struct Case {
        const char* name;
        float height;  // above the ground
        bool bursts;
    };
    for (Case c : {Case{"falls in the void", 1000, false}, Case{"lands at once", 1.2f, true}}) {
        SCOPED_TRACE(c.name);
        BirdWorld w;
        w.Settle();
        Piece p = MakePiece(w);
        Spawn(p, {0, BirdWorld::kGroundTop + c.height, 1}, {-5, -15});
        float t0 = w.Now();
        EXPECT_EQ(p.o->LocalScale(), Vector3(0.8f, 0.8f, 1));
        EXPECT_EQ(p.o->GetComponent<SpriteDisplay>()->Sprite(), "abilities/bomba.svg");
        w.run->RunUntil([&] { return w.Now() - t0 >= 1.1f; }, 2);
        EXPECT_TRUE(p.o->ActiveSelf());
        auto* circle = p.o->GetComponent<CircleCollider>();
        EXPECT_EQ(circle->isTrigger, c.bursts);
        EXPECT_EQ(p.rb->isKinematic, c.bursts);
        EXPECT_EQ(p.o->LocalScale().x > 0.8f, c.bursts);
        w.run->RunUntil([&] { return w.Now() - t0 >= 1.25f; }, 2);
        EXPECT_FALSE(p.o->ActiveSelf());
        // Handed out again, it comes back whole and lives its own full time.
        Spawn(p, {0, BirdWorld::kGroundTop + 1000, 1}, {});
        EXPECT_FALSE(circle->isTrigger);
        EXPECT_EQ(circle->radius, 1);
        EXPECT_EQ(p.o->LocalScale(), Vector3(0.8f, 0.8f, 1));
        w.run->RunFor(1.1f);
        EXPECT_TRUE(p.o->ActiveSelf());
    }
}
