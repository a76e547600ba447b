/*
 * Checks the physics system through the same components a game uses: which pairs report events and
 * with what speed, how bodies and transforms follow each other, stepping, scenes, pointer picking,
 * bad values and debug shapes. The fixture ties an engine, a physics system and a runner together
 * at one step per frame, so 50 frames are one second. Its builders give each object a recorder,
 * which appends the events it hears to a global list in order of delivery. Tests count or inspect
 * that list, or ask the world which collider lies at a point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/runner.h"
#include "platform/physics/physics.h"

using namespace tira;

namespace {

// One event as heard by one side. A pair that touches gives two of these, one from each object's
// point of view.
struct Hit {
    std::string self, other;
    bool trigger = false;
    float sqrSpeed = 0;
    uint64_t step = 0;
};
// Shared by all recorders; loops that run several cases in one test must empty it themselves
// between cases.
std::vector<Hit> g_hits;

// Records every event its object gets.
class Recorder : public Behaviour<Recorder> {
public:
    void OnContactStart(const Contact& c) override {
        // Checked on every contact in every test: the first collider is the listener's own and the
        // other object is the owner of the other collider.
        EXPECT_EQ(&c.collider->gameObject(), &gameObject());
        EXPECT_EQ(c.other, &c.otherCollider->gameObject());
        // The squared speed is kept as it is, without a root, so that it can be compared exactly.
        g_hits.push_back(
            {gameObject().name, c.other->name, false, c.relativeVelocity.SqrMagnitude(), Steps()});
    }
    void OnTriggerEnter(Collider& other) override {
        g_hits.push_back({gameObject().name, other.gameObject().name, true, 0, Steps()});
    }
    // The step number at delivery, from which a test can work out what state the world was in.
    static uint64_t Steps() { return Engine::Current().GetSystem<PhysicsSystem>()->StepCount(); }
};

// Counts one direction and one kind, so a test can tell a missing side or a trigger reported as a
// contact from the right event.
int Count(const std::string& self, const std::string& other, bool trigger) {
    int n = 0;
    for (auto& h : g_hits)
        if (h.self == self && h.other == other && h.trigger == trigger) ++n;
    return n;
}

// 'D'ynamic, 'K'inematic, 'S'tatic body, or 'N'o body (a static collider).
RigidBody* AddBody(GameObject* o, char kind) {
    if (kind == 'N') return nullptr;
    auto* rb = o->AddComponent<RigidBody>();
    rb->bodyType = kind == 'S' ? BodyType::Static : BodyType::Dynamic;
    // A kinematic body is a dynamic one with this flag set, not a body type of its own.
    rb->isKinematic = kind == 'K';
    return rb;
}

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { g_hits.clear(); }

    // Puts together an object with the collider type asked for. The recorder comes last here, so a
    // handler a test adds afterwards stands behind it on the same object.
    template <class C>
    C* Thing(const char* name, Vector2 pos, char kind, bool trigger) {
        GameObject* o = engine.Create(name);
        o->SetPosition(pos);
        AddBody(o, kind);
        auto* c = o->AddComponent<C>();
        c->isTrigger = trigger;
        o->AddComponent<Recorder>();
        return c;
    }
    GameObject* Box(const char* name, Vector2 pos, char kind, bool trigger = false,
                    Vector2 size = {1, 1}) {
        auto* c = Thing<BoxCollider>(name, pos, kind, trigger);
        // The shape is set after the collider is added but before any step, so the first step
        // already sees this size.
        c->size = size;
        return &c->gameObject();
    }
    GameObject* Ball(const char* name, Vector2 pos, char kind, float radius = 0.5f,
                     bool trigger = false) {
        auto* c = Thing<CircleCollider>(name, pos, kind, trigger);
        c->radius = radius;
        return &c->gameObject();
    }
    void NoGravity() { physics.SetGravity({0, 0}); }

    Engine engine;
    // Made on the engine, after which handlers find it through GetSystem. It must stand below the
    // engine it refers to.
    PhysicsSystem physics{engine};
    HeadlessRunner runner{engine, 1.0f / 50.0f};  // one step per frame
};

// ---- contacts ----

TEST_F(PhysicsTest, RelativeSpeedOfAMovingBodyMeetingARestingOneIsItsSpeed) {
    // The limit is 1.5 squared, 2.25: 1.5 must not pass it and 1.5001 must, whatever kind of thing
    // is at rest.
    struct Row {
        float speed;
        char resting;
        bool above225;
    };
    const Row rows[] = {{1.5f, 'D', false},   {1.5001f, 'D', true}, {1.5f, 'K', false},
                        {1.5001f, 'S', true}, {1.5f, 'N', false},   {9.0f, 'N', true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.speed << " against " << row.resting);
        g_hits.clear();
        engine.AddScene("s", [](Engine&) {});
        engine.LoadSceneNow(0);
        // Needed after each load, because a new scene brings back the default gravity.
        NoGravity();
        GameObject* mover = Ball("mover", {0, 0}, 'D');
        mover->GetComponent<RigidBody>()->velocity = {row.speed, 0};
        Box("rest", {2, 0}, row.resting);
        // The ball's edge starts at 0.5 and the box's side is at 1.5. One unit of gap at 1.5 per
        // second takes about 0.67 s, well inside the limit of 3.
        runner.RunUntil([] { return !g_hits.empty(); }, 3);
        ASSERT_EQ(Count("mover", "rest", false), 1);
        ASSERT_EQ(Count("rest", "mover", false), 1);
        for (auto& h : g_hits) {
            // Exact equality on purpose: code that compares the speed with a limit must get the
            // same answer the body's velocity would give.
            EXPECT_EQ(h.sqrSpeed, row.speed * row.speed);
            EXPECT_EQ(h.sqrSpeed > 2.25f, row.above225);
        }
        engine.Destroy(engine.Find("mover"));
        engine.Destroy(engine.Find("rest"));
        // The objects go at the end of this step, so the next row starts without them.
        runner.Step();
    }
}

TEST_F(PhysicsTest, ContactCarriesTheSpeedBeforeTheSolverStoppedIt) {
    // A box dropped 4.5 m meets the ground at sqrt(2 g h), about 9.4.
    GameObject* ground = engine.Create("ground");
    // The middle point lies right under the box, which therefore touches both segments.
    ground->AddComponent<EdgeCollider>()->points = {{-10, 0}, {0, 0}, {10, 0}};
    ground->AddComponent<Recorder>();
    Box("box", {0, 5.0f}, 'D');
    runner.RunUntil([] { return !g_hits.empty(); }, 3);
    ASSERT_EQ(Count("box", "ground", false), 1);
    // The bottom starts at 5 minus 0.5, so it falls 4.5. Gravity adds about 0.196 of speed in one
    // step, so the allowance is a little more than one step's worth.
    EXPECT_NEAR(std::sqrt(g_hits[0].sqrSpeed), std::sqrt(2 * 9.81f * 4.5f), 0.25f);
    // The two-segment ground reports once, though the box rests across both segments.
    runner.RunFor(2);
    EXPECT_EQ(Count("box", "ground", false), 1);
    EXPECT_EQ(Count("ground", "box", false), 1);
    EXPECT_NEAR(engine.Find("box")->Position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, WhichPairsReportEvents) {
    // One row per pair kind; see the table at the top of physics.h.
    struct Row {
        char a;
        bool aTrigger;
        char b;
        bool bTrigger;
        bool events;
    };
    // In this table a pair reports events exactly when at least one side is a dynamic body that is
    // not kinematic; making one side a trigger changes the kind of event but not this rule.
    const Row rows[] = {
        {'D', false, 'D', false, true},  {'D', false, 'K', false, true},
        {'D', false, 'S', false, true},  {'D', false, 'N', false, true},
        {'K', false, 'K', false, false}, {'K', false, 'S', false, false},
        {'K', false, 'N', false, false}, {'S', false, 'N', false, false},
        {'N', false, 'N', false, false}, {'D', true, 'D', false, true},
        {'D', true, 'K', false, true},   {'D', true, 'N', false, true},
        {'K', true, 'D', false, true},   {'K', true, 'K', false, false},
        {'K', true, 'N', false, false},  {'N', true, 'D', false, true},
        {'N', true, 'K', false, false},  {'S', true, 'D', false, true},
        {'N', true, 'D', true, true},    {'K', true, 'K', true, false},
    };
    NoGravity();
    // Pairs stand 10 apart and their boxes are 1 wide, so no box meets one of another row.
    float x = 0;
    for (const Row& r : rows) {
        // The name carries side, kind, trigger mark and position, such as "aDt90" for the tenth
        // row, so each box is unique and the second loop can build the same names again.
        std::string a = std::string("a") + r.a + (r.aTrigger ? "t" : "") + std::to_string(int(x));
        std::string b = std::string("b") + r.b + (r.bTrigger ? "t" : "") + std::to_string(int(x));
        Box(a.c_str(), {x, 0}, r.a, r.aTrigger);
        // Shifted by half a box, so the two overlap from the first step without needing to move.
        Box(b.c_str(), {x + 0.5f, 0.2f}, r.b, r.bTrigger);
        x += 10;
    }
    // Several steps of lasting overlap must still give one event per side, not one per step.
    runner.Step(5);
    x = 0;
    for (const Row& r : rows) {
        std::string a = std::string("a") + r.a + (r.aTrigger ? "t" : "") + std::to_string(int(x));
        std::string b = std::string("b") + r.b + (r.bTrigger ? "t" : "") + std::to_string(int(x));
        SCOPED_TRACE(a + " with " + b);
        bool trigger = r.aTrigger || r.bTrigger;
        EXPECT_EQ(Count(a, b, trigger), r.events ? 1 : 0);
        EXPECT_EQ(Count(b, a, trigger), r.events ? 1 : 0);
        // The other kind of event must not appear at all, in either direction.
        EXPECT_EQ(Count(a, b, !trigger) + Count(b, a, !trigger), 0);
        x += 10;
    }
}

TEST_F(PhysicsTest, GrowingTriggerReportsEachBodyOnceWhenItReachesIt) {
    // A bird's blast (a slept dynamic body) and a tank's blast area (no body) grow from
    // scale 1 to 4 over a second; the targets rest asleep at their edges' distances.
    for (char owner : {'D', 'N'}) {
        SCOPED_TRACE(owner);
        g_hits.clear();
        engine.AddScene("s", [](Engine&) {});
        engine.LoadSceneNow(0);
        NoGravity();
        GameObject* blast = Ball("blast", {0, 0}, owner, 1.0f, true);
        // Only the owner with a body can be put to sleep; the other kind has none and the lookup
        // gives null.
        if (auto* rb = blast->GetComponent<RigidBody>()) rb->Sleep();
        struct Target {
            const char* name;
            Vector2 pos;
            char kind;
            float edge;  // distance from the blast's centre to its nearest side
        };
        // The edge is the distance to the centre less half a box: 2.5 minus 0.5 is 2.0 for the
        // first. The last lies beyond the largest radius and must stay silent.
        const Target targets[] = {{"near", {2.5f, 0}, 'D', 2.0f},
                                  {"below", {0, -3.3f}, 'D', 2.8f},
                                  {"kinematic", {-3.5f, 0}, 'K', 3.0f},
                                  {"far", {6, 0}, 'D', 5.5f}};
        for (auto& t : targets) Box(t.name, t.pos, t.kind);
        runner.Step(60);  // every target falls asleep
        for (auto& t : targets) {
            if (t.kind != 'D') continue;
            ASSERT_TRUE(engine.Find(t.name)->GetComponent<RigidBody>()->IsSleeping());
        }
        // Whatever was reported while things settled is dropped, so the counts cover the growth
        // alone.
        g_hits.clear();
        uint64_t start = physics.StepCount();
        for (int f = 1; f <= 50; ++f) {
            // The radius is 1, so the scale is also the reach: 1.06 after the first frame and 4
            // after the fiftieth. The sleeping targets do not move, so the growth alone has to be
            // noticed.
            float s = 1 + 3 * f / 50.0f;
            blast->SetLocalScale({s, s, 1});
            runner.Step();
        }
        runner.Step(10);
        for (auto& t : targets) {
            SCOPED_TRACE(t.name);
            // A blast without a body meets the dynamic targets but not the kinematic one, in line
            // with the table of pairs.
            bool reachable = t.edge < 4 && (owner == 'D' || t.kind == 'D');
            ASSERT_EQ(Count("blast", t.name, true), reachable ? 1 : 0);
            ASSERT_EQ(Count(t.name, "blast", true), reachable ? 1 : 0);
            if (!reachable) continue;
            for (auto& h : g_hits) {
                if (h.self != t.name) continue;
                // The scale written before the step that reported it.
                float scaleThen = 1 + 3 * float(h.step - start) / 50.0f;
                // The reported step must be the first that reaches the side. For an edge of 2.0
                // frame 16 gives 1.96 and frame 17 gives 2.02, which is less than one growth step
                // of 0.06 beyond it.
                EXPECT_GE(scaleThen + 1e-3f, t.edge);
                EXPECT_LT(scaleThen, t.edge + 3.0f / 50 + 1e-3f);
            }
        }
    }
}

TEST_F(PhysicsTest, HandlersChangeTheWorldSafelyAndEventsComeInCreationOrder) {
    // A piece that becomes a trigger at its first contact, like a bursting ability piece:
    // a second contact of the same step is not delivered, and next step it enters as a
    // trigger what it touches.
    struct Burst : Behaviour<Burst> {
        int contacts = 0;
        void OnContactStart(const Contact& c) override {
            ++contacts;
            c.collider->isTrigger = true;
            // Sleep comes before the switch because a kinematic body keeps its velocity; in the
            // other state it would drift on.
            gameObject().GetComponent<RigidBody>()->Sleep();
            gameObject().GetComponent<RigidBody>()->isKinematic = true;
        }
    };
    NoGravity();
    // The inner side is at -0.9 and the piece reaches to -1, so it overlaps this box and the one
    // on the right equally and both contacts begin in the same step.
    Box("left", {-1.4f, 0}, 'D');
    Box("right", {1.4f, 0}, 'D');
    GameObject* piece = Ball("piece", {0, 0}, 'D', 1.0f);
    auto* burst = piece->AddComponent<Burst>();
    runner.Step(3);
    // One call although two contacts began: after the first the collider is a trigger, and the
    // second is dropped.
    EXPECT_EQ(burst->contacts, 1);
    // Events of one step come in the creation order of the colliders.
    ASSERT_GE(g_hits.size(), 2u);
    EXPECT_EQ(g_hits[0].self, "left");
    EXPECT_EQ(g_hits[1].self, "piece");
    EXPECT_FALSE(g_hits[0].trigger);
    // The drop holds for both sides, so the right box hears no contact either; it hears the
    // trigger event of a later step.
    EXPECT_EQ(Count("right", "piece", false), 0);
    EXPECT_EQ(Count("left", "piece", true), 1);
    EXPECT_EQ(Count("right", "piece", true), 1);

    // A handler that deactivates the other object: that object hears nothing more.
    struct Hide : Behaviour<Hide> {
        // The one that hides the other was created first, so its event comes first and the other's
        // is still waiting when the object goes out.
        void OnContactStart(const Contact& c) override { c.other->SetActive(false); }
    };
    g_hits.clear();
    GameObject* hider = Ball("hider", {20, 0}, 'D');
    hider->AddComponent<Hide>();
    hider->GetComponent<RigidBody>()->velocity = {5, 0};
    Box("victim", {22, 0}, 'N');
    // The gap is 1 and the speed 5, so they meet after about ten of the thirty steps.
    runner.Step(30);
    EXPECT_EQ(Count("hider", "victim", false), 1);
    EXPECT_EQ(Count("victim", "hider", false), 0);
    // A lookup by name does not find an inactive object.
    EXPECT_FALSE(engine.Find("victim"));
    // The contact took the ball's speed, so it is set again: 3 more units in 30 steps lead past
    // the place where the box stood.
    hider->GetComponent<RigidBody>()->velocity = {5, 0};
    runner.Step(30);
    EXPECT_GT(hider->Position().x, 23.0f);  // the inactive box takes no part any more
}

// ---- bodies ----

TEST_F(PhysicsTest, KinematicKeepsItsVelocityAndSleepZeroesIt) {
    GameObject* o = Box("b", {0, 10}, 'D');
    auto* rb = o->GetComponent<RigidBody>();
    rb->velocity = {3, 1};
    rb->isKinematic = true;
    // One second at (3, 1) from (0, 10) leads to (3, 11).
    runner.Step(50);
    EXPECT_EQ(rb->velocity, Vector2(3, 1));  // neither gravity nor the switch changed it
    EXPECT_NEAR(o->Position().x, 3, 1e-3f);
    EXPECT_NEAR(o->Position().y, 11, 1e-3f);
    rb->Sleep();
    // The zero shows at once, before any step has run.
    EXPECT_EQ(rb->velocity, Vector2());
    runner.Step(10);
    EXPECT_EQ(rb->velocity, Vector2());
    EXPECT_NEAR(o->Position().x, 3, 1e-3f);
    // Dynamic again: gravity takes over from rest.
    rb->isKinematic = false;
    runner.Step(1);
    // The old sideways motion must not return with the switch; one step of gravity gives downward
    // speed and nothing else.
    EXPECT_EQ(rb->velocity.x, 0);
    EXPECT_LT(rb->velocity.y, 0);
    // A slept dynamic body stays where it is until something moves it.
    rb->Sleep();
    float y = o->Position().y;
    runner.Step(20);
    EXPECT_TRUE(rb->IsSleeping());
    // Compared exactly, since a sleeping body is not moved at all, not even by rounding.
    EXPECT_EQ(o->Position().y, y);
}

TEST_F(PhysicsTest, ImpulseChangesVelocityByImpulseOverMass) {
    NoGravity();
    for (float mass : {1.0f, 2.0f, 7.0f}) {
        SCOPED_TRACE(mass);
        GameObject* o = Ball("b", {0, 0}, 'D');
        auto* rb = o->GetComponent<RigidBody>();
        rb->mass = mass;
        rb->velocity = {4, 4};
        // The first step puts the moving body into the world, so what follows acts on a live body
        // and not just on starting values.
        runner.Step();
        // Sleep then impulse, as a split bird does: the old motion is gone.
        rb->Sleep();
        rb->AddImpulse({20, -25});
        // The new velocity can be read right after the call, without a step. With mass 2 it is
        // (10, -12.5).
        EXPECT_EQ(rb->velocity, Vector2(20 / mass, -25 / mass));
        Vector3 before = o->Position();
        runner.Step();
        EXPECT_NEAR(rb->velocity.x, 20 / mass, 1e-5f);
        EXPECT_NEAR(rb->velocity.y, -25 / mass, 1e-5f);
        // One step is 1/50 s, so a mass of 2 moves 0.2 sideways.
        EXPECT_NEAR(o->Position().x - before.x, 20 / mass / 50, 1e-4f);
        engine.Destroy(o);
    }
    // Kinematic and static bodies ignore impulses.
    GameObject* k = Box("k", {5, 0}, 'K');
    k->GetComponent<RigidBody>()->AddImpulse({10, 0});
    EXPECT_EQ(k->GetComponent<RigidBody>()->velocity, Vector2());
}

TEST_F(PhysicsTest, FrozenRotationAndFixedMass) {
    GameObject* ground = engine.Create("ground");
    // A box collider without a body, so it is static ground with its top at 0.5.
    ground->AddComponent<BoxCollider>()->size = {20, 1};
    // A tall box tipped on a corner falls over unless its rotation is frozen.
    for (bool frozen : {false, true}) {
        GameObject* o =
            Box(frozen ? "frozen" : "free", {frozen ? 5.0f : -5.0f, 2}, 'D', false, {0.5f, 2});
        // The box is 0.5 wide and 2 tall, so it tips over beyond about 14 degrees; 20 is enough
        // for the free one to fall.
        o->SetRotation(20);
        o->GetComponent<RigidBody>()->freezeRotation = frozen;
        o->GetComponent<RigidBody>()->mass = 3;  // the mass stays 3 whatever the size
    }
    runner.RunFor(3);
    EXPECT_NEAR(engine.Find("frozen")->Rotation(), 20, 1e-3f);
    float free = engine.Find("free")->Rotation();
    // Taken as the shortest turn from the starting angle, so it does not matter to which side the
    // box fell or how the angle is counted.
    EXPECT_GT(std::fabs(mathf::DeltaAngle(20, free)), 45);
}

TEST_F(PhysicsTest, TransformsAndBodiesFollowEachOther) {
    NoGravity();
    // A body writes its object's transform; a transform write moves the body.
    GameObject* o = Ball("b", {0, 0}, 'D');
    auto* rb = o->GetComponent<RigidBody>();
    rb->velocity = {1, 0};
    // One second at speed 1, so the transform must have followed the body by 1.
    runner.Step(50);
    EXPECT_NEAR(o->Position().x, 1, 1e-3f);
    o->SetPosition({10, 5, 2});
    // The write moves the body but leaves its velocity alone, so it goes on from 10 to 11.
    runner.Step(50);
    EXPECT_NEAR(o->Position().x, 11, 1e-3f);
    EXPECT_NEAR(o->Position().y, 5, 1e-3f);
    EXPECT_EQ(o->Position().z, 2);  // depth is the object's own
    EXPECT_EQ(physics.OverlapPoint({11, 5}), o->GetComponent<Collider>());

    // A collider without a body of its own rides the nearest body above it, at its offset
    // and scale, and changes body when it changes parent.
    GameObject* p1 = Ball("p1", {0, 20}, 'D');
    GameObject* p2 = Ball("p2", {30, 20}, 'K');
    GameObject* child = engine.Create("child", p1);
    child->SetLocalPosition({2, 0, 0});
    // Doubles the circle's radius of 0.5 to 1, and leaves its offset of 2 as it is, since the
    // offset is measured in the parent's space.
    child->SetLocalScale({2, 2, 1});
    auto* cc = child->AddComponent<CircleCollider>();
    cc->radius = 0.5f;
    p1->SetRotation(90);  // the child now sits at (0, 22)
    p1->GetComponent<RigidBody>()->velocity = {0, -1};
    runner.Step(50);
    EXPECT_EQ(cc->attachedRigidbody(), p1->GetComponent<RigidBody>());
    // The parent went down by 1: the child is at (0, 21) with radius 0.5 at scale 2.
    EXPECT_EQ(physics.OverlapPoint({0, 21.9f}), cc);
    // The circle spans 20 to 22 here. The parent's own circle ends at 19.5, so a hit this low can
    // be no other collider.
    EXPECT_EQ(physics.OverlapPoint({0, 20.1f}), cc);
    EXPECT_EQ(physics.OverlapPoint({0, 22.1f}), nullptr);
    child->SetParent(p2, false);  // local (2, 0) under p2 at (30, 20)
    // Asked right after the change of parent, with no step between: queries take pending changes
    // into account.
    EXPECT_EQ(physics.OverlapPoint({32, 20}), cc);
    EXPECT_EQ(cc->attachedRigidbody(), p2->GetComponent<RigidBody>());
    EXPECT_EQ(physics.OverlapPoint({0, 21.9f}), nullptr);

    // An inactive object takes no part, and comes back at rest where it was put.
    o->SetActive(false);
    EXPECT_EQ(physics.OverlapPoint({11, 5}), nullptr);
    runner.Step(10);
    // Moved while out of play, so no body is there to carry the change; it has to be picked up on
    // return.
    o->SetPosition({40, 0, 0});
    o->SetActive(true);
    runner.Step(10);
    // It moved at speed 1 before it went out, and that motion is not resumed.
    EXPECT_EQ(rb->velocity, Vector2());
    EXPECT_EQ(o->Position().x, 40);
}

TEST_F(PhysicsTest, ClonesGetBodiesOfTheirOwn) {
    NoGravity();
    GameObject* tpl = engine.CreateTemplate("piece");
    tpl->AddComponent<RigidBody>();
    tpl->AddComponent<CircleCollider>();
    // A step with only the template in it, so cloning starts from something that has been through
    // a frame and not from a brand-new object.
    runner.Step();
    GameObject* a = engine.Clone(*tpl, Vector3(0, 0, 0), 0);
    GameObject* b = engine.Clone(*tpl, Vector3(5, 0, 0), 0);
    // The impulses point along different axes, so a body shared by the clones would show as
    // movement on the wrong one.
    a->GetComponent<RigidBody>()->AddImpulse({1, 0});
    b->GetComponent<RigidBody>()->AddImpulse({0, 1});
    runner.Step(50);
    EXPECT_NEAR(a->Position().x, 1, 1e-3f);
    EXPECT_NEAR(b->Position().y, 1, 1e-3f);
    // The template has a body component of its own but is not in play, so it stays at the origin.
    EXPECT_EQ(tpl->Position(), Vector3());
}

// Pooled pieces leave play and come back by every way the game has. Out, they take no part;
// back, they are where they were put meanwhile, whatever record the world gives them.
TEST_F(PhysicsTest, PiecesThatLeavePlayAndComeBackTakePartAgain) {
    NoGravity();
    // The ways a piece can go out: its object, its parent, its collider, its collider switched off
    // while the object is already out, or out and back with no step between. The values index the
    // names below, so both lists must keep the same order.
    enum class Way { Object, Parent, Collider, ColliderWhileOut, SameFrame };
    const char* names[] = {"object", "parent", "collider", "collider while out", "same frame"};
    for (char kind : {'D', 'N'}) {
        for (Way way :
             {Way::Object, Way::Parent, Way::Collider, Way::ColliderWhileOut, Way::SameFrame}) {
            SCOPED_TRACE(std::string(1, kind) + " " + names[int(way)]);
            GameObject* holder = engine.Create("holder");
            GameObject* o = engine.Create("piece", holder);
            AddBody(o, kind);
            auto* c = o->AddComponent<BoxCollider>();
            runner.Step();
            // The piece must have been in the world first, otherwise nothing would be taken out of
            // it.
            ASSERT_TRUE(c->IsSimulated());
            switch (way) {
                case Way::Object:
                case Way::ColliderWhileOut:
                case Way::SameFrame:
                    o->SetActive(false);
                    break;
                case Way::Parent:
                    holder->SetActive(false);
                    break;
                case Way::Collider:
                    c->enabled = false;
                    break;
            }
            // In the same-frame case the world has had no step to notice the absence, so there is
            // nothing to check yet.
            if (way != Way::SameFrame) {
                runner.Step(2);
                EXPECT_FALSE(c->IsSimulated());
                EXPECT_EQ(physics.OverlapPoint({0, 0}), nullptr);
            }
            o->SetPosition({3, 1});
            switch (way) {
                case Way::ColliderWhileOut:
                    // Switched off while the object is out: bringing the object back must not
                    // bring the collider back with it, and only enabling it does.
                    c->enabled = false;
                    runner.Step();
                    o->SetActive(true);
                    runner.Step();
                    EXPECT_FALSE(c->IsSimulated()) << "back in play, still disabled";
                    c->enabled = true;
                    break;
                case Way::Object:
                case Way::SameFrame:
                    o->SetActive(true);
                    break;
                case Way::Parent:
                    holder->SetActive(true);
                    break;
                case Way::Collider:
                    c->enabled = true;
                    break;
            }
            runner.Step();
            EXPECT_TRUE(c->IsSimulated());
            EXPECT_EQ(physics.OverlapPoint({3, 1}), c);
            // Nothing may remain at the old place, which a record kept at its former position
            // would show.
            EXPECT_EQ(physics.OverlapPoint({0, 0}), nullptr);
            // Takes the piece along, so the next round finds the origin empty.
            engine.Destroy(holder);
            runner.Step();
        }
    }

    // A static record freed by one piece and taken by another serves each where it is.
    GameObject* a = engine.Create("a");
    auto* ca = a->AddComponent<CircleCollider>();
    runner.Step();
    // With this piece out for a step, its record is free when the next collider is made.
    a->SetActive(false);
    runner.Step();
    GameObject* b = engine.Create("b");
    b->SetPosition({5, 0});
    auto* cb = b->AddComponent<CircleCollider>();
    runner.Step();
    // The first returns in the same frame in which the second moves, so two static changes are
    // handled together and must not be mixed up.
    a->SetActive(true);
    b->SetPosition({5, 3});
    runner.Step();
    EXPECT_EQ(physics.OverlapPoint({0, 0}), ca);
    EXPECT_EQ(physics.OverlapPoint({5, 3}), cb);
    EXPECT_EQ(physics.OverlapPoint({5, 0}), nullptr);
}

// ---- stepping, scenes, gravity ----

TEST_F(PhysicsTest, StepsOnScaledTimeInFixedSteps) {
    // A second runner on the same engine, with frames shorter than a step: most frames then take
    // no step and some take one.
    HeadlessRunner fast(engine, 1.0f / 144.0f);
    fast.RunFor(1.0f);
    // One either way, as the time left over at the end may fall just short of a step.
    EXPECT_NEAR(double(physics.StepCount()), 50, 1);
    // Paused: no steps, nothing moves.
    GameObject* o = Box("b", {0, 10}, 'D');
    engine.time.timeScale = 0;
    uint64_t steps = physics.StepCount();
    fast.RunFor(1.0f);
    EXPECT_EQ(physics.StepCount(), steps);
    EXPECT_EQ(o->Position().y, 10);
    // A very slow frame takes a few steps and owes nothing to the next frames.
    engine.time.timeScale = 1;
    // Two seconds would be 100 steps at this rate; the limit cuts that to a fixed number.
    engine.Frame(2.0f);
    EXPECT_EQ(physics.StepCount(), steps + PhysicsSystem::kMaxStepsPerFrame);
    // One step of time gives one step. Had the cut time been kept, this frame would hit the limit
    // again.
    engine.Frame(1.0f / 50);
    EXPECT_EQ(physics.StepCount(), steps + PhysicsSystem::kMaxStepsPerFrame + 1);
    // A scene may choose another step.
    engine.time.fixedDeltaTime = 1.0f / 100;
    // The count is taken afresh because it runs on through the whole test; just the difference
    // belongs to the new rate.
    steps = physics.StepCount();
    fast.RunFor(1.0f);
    EXPECT_NEAR(double(physics.StepCount() - steps), 100, 1);
}

TEST_F(PhysicsTest, EachSceneGetsAFreshWorldAndItsOwnGravity) {
    EXPECT_EQ(physics.Gravity(), Vector2(0, -9.81f));
    GameObject* keeper = Ball("keeper", {0, 0}, 'D');
    engine.DontDestroyOnLoad(keeper);
    // Without gravity its speed stays constant, so its position tells how many steps it has taken
    // across the scenes.
    keeper->GetComponent<RigidBody>()->gravityScale = 0;
    keeper->GetComponent<RigidBody>()->velocity = {1, 0};
    engine.AddScene("moon", [this](Engine& e) {
        // Set while the scene is being built, after the world got its default, so it holds for
        // this scene.
        physics.SetGravity({0, -1.6f});
        Box("moonbox", {100, 0}, 'D');
        (void)e;
    });
    engine.AddScene("plain", [this](Engine&) { Box("plainbox", {100, 0}, 'D'); });
    runner.Step(5);
    engine.LoadScene("moon");
    runner.Step(50);
    EXPECT_EQ(physics.Gravity(), Vector2(0, -1.6f));
    // Fifty steps are one second of falling, so the speed equals the gravity.
    EXPECT_NEAR(engine.Find("moonbox")->GetComponent<RigidBody>()->velocity.y, -1.6f, 1e-3f);
    engine.LoadScene("plain");
    runner.Step(50);
    // The next scene sets no gravity and must get the default, not the moon's.
    EXPECT_EQ(physics.Gravity(), Vector2(0, -9.81f));
    EXPECT_NEAR(engine.Find("plainbox")->GetComponent<RigidBody>()->velocity.y, -9.81f, 1e-3f);
    // The kept object lives on in every new world with its motion.
    EXPECT_EQ(keeper->GetComponent<RigidBody>()->velocity, Vector2(1, 0));
    // 5, 50 and 50 steps make 105; at speed 1 and 50 steps a second that is 2.1.
    EXPECT_NEAR(keeper->Position().x, 105 / 50.0f, 1e-3f);
    EXPECT_EQ(physics.OverlapPoint({keeper->Position().x, 0}), keeper->GetComponent<Collider>());
}

// ---- pointer, queries, shapes ----

TEST_F(PhysicsTest, PressOnAColliderMakesItsObjectThePointerTarget) {
    struct Grab : Behaviour<Grab> {
        std::vector<std::string> log;
        void OnPointerDown() override { log.push_back("down"); }
        void OnDrag() override { log.push_back("drag"); }
        void OnPointerUp() override { log.push_back("up"); }
    };
    NoGravity();
    // Stands in for a camera: 100 pixels are one unit, so the press at (400, 200) lands at (4, 2),
    // inside the bird.
    physics.screenToWorld = [](Vector2 s) { return Vector2(s.x / 100, s.y / 100); };
    GameObject* bird = Ball("bird", {3, 2}, 'D', 2.0f, true);  // a trigger: still pressable
    auto* grab = bird->AddComponent<Grab>();
    GameObject* front = Ball("front", {6, 2}, 'N', 1.0f);
    // Both circles cover the same point in the plane and differ in depth alone; the smaller z is
    // the one in front.
    front->SetPosition({6, 2, -1});
    GameObject* back = Ball("back", {6, 2}, 'N', 1.0f);
    back->SetPosition({6, 2, 1});
    runner.PressAt(0, {400, 200});
    runner.ReleaseAt(2, {400, 200});
    runner.Step(4);
    // A press in frame 0 lifted in frame 2 gives two drags, both between down and up.
    EXPECT_EQ(grab->log, (std::vector<std::string>{"down", "drag", "drag", "up"}));
    runner.PressAt(0, {600, 200});
    runner.Step();
    EXPECT_EQ(engine.PointerTarget(), front);  // the one nearer the camera
    runner.ReleaseAt(0, {600, 200});
    // Lands at (50, 50), where there is nothing. The target must become empty instead of staying
    // on the last object.
    runner.PressAt(1, {5000, 5000});
    runner.Step(2);
    EXPECT_EQ(engine.PointerTarget(), nullptr);
    EXPECT_GT(physics.Order(), 0);
}

TEST_F(PhysicsTest, APressJustBesideAColliderStillTakesIt) {
    // 720 px tall: the slop is 4% of it, 28.8 px; the bird's edge is at x = 500 px.
    NoGravity();
    // The slop depends on the screen's height, so the size is fixed here to get known pixel
    // limits.
    engine.screen = {1280, 720};
    physics.screenToWorld = [](Vector2 s) { return Vector2(s.x / 100, s.y / 100); };
    GameObject* bird = Ball("bird", {4, 2}, 'D', 1.0f, true);
    struct Row {
        float x;
        bool taken;
    };
    // 20 and 27 pixels beside the edge are within 28.8; 32 is not.
    for (Row row : {Row{520, true}, Row{527, true}, Row{532, false}}) {
        runner.PressAt(0, {row.x, 200});
        runner.Step();
        EXPECT_EQ(engine.PointerTarget() == bird, row.taken) << row.x;
        // The release ends this press, so the next row starts a new one and picks its target
        // afresh.
        runner.ReleaseAt(0, {row.x, 200});
        runner.Step();
    }
    // Without slop even 5 pixels beside the edge is a miss.
    physics.pointerSlop = 0;
    runner.PressAt(0, {505, 200});
    runner.Step();
    EXPECT_EQ(engine.PointerTarget(), nullptr);
}

TEST_F(PhysicsTest, ShapesFollowScaleAndOutlines) {
    NoGravity();
    GameObject* l = engine.Create("L");
    // An L: concave, split into pieces.
    l->AddComponent<PolygonCollider>()->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    GameObject* box = engine.Create("box");
    box->SetPosition({10, 0});
    auto* bc = box->AddComponent<BoxCollider>();
    bc->size = {2, 1};
    // The offset moves the box's centre to 11, so it spans 10 to 12 instead of lying around the
    // object's own position.
    bc->offset = {1, 0};
    struct Row {
        Vector2 p;
        const char* hit;
    };
    auto check = [&](std::initializer_list<Row> rows) {
        for (const Row& r : rows) {
            SCOPED_TRACE(testing::Message() << r.p.x << "," << r.p.y);
            // No collider at the point is written as "-", so hits and misses fit one table of
            // names.
            Collider* c = physics.OverlapPoint(r.p);
            EXPECT_EQ(c ? c->gameObject().name : std::string("-"), r.hit);
        }
    };
    // The third point lies in the notch of the L; a shape that filled in the hollow would report a
    // hit there.
    check({{{0.5f, 1.5f}, "L"},
           {{1.5f, 0.5f}, "L"},
           {{1.5f, 1.5f}, "-"},
           {{10.1f, 0.4f}, "box"},
           {{11.9f, 0}, "box"},
           {{9.9f, 0}, "-"}});
    // The centre moves to 12 and the width becomes 4, so the box now spans 10 to 14.
    box->SetLocalScale({2, 1, 1});  // offset and size both double
    bc->enabled = true;
    check({{{13.9f, 0}, "box"}, {{11.9f, 0}, "box"}, {{14.1f, 0}, "-"}});
    // Seen by the very next query, with no step needed.
    bc->enabled = false;
    check({{{12, 0}, "-"}});
}

TEST_F(PhysicsTest, BadValuesAreReportedAndNothingBreaks) {
    // Gathers what is logged while it lives, so the messages can be checked at the end.
    log::Capture logs;
    NoGravity();
    GameObject* o = engine.Create("bad");
    auto* rb = o->AddComponent<RigidBody>();
    auto* two = o->AddComponent<PolygonCollider>();
    two->points = {{0, 0}, {1, 0}};
    auto* bow = o->AddComponent<PolygonCollider>();
    bow->points = {{0, 0}, {3, 3}, {3, 0}, {0, 1}};  // crosses itself
    auto* nan = o->AddComponent<CircleCollider>();
    nan->radius = std::nanf("");
    auto* flat = o->AddComponent<BoxCollider>();
    flat->size = {1, 0};  // no area: takes no part, silently
    auto* edge = o->AddComponent<EdgeCollider>();
    edge->points = {{0, 0}};
    // The shapes are built in this step; the body's values are spoiled after it, to test bad
    // writes to a body that is already in the world.
    runner.Step();
    rb->mass = -1;
    rb->velocity = {std::nanf(""), 0};
    rb->gravityScale = INFINITY;
    runner.Step(5);
    // Bad values are replaced in the component itself, not just in the world: mass and gravity
    // scale go to 1, velocity to zero.
    EXPECT_EQ(rb->mass, 1);
    EXPECT_EQ(rb->velocity, Vector2());
    EXPECT_EQ(rb->gravityScale, 1);
    EXPECT_FALSE(two->IsSimulated());
    EXPECT_FALSE(nan->IsSimulated());
    EXPECT_FALSE(flat->IsSimulated());
    EXPECT_FALSE(edge->IsSimulated());
    // Parts of the expected messages. The flat box has none here, as it is left out without a
    // word.
    for (const char* w :
         {"a polygon needs 3 points", "crosses itself", "radius", "an edge needs 2 points",
          "mass must be positive", "velocity", "gravity scale"})
        EXPECT_TRUE(logs.Contains(w)) << w;
    // A collider scaled to nothing and back.
    GameObject* s = Ball("s", {5, 5}, 'N');
    // A circle scaled to nothing has no shape to simulate. The collider must survive this and come
    // back once it has a size again.
    s->SetLocalScale({0, 0, 1});
    runner.Step();
    EXPECT_FALSE(s->GetComponent<Collider>()->IsSimulated());
    s->SetLocalScale({1, 1, 1});
    runner.Step();
    EXPECT_EQ(physics.OverlapPoint({5, 5}), s->GetComponent<Collider>());
}

TEST_F(PhysicsTest, DebugShapesShowEveryColliderByStateAndTheContacts) {
    GameObject* ground = engine.Create("ground");
    ground->AddComponent<BoxCollider>()->size = {10, 1};
    // Its bottom at 0.5 lies exactly on the ground's top, so it starts at rest and can fall asleep
    // early in the three seconds.
    Box("resting", {0, 1}, 'D');
    Box("kinematic", {20, 0}, 'K');
    Ball("trigger", {30, 0}, 'N', 1.0f, true);
    runner.RunFor(3);  // the resting box falls asleep on the ground
    std::vector<DebugShape> shapes;
    physics.DebugShapes(shapes);
    auto count = [&](DebugShape::Kind k, Color c) {
        int n = 0;
        // Adds the comparison as 0 or 1, so a shape counts only if both its kind and its colour
        // match.
        for (auto& s : shapes) n += s.kind == k && s.color == c;
        return n;
    };
    // A box is drawn as four lines, so four of one colour mean one box in that state; a circle is
    // a single shape.
    EXPECT_EQ(count(DebugShape::Kind::Line, PhysicsSystem::kStaticColor), 4);
    EXPECT_EQ(count(DebugShape::Kind::Line, PhysicsSystem::kSleepingColor), 4);
    EXPECT_EQ(count(DebugShape::Kind::Line, PhysicsSystem::kKinematicColor), 4);
    EXPECT_EQ(count(DebugShape::Kind::Circle, PhysicsSystem::kTriggerColor), 1);
    // A flat box on flat ground touches at two points, and they are still reported while the box
    // sleeps.
    EXPECT_EQ(count(DebugShape::Kind::Point, PhysicsSystem::kContactColor), 2);
    engine.Find("resting")->GetComponent<RigidBody>()->WakeUp();
    runner.Step();
    // Without this the earlier shapes might be counted along with the new ones.
    shapes.clear();
    physics.DebugShapes(shapes);
    EXPECT_EQ(count(DebugShape::Kind::Line, PhysicsSystem::kDynamicColor), 4);
}

TEST_F(PhysicsTest, DestroyingBodiesCollidersAndScenesMidPlayIsSafe) {
    // A body destroyed with a child collider riding it, and a scene loaded from a handler
    // while more events of the same step wait.
    struct Loader : Behaviour<Loader> {
        // Loads the scene right inside the event, in the middle of a step's deliveries, not at the
        // end of the frame.
        void OnContactStart(const Contact&) override { engine().LoadSceneNow(0); }
    };
    engine.AddScene("s", [](Engine&) {});
    GameObject* p = Ball("parent", {0, 5}, 'D');
    // Has no body of its own and rides the parent's, so destroying the parent takes a body away
    // together with a collider of another object.
    engine.Create("rider", p)->AddComponent<BoxCollider>();
    runner.Step(5);
    engine.Destroy(p);
    runner.Step(5);
    NoGravity();
    // Three overlapping pairs meet in the same step, so when the first loader acts, events for
    // objects that are about to vanish are still waiting.
    for (int i = 0; i < 3; ++i) {
        GameObject* a = Ball("a", {float(i) * 10, 0}, 'D');
        a->AddComponent<Loader>();
        Box("b", {float(i) * 10 + 0.5f, 0}, 'D');
    }
    runner.Step(3);
    // The scene is empty and nothing was marked to be kept, so no object may remain.
    EXPECT_EQ(engine.ObjectCount(), 0u);
    // Further steps on the emptied world show that nothing left over from the old one is still
    // being worked on.
    runner.Step(3);
}

}  // namespace
