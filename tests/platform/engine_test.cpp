/*
 * Runs the engine core without a window and checks it from the outside: handler order, deferred
 * destruction, cloning, transforms, scaled time, sequences, tag lookup, scenes, references, random
 * numbers and input. A test builds objects on the fixture's engine, advances frames through the
 * headless runner, then compares what happened with an expected trace or value. Tracer components
 * append to one global trace shared by the whole program, so the fixture empties it before a test
 * and tests empty it again between phases. Changes that wait for the end of a frame need a step
 * before they can be checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/runner.h"

using namespace tira;

namespace {

// Entries stand in the order the handlers ran, across all traced objects, which is what lets a
// plain vector comparison check order and absence at once.
std::vector<std::string> g_trace;

// Writes "id:handler" for each handler that runs. The id is read at the moment of the call, so
// changing it, as a test does with a clone, renames later entries but not those already written.
class Tracer : public Behaviour<Tracer> {
public:
    std::string id;
    explicit Tracer(std::string i = "") : id(std::move(i)) {}
    void OnCreate() override { g_trace.push_back(id + ":create"); }
    void OnEnable() override { g_trace.push_back(id + ":enable"); }
    void Start() override { g_trace.push_back(id + ":start"); }
    void Update() override { g_trace.push_back(id + ":update"); }
    void LateUpdate() override { g_trace.push_back(id + ":late"); }
    void OnDisable() override { g_trace.push_back(id + ":disable"); }
    void OnDestroy() override { g_trace.push_back(id + ":destroy"); }
};

// Googletest builds a new fixture for each test, so every test starts with a new engine. The
// runner takes a reference to the engine, so the engine must stay declared above it: members are
// built top down and destroyed bottom up.
class EngineTest : public ::testing::Test {
protected:
    // The trace is a global and outlives the fixture, so entries of an earlier test would
    // otherwise still be in it.
    void SetUp() override { g_trace.clear(); }
    Engine engine;
    HeadlessRunner runner{engine};
};

TEST_F(EngineTest, HandlersRunInTheirOrderAndNotWhenInactive) {
    GameObject* a = engine.Create("a");
    a->AddComponent<Tracer>("a");
    GameObject* child = engine.Create("c", a);
    child->AddComponent<Tracer>("c");
    // Creation and enabling happen inside AddComponent, before any frame has run. Start is not in
    // the list yet: it waits for the first step.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"a:create", "a:enable", "c:create", "c:enable"}));
    g_trace.clear();
    runner.Step();
    // One kind of handler goes through both objects before the next kind begins, so the child has
    // had its Start before the parent gets its first Update.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"a:start", "c:start", "a:update", "c:update",
                                                 "a:late", "c:late"}));
    g_trace.clear();
    a->SetActive(false);
    // Switching the parent off disables the child's component too, although the child's own flag
    // was not touched.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"a:disable", "c:disable"}));
    g_trace.clear();
    runner.Step(3);
    EXPECT_TRUE(g_trace.empty());
    // An object created inactive is created only when first activated.
    GameObject* late = engine.Create("l");
    // The object must be inactive before the component is added, otherwise AddComponent would run
    // OnCreate and OnEnable at once.
    late->SetActive(false);
    late->AddComponent<Tracer>("l");
    EXPECT_TRUE(g_trace.empty());
    late->SetActive(true);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"l:create", "l:enable"}));
}

// The update list visits in creation order, whatever order objects come and go in, and
// stays as short as the components that have work.
TEST_F(EngineTest, UpdateListKeepsCreationOrderAndOnlyComponentsWithWork) {
    // Overrides no handler, so it has no work to be listed for. Fifty of these would show up in
    // the count if idle components stayed in the list.
    struct Resting : Behaviour<Resting> {};
    // Does its work for a few frames, then rests until woken.
    struct Burst : Behaviour<Burst> {
        int left = 0;
        int calls = 0;
        void Update() override {
            ++calls;
            // With left at 2 the first call brings it to 1 and the second to 0, where the
            // component takes itself off the list from inside its own update.
            if (--left <= 0) SetUpdating(false);
        }
        void Wake(int frames) {
            left = frames;
            SetUpdating(true);
        }
    };
    // Switches other objects when it runs: one behind it in the walk, one ahead of it.
    struct Switcher : Behaviour<Switcher> {
        GameObject* behind = nullptr;
        GameObject* ahead = nullptr;
        bool on = false;
        void Update() override {
            g_trace.push_back("s:update");
            // The switch is one-shot: on is cleared below, so later frames only trace the update.
            if (!on) return;
            behind->SetActive(true);
            ahead->SetActive(true);
            on = false;
        }
    };
    GameObject* a = engine.Create("a");
    a->AddComponent<Tracer>("a");
    // These sit between a and the switcher in creation order, so dropping them must not disturb
    // the order of those around them.
    for (int i = 0; i < 50; ++i) engine.Create("rest")->AddComponent<Resting>();
    GameObject* s = engine.Create("s");
    auto* sw = s->AddComponent<Switcher>();
    GameObject* b = engine.Create("b");
    b->AddComponent<Tracer>("b");
    auto* burst = engine.Create("burst")->AddComponent<Burst>();
    // Set before the first step; with left still at 0 the burst would rest after a single call.
    burst->left = 2;
    sw->behind = a;
    sw->ahead = b;
    // This step takes the Start entries and lets the resting components drop out, so the next one
    // shows a settled frame.
    runner.Step();
    g_trace.clear();
    runner.Step();
    EXPECT_EQ(g_trace,
              (std::vector<std::string>{"a:update", "s:update", "b:update", "a:late", "b:late"}));
    // Resting components are gone from the list after their first frame; the burst after
    // its work.
    EXPECT_EQ(engine.UpdatingCount(), 4u);
    // The four were both tracers, the switcher and the burst, which went to rest in that very
    // frame and was still counted.
    runner.Step(3);
    EXPECT_EQ(burst->calls, 2);
    EXPECT_EQ(engine.UpdatingCount(), 3u);
    burst->Wake(1);
    // Two frames but one call: Wake(1) leaves work for the first frame only, so calls goes from 2
    // to 3.
    runner.Step(2);
    EXPECT_EQ(burst->calls, 3);

    // Inactive objects leave the list; reactivated ones come back in their place: the one
    // behind the walk from the next frame, the one ahead of it in this one.
    a->SetActive(false);
    b->SetActive(false);
    runner.Step();
    // Both tracers are inactive and the burst has rested, which leaves the switcher.
    EXPECT_EQ(engine.UpdatingCount(), 1u);
    sw->on = true;
    g_trace.clear();
    runner.Step();
    // The walk had already passed a, so it misses this frame's update but still gets its late
    // update, which is a separate walk afterwards. The walk had yet to reach b, so b gets both.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"s:update", "a:enable", "b:enable", "b:update",
                                                 "a:late", "b:late"}));
    g_trace.clear();
    runner.Step();
    EXPECT_EQ(g_trace,
              (std::vector<std::string>{"a:update", "s:update", "b:update", "a:late", "b:late"}));

    // A clone of an object made first comes after every older object, and a destroyed one
    // is never called again.
    GameObject* copy = engine.Clone(*a);
    // The clone carries the id "a" over from its source; without a new one its entries could not
    // be told from the original's.
    copy->GetComponent<Tracer>()->id = "copy";
    engine.Destroy(b);
    // Takes the clone's Start and the removal of b, so neither shows in the trace compared below.
    runner.Step();
    g_trace.clear();
    runner.Step();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"a:update", "s:update", "copy:update", "a:late",
                                                 "copy:late"}));
}

TEST_F(EngineTest, DestroyHappensAtTheEndOfTheFrame) {
    struct Killer : Behaviour<Killer> {
        GameObject* victim = nullptr;
        void Update() override {
            if (victim) engine().Destroy(victim);
            // Cleared so that destruction is requested once, not again in a later frame with a
            // pointer to an object that is gone.
            victim = nullptr;
        }
    };
    GameObject* k = engine.Create("k");
    GameObject* v = engine.Create("v");
    v->AddComponent<Tracer>("v");
    GameObject* vchild = engine.Create("vc", v);
    // Ids are taken while the objects live. After the step the pointers must not be followed, but
    // an id can still be asked about.
    ObjectId vid = v->Id(), cid = vchild->Id();
    // The killer was created first, so it destroys the victim before the victim's own first update
    // of that frame, and the victim still runs it.
    k->AddComponent<Killer>()->victim = v;
    g_trace.clear();
    runner.Step();
    // The victim still ran its late update in the frame it was destroyed.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"v:start", "v:update", "v:late", "v:destroy"}));
    EXPECT_EQ(engine.Resolve(vid), nullptr);
    // The child goes with its parent though it was never destroyed by name.
    EXPECT_EQ(engine.Resolve(cid), nullptr);
    EXPECT_EQ(engine.ObjectCount(), 1u);
}

TEST_F(EngineTest, CloneRepointsReferencesIntoTheCopy) {
    struct Holder : Behaviour<Holder> {
        GameObject* inside = nullptr;
        GameObject* outside = nullptr;
        Holder* self = nullptr;
        // Called with the map from originals to copies. A pointer into the cloned tree is changed
        // to its counterpart; one to anything outside keeps its value.
        void Remap(const CloneMap& m) override {
            m(inside);
            m(outside);
            m(self);
        }
    };
    GameObject* world = engine.Create("world");
    GameObject* tpl = engine.CreateTemplate("block");
    // A child of the template, so it is cloned along with it and a pointer to it counts as inside.
    GameObject* debris = engine.CreateTemplate("debris", tpl);
    auto* h = tpl->AddComponent<Holder>();
    h->inside = debris;
    h->outside = world;
    h->self = h;
    EXPECT_FALSE(tpl->ActiveInHierarchy());

    GameObject* copy = engine.Clone(*tpl, Vector3{3, 4, 0}, 90);
    auto* ch = copy->GetComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    // The copy's first child is the counterpart of debris, so the reference must have moved there.
    EXPECT_EQ(ch->inside, copy->Child(0));
    EXPECT_NE(ch->inside, debris);
    EXPECT_EQ(ch->outside, world);
    EXPECT_EQ(ch->self, ch);
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_EQ(copy->Position(), (Vector3{3, 4, 0}));
    EXPECT_FLOAT_EQ(copy->Rotation(), 90);
    // The template is untouched and not in play.
    EXPECT_EQ(h->inside, debris);
    EXPECT_EQ(engine.FindWithTag("Untagged"), world);
}

TEST_F(EngineTest, ReparentingKeepsWorldValuesWhenAsked) {
    GameObject* p = engine.Create("p");
    // The parent is moved, turned and scaled so that a mistake in any of the three parts of the
    // conversion would show in the child's numbers.
    p->SetPosition({10, 0, 0});
    p->SetLocalRotation(90);
    p->SetLocalScale({2, 2, 1});
    GameObject* c = engine.Create("c");
    c->SetPosition({10, 2, 0});
    c->SetParent(p, true);
    EXPECT_NEAR(c->Position().x, 10, 1e-5);
    EXPECT_NEAR(c->Position().y, 2, 1e-5);
    EXPECT_NEAR(c->LocalPosition().x, 1, 1e-5);  // (0, 2) unrotated by 90 and halved
    EXPECT_NEAR(c->LocalPosition().y, 0, 1e-5);
    // World scale stays 1 under a parent of scale 2, so the local scale has to become 0.5.
    EXPECT_NEAR(c->LossyScale().x, 1, 1e-5);
    GameObject* d = engine.Create("d");
    d->SetLocalPosition({1, 0, 0});
    // With false the local values are kept and the world ones change: (1, 0) doubled is (2, 0),
    // turned by 90 is (0, 2), plus (10, 0) gives (10, 2).
    d->SetParent(p, false);
    EXPECT_NEAR(d->Position().x, 10, 1e-5);
    EXPECT_NEAR(d->Position().y, 2, 1e-5);
    // Quaternion form round-trips the z angle.
    EXPECT_NEAR(Quaternion::Euler(0, 0, 270).EulerZ(), 270, 1e-3);
    EXPECT_NEAR(d->RotationQ().EulerZ(), 90, 1e-3);
}

// Each object keeps its world values until it or one above it moves: every kind of change
// up the chain is seen at once by everything below.
TEST_F(EngineTest, WorldValuesFollowEveryChangeAboveThem) {
    GameObject* a = engine.Create("a");
    GameObject* b = engine.Create("b", a);
    GameObject* c = engine.Create("c", b);
    // A separate root, moved and turned, so hanging the middle object under it changes every part
    // of the conversion.
    GameObject* other = engine.Create("other");
    other->SetLocalPosition({-3, 4, 0});
    other->SetLocalRotation(30);
    a->SetLocalPosition({1, 2, 0});
    b->SetLocalPosition({2, 0, 0});
    b->SetLocalRotation(90);
    c->SetLocalPosition({1, 1, 0});
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The changes run in this order on the same objects, each starting from the state the last one
    // left. Moving or removing a row changes what the later rows test.
    const std::vector<Change> changes = {
        {"top moves",
         [&] {
             a->SetLocalPosition({5, -1, 0});
         }},
        {"top turns", [&] { a->SetLocalRotation(45); }},
        {"middle grows",
         [&] {
             b->SetLocalScale({2, 3, 1});
         }},
        {"world write below a turned parent",
         [&] {
             c->SetPosition({7, 7, 0});
         }},
        {"middle to another parent", [&] { b->SetParent(other, true); }},
        {"middle back, locals kept", [&] { b->SetParent(a, false); }},
        {"bottom to the root", [&] { c->SetParent(nullptr, true); }},
        {"bottom under the top", [&] { c->SetParent(a, true); }},
        {"top turns past a full turn", [&] { a->SetLocalRotation(400); }},
    };
    for (const Change& ch : changes) {
        SCOPED_TRACE(ch.what);
        // Read everything first, so a value kept from before the change would show.
        for (GameObject* o : {a, b, c, other})
            (void)o->Position(), (void)o->TransformPoint({1, 1, 0}),
                (void)o->InverseTransformPoint({1, 1, 0});
        // Versions in the order a, b, c, other; index 2, the bottom object, is the one compared
        // after the change.
        std::vector<uint32_t> before;
        for (GameObject* o : {a, b, c, other}) before.push_back(o->TransformVersion());
        ch.make();
        // The other root is left out because no change in the table touches it.
        for (GameObject* o : {a, b, c}) {
            SCOPED_TRACE(o->name);
            // Worked out afresh, top down, from the locals alone.
            Vector3 s = o->LocalScale(), p = o->LocalPosition();
            float r = o->LocalRotation();
            for (const GameObject* q = o->Parent(); q; q = q->Parent()) {
                const float rad = q->LocalRotation() * kDeg2Rad;
                // Scale comes first, then rotation, then the parent's offset. In the first row c's
                // local (1, 1) under b, turned by 90 at (2, 0), becomes (1, 1), and then (6, 0)
                // under a at (5, -1).
                p = {p.x * q->LocalScale().x, p.y * q->LocalScale().y, p.z};
                p = {std::cos(rad) * p.x - std::sin(rad) * p.y + q->LocalPosition().x,
                     std::sin(rad) * p.x + std::cos(rad) * p.y + q->LocalPosition().y, p.z};
                // World scale is expected to be the plain product per axis; rotation between the
                // levels plays no part in it.
                s = Vector3::Scale(q->LocalScale(), s);
                r += q->LocalRotation();
            }
            EXPECT_NEAR(o->Position().x, p.x, 1e-4);
            EXPECT_NEAR(o->Position().y, p.y, 1e-4);
            EXPECT_NEAR(o->LossyScale().x, s.x, 1e-5);
            EXPECT_NEAR(o->LossyScale().y, s.y, 1e-5);
            // Compared as the shortest turn between the two, since the sum here can pass a full
            // turn, as with 400 degrees, while the engine's value may be given as 40.
            EXPECT_NEAR(mathf::DeltaAngle(o->Rotation(), r), 0, 1e-3);
            const Vector3 back = o->InverseTransformPoint(o->TransformPoint({0.5f, -2, 0}));
            EXPECT_NEAR(back.x, 0.5f, 1e-4);
            EXPECT_NEAR(back.y, -2, 1e-4);
        }
        // Each change is made to the bottom object or to one above it, so its version must differ
        // in every row.
        EXPECT_NE(c->TransformVersion(), before[2]) << "the bottom object must see the change";
    }
}

TEST_F(EngineTest, TimeScaleZeroFreezesGameTimeAndWaits) {
    struct Seq : Behaviour<Seq> {
        int steps = 0;
        TimedSequence Run() {
            co_await Wait(0.5f);
            ++steps;
            co_await Wait(0.5f);
            ++steps;
        }
        void Start() override { StartSequence(Run()); }
        int updates = 0;
        void Update() override { ++updates; }
    };
    auto* s = engine.Create("s")->AddComponent<Seq>();
    // Half of the first wait, so time is stopped in the middle of it.
    runner.RunFor(0.25f);
    engine.time.timeScale = 0;
    double frozen = engine.time.time;
    runner.RunFor(5);
    EXPECT_EQ(s->steps, 0);
    EXPECT_EQ(engine.time.time, frozen);
    // Five seconds at 144 frames per second are 720 updates, on top of about 36 from the first
    // quarter second. Had updates stopped with time, the count would have stayed near 36.
    EXPECT_GT(s->updates, 700);  // handlers still run
    EXPECT_EQ(engine.time.deltaTime, 0.0f);
    EXPECT_GT(engine.time.unscaledDeltaTime, 0.0f);
    engine.time.timeScale = 1;
    // Game time comes to about 0.51 s, just past the first wait; the five frozen seconds count for
    // nothing.
    runner.RunFor(0.26f);
    EXPECT_EQ(s->steps, 1);
    runner.RunFor(0.5f);
    EXPECT_EQ(s->steps, 2);
}

TEST_F(EngineTest, WaitsLandOnTheExactFrame) {
    struct Seq : Behaviour<Seq> {
        std::vector<uint64_t> frames;
        TimedSequence Run() {
            frames.push_back(engine().time.frameCount);
            co_await Wait(1.0f);
            frames.push_back(engine().time.frameCount);
            // A wait of zero still gives up the rest of the frame and resumes in the next one,
            // hence the difference of 1 below.
            co_await Wait(0);
            frames.push_back(engine().time.frameCount);
        }
        void Start() override { StartSequence(Run()); }
    };
    auto* s = engine.Create("s")->AddComponent<Seq>();
    runner.Step(200);
    ASSERT_EQ(s->frames.size(), 3u);
    EXPECT_EQ(s->frames[1] - s->frames[0], 144u);  // 1 s at 144 frames per second
    EXPECT_EQ(s->frames[2] - s->frames[1], 1u);
}

TEST_F(EngineTest, StoppingSequencesByComponentAndAll) {
    struct Seq : Behaviour<Seq> {
        int ticks = 0;
        TimedSequence Loop() {
            // Has no end of its own; it runs until the component's sequences are stopped,
            // everything is stopped or its object is destroyed.
            for (;;) {
                co_await Wait(0.1f);
                ++ticks;
            }
        }
    };
    auto* a = engine.Create("a")->AddComponent<Seq>();
    auto* b = engine.Create("b")->AddComponent<Seq>();
    a->StartSequence(a->Loop());
    // Two independent copies of the loop on one component: three ticks each in 0.35 s make 6. The
    // spans end between ticks, so a wait rounded up to whole frames does not change the counts.
    a->StartSequence(a->Loop());
    b->StartSequence(b->Loop());
    runner.RunFor(0.35f);
    EXPECT_EQ(a->ticks, 6);
    EXPECT_EQ(b->ticks, 3);
    a->StopAllSequences();
    runner.RunFor(0.3f);
    EXPECT_EQ(a->ticks, 6);
    EXPECT_EQ(b->ticks, 6);
    // Deactivating does not stop a sequence; destroying does.
    b->gameObject().SetActive(false);
    runner.RunFor(0.2f);
    EXPECT_EQ(b->ticks, 8);
    a->StartSequence(a->Loop());
    engine.sequences.StopEverything();
    EXPECT_EQ(engine.sequences.Running(), 0u);
    b->StartSequence(b->Loop());
    engine.Destroy(&b->gameObject());
    // Destruction waits for the end of the frame, so the sequence is gone only after a step.
    runner.Step();
    EXPECT_EQ(engine.sequences.Running(), 0u);
}

TEST_F(EngineTest, ASequenceMayStopEverythingIncludingItself) {
    struct Seq : Behaviour<Seq> {
        int after = 0;
        TimedSequence Halt() {
            co_await Wait(0.1f);
            // The sequence stops itself while it is the one running. It carries on to its next
            // wait and is not resumed from there, so after stays 0.
            engine().sequences.StopEverything();
            co_await Wait(0.1f);
            ++after;
        }
    };
    auto* s = engine.Create("s")->AddComponent<Seq>();
    s->StartSequence(s->Halt());
    runner.RunFor(1);
    EXPECT_EQ(s->after, 0);
    EXPECT_EQ(engine.sequences.Running(), 0u);
}

TEST_F(EngineTest, DelayedCallByName) {
    struct Inv : Behaviour<Inv> {
        std::vector<std::string> calls;
        // The view is copied into a string, since nothing here promises that the text behind it
        // lasts beyond the call.
        void OnInvoke(std::string_view n) override { calls.emplace_back(n); }
    };
    auto* c = engine.Create("i")->AddComponent<Inv>();
    c->Invoke("DesactivarPelota", 1.0f);
    c->Invoke("Otra", 2.0f);
    runner.RunFor(1.01f);
    EXPECT_EQ(c->calls, (std::vector<std::string>{"DesactivarPelota"}));
    // The second call is still due at 2 s; cancelling drops it, and the two seconds run below
    // would otherwise reach it.
    c->CancelInvoke();
    runner.RunFor(2);
    EXPECT_EQ(c->calls.size(), 1u);
}

// A camera asks for the tagged bird every frame, and the answer is kept between changes:
// each change that can alter it must be seen at the next ask.
TEST_F(EngineTest, FindWithTagSeesEveryChangeOfTagsObjectsAndPlay) {
    // Creation order decides between several tagged objects, so this one wins over the child once
    // it is tagged and active.
    GameObject* first = engine.Create("first");
    GameObject* parent = engine.Create("parent");
    GameObject* child = engine.Create("child", parent);
    child->tag = "Pelota";
    auto found = [&] {
        GameObject* o = engine.FindWithTag("Pelota");
        return o ? o->name : std::string("none");
    };
    EXPECT_EQ(found(), "child");
    // Each case builds on the state left by those before it: "later" wins after the child loses
    // its tag only because the first object is still out of play by then.
    const struct {
        const char* what;
        std::function<void()> change;
        const char* expected;
    } cases[] = {
        {"a tag on an object made earlier", [&] { first->tag = "Pelota"; }, "first"},
        {"the first one out of play", [&] { first->SetActive(false); }, "child"},
        {"the child's parent out of play", [&] { parent->SetActive(false); }, "none"},
        {"a new object tagged", [&] { engine.Create("later")->tag = "Pelota"; }, "later"},
        {"the parent back", [&] { parent->SetActive(true); }, "child"},
        {"the child's tag taken off", [&] { child->tag = "Untagged"; }, "later"},
        {"the first one back", [&] { first->SetActive(true); }, "first"},
        {"the first one gone",
         [&] {
             engine.Destroy(first);
             runner.Step();
         },
         "later"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(found(), c.expected);
        // The second ask has no change before it, so an answer kept from the first must be the
        // same.
        EXPECT_EQ(found(), c.expected) << "asked again";
    }
}

TEST_F(EngineTest, ScenesLoadAtTheEndOfTheFrameAndKeepPersistentObjects) {
    GameObject* kept = nullptr;
    engine.AddScene("Menu", [&](Engine& e) {
        e.Create("menu-thing")->tag = "Menu";
        // The service outlives the scene, so building the menu again must not make a second one.
        if (!kept) {
            kept = e.Create("service");
            e.DontDestroyOnLoad(kept);
        }
    });
    engine.AddScene("Level", [](Engine& e) { e.Create("level-thing"); });
    engine.LoadScene("Menu");
    // Asked for between frames, the load is done when the call returns; no step is needed.
    EXPECT_EQ(engine.SceneName(), "Menu");
    ASSERT_NE(engine.FindWithTag("Menu"), nullptr);
    struct Loader : Behaviour<Loader> {
        // Index 0 leads to 1. The loader belongs to the menu and goes with it, so it does not ask
        // for an index past the last scene.
        void Update() override { engine().LoadScene(engine().SceneIndex() + 1); }
    };
    engine.Find("menu-thing")->AddComponent<Loader>();
    runner.Step();
    EXPECT_EQ(engine.SceneName(), "Level");
    EXPECT_EQ(engine.FindWithTag("Menu"), nullptr);
    EXPECT_NE(engine.Find("level-thing"), nullptr);
    EXPECT_EQ(engine.Find("service"), kept);
}

TEST_F(EngineTest, RefDiesWithItsObject) {
    auto* t = engine.Create("t")->AddComponent<Tracer>("t");
    // Holds on to the identity of the component's object, so it can tell a dead target from
    // whatever takes its place later.
    Ref<Tracer> r(t);
    EXPECT_EQ(r.Get(), t);
    engine.Destroy(&t->gameObject());
    runner.Step();
    EXPECT_EQ(r.Get(), nullptr);
    // The slot is reused by a new object without reviving the old reference.
    engine.Create("n");
    EXPECT_EQ(r.Get(), nullptr);
}

TEST(RandomTest, SeededAndInRange) {
    // The first two share a seed and must make the same draws in the same order to stay equal; one
    // extra call on either would part them.
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        float fa = a.Range(-1.0f, 1.0f);
        EXPECT_EQ(fa, b.Range(-1.0f, 1.0f));
        EXPECT_GE(fa, -1.0f);
        EXPECT_LE(fa, 1.0f);
        differs |= fa != c.Range(-1.0f, 1.0f);
        // The whole-number range leaves out its upper end, giving 0 to 3, while the float check
        // above accepts both ends.
        int ia = a.Range(0, 4);
        EXPECT_EQ(ia, b.Range(0, 4));
        EXPECT_GE(ia, 0);
        EXPECT_LT(ia, 4);
        // The result is dropped; the draw keeps c in step with a, so the difference found comes
        // from the seed.
        c.Range(0, 4);
    }
    EXPECT_TRUE(differs);
    // A range with no width gives back its bound instead of failing.
    EXPECT_EQ(a.Range(3, 3), 3);
    EXPECT_EQ(a.Range(2.5f, 2.5f), 2.5f);
}

TEST_F(EngineTest, ScriptedInputReachesTheFrame) {
    // Frame numbers count from the next step, so the single step below plays the press and the two
    // after it the move and the release.
    runner.PressAt(0, {100, 200});
    runner.MoveAt(1, {110, 200});
    runner.ReleaseAt(2, {120, 200});
    runner.Step();
    // The press flag lasts exactly its frame.
    EXPECT_FALSE(engine.input.GetMouseButtonDown());
    EXPECT_TRUE(engine.input.GetMouseButton());
    runner.Step(2);
    EXPECT_FALSE(engine.input.GetMouseButton());
    EXPECT_EQ(engine.input.MousePosition(), (Vector2{120, 200}));
}

}  // namespace
