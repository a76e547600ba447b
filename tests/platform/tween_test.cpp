/*
 * Steps a headless engine through fixed frames of simulated time and checks where tweens leave
 * objects and at what game time their callbacks run. Most tests follow one path: create objects,
 * start tweens or a sequence, advance with RunTo or a runner, then read the transforms and a Marks
 * recorder. Frames advance only when a test steps them, so the results do not depend on how fast
 * the machine is. Callbacks hold their recorder by reference, so it has to stay alive for as long
 * as frames are stepped. The easing test calls Evaluate directly and needs no engine.
 */
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/runner.h"

using namespace tira;

namespace {

// The float nearest 0.01 is slightly below it, so 30 frames add up to just under 0.3. RunTo's 1e-6
// slack absorbs that; without it, reaching 0.3 would take a 31st frame.
constexpr float kFrame = 1.0f / 100.0f;

class TweenTest : public ::testing::Test {
protected:
    // The engine is declared first because the tween system and the runner are built from it.
    // Members are destroyed in reverse order, so it also outlives both.
    Engine engine;
    TweenSystem tw{engine};
    HeadlessRunner runner{engine, kFrame};

    // Tests that start a tween after time has already passed save this as their own zero and add
    // offsets to it.
    double Now() const { return engine.time.time; }
    // Steps to the first frame whose game time is at least `t`.
    void RunTo(double t) {
        while (engine.time.time + 1e-6 < t) runner.Step();
    }
    GameObject* Make(const char* name, Vector3 at = {}) {
        GameObject* o = engine.Create(name);
        o->SetLocalPosition(at);
        return o;
    }
};

// A recorder for callbacks: what ran and at what game time.
struct Marks {
    // Takes the engine rather than a time, so that each mark reads the clock at the moment its
    // callback runs.
    explicit Marks(Engine* e) : engine(e) {}
    Engine* engine;
    std::vector<std::string> what;
    std::vector<double> when;
    // Both vectors grow together, so what[i] ran at when[i].
    void Add(std::string w) {
        what.push_back(std::move(w));
        when.push_back(engine->time.time);
    }
};

// The waiting bird's hop: up and down over 0.6 s, a full turn over the first 0.3 s, a blink
// from 0.5 s to 0.9 s, then a second at rest; endless.
Sequence HopLoop(TweenSystem& tw, GameObject* bird, float y, float r, const char* id,
                 Marks& marks) {
    // The length comes to 1.9 s: the hop ends at 0.6, the callback at 0.9 stretches the sequence
    // to there, and the interval is appended after it. Inserting the turn at 0 makes it run
    // alongside the rise instead of after the hop. The argument r is the height of the hop, added
    // to the resting height y.
    return tw.NewSequence()
        .Append(tw.LocalMoveY(bird, y + r, 0.3f).SetLoops(2, LoopType::Yoyo))
        .Insert(0, tw.Rotate(bird, 360, 0.3f, RotateMode::Beyond360))
        .InsertCallback(0.5f, [&marks] { marks.Add("sprite1"); })
        .InsertCallback(0.9f, [&marks] { marks.Add("sprite0"); })
        .AppendInterval(1)
        .SetId(id)
        .SetLoops(-1);
}

// SetLoops counts plays, not round trips: two plays of 0.3 s are one trip up and one back, 0.6 s
// in all.
TEST_F(TweenTest, YoyoPlayedTwiceLastsTwiceItsDurationAndEndsWhereItStarted) {
    GameObject* bird = Make("bird", {0, 1, 0});
    Marks marks{&engine};
    Tween t = tw.LocalMoveY(bird, 1.6f, 0.3f).SetLoops(2, LoopType::Yoyo).OnComplete([&marks] {
        marks.Add("done");
    });
    // The target is reached here, but the tween must stay active because its second play is still
    // to come.
    RunTo(0.3);
    EXPECT_NEAR(bird->LocalPosition().y, 1.6f, 1e-4f);
    EXPECT_TRUE(t.IsActive());
    RunTo(0.45);
    EXPECT_GT(bird->LocalPosition().y, 1.0f);  // on its way down
    EXPECT_TRUE(marks.what.empty());
    // The completing frame has to put back the start value itself. A value interpolated at a time
    // slightly off 0.6 would fail the exact comparison below.
    RunTo(0.6);
    ASSERT_EQ(marks.what, std::vector<std::string>{"done"});
    EXPECT_NEAR(marks.when[0], 0.6, 1e-5);
    EXPECT_EQ(bird->LocalPosition().y, 1.0f);  // exactly
    EXPECT_FALSE(t.IsActive());
    // A further second shows that completion is reported once and not repeated.
    runner.RunFor(1);
    EXPECT_EQ(marks.what.size(), 1u);
}

TEST_F(TweenTest, TweensMoveFromTheFrameAfterTheyAreMadeAndEndOnTime) {
    // Frames of 1/64 s add up exactly, so the completing frame is pinned to the frame.
    HeadlessRunner exact(engine, 1.0f / 64.0f);
    // Makes its tween from inside Update, so the test can tell whether a tween made in the middle
    // of a frame already moves in that frame.
    struct Starter : Behaviour<Starter> {
        TweenSystem* tw = nullptr;
        Marks* marks = nullptr;
        int frame = 0;
        double made = -1;
        void Update() override {
            // The counter equals 3 just once, so a single tween is made and later frames do
            // nothing.
            if (++frame != 3) return;
            made = engine().time.time;
            GameObject* me = &gameObject();
            // The capture copies the pointer to the recorder. Capturing the member by name would
            // capture this component instead.
            tw->MoveX(me, 8, 0.5f).SetEase(Ease::Linear).OnComplete([m = marks] {
                m->Add("done");
            });
        }
    };
    Marks marks{&engine};
    GameObject* o = Make("o");
    auto* s = o->AddComponent<Starter>();
    // Both pointers must be set before the third step, when Update dereferences them.
    s->tw = &tw;
    s->marks = &marks;
    exact.Step(3);
    EXPECT_EQ(o->Position().x, 0.0f);  // made this frame, not moved yet
    exact.Step(1);
    // One frame of movement: 8 units in 0.5 s is 16 units a second, so 1/64 s gives 0.25.
    EXPECT_NEAR(o->Position().x, 8 * (1.0f / 64) / 0.5f, 1e-5f);
    // This brings the tween to 31 of its 32 frames, about 0.484 s, so completion here would be a
    // frame early.
    exact.Step(30);
    EXPECT_TRUE(marks.what.empty());
    exact.Step(1);  // 32 frames after the one it was made in
    ASSERT_EQ(marks.what.size(), 1u);
    // Exact equality is possible because 1/64 and 0.5 are both exact in binary, so the sums carry
    // no rounding.
    EXPECT_EQ(marks.when[0], s->made + 0.5);
    EXPECT_EQ(o->Position().x, 8.0f);
}

// Both halves move the object between building the tween and its first movement, so a start value
// read too early gives a different midpoint.
TEST_F(TweenTest, StartValueIsReadWhenTheDelayIsOverOrTheSequenceReachesTheTween) {
    GameObject* a = Make("a");
    tw.MoveX(a, 10, 1).SetDelay(1).SetEase(Ease::Linear);
    RunTo(0.5);
    // Moves the object while the delay is still running; the tween has to start from 4 and not
    // from 0.
    a->SetPosition({4, 0, 0});
    RunTo(0.95);
    EXPECT_EQ(a->Position().x, 4.0f);  // nothing written during the delay
    // Half a second past the delay is half way from 4 to 10, which is 7. A start value read at
    // creation would give 5.
    RunTo(1.5);
    EXPECT_NEAR(a->Position().x, 7.0f, 0.02f);
    RunTo(2.0);
    EXPECT_EQ(a->Position().x, 10.0f);

    // In a sequence, the second move starts from where the first one left the object.
    GameObject* b = Make("b");
    // Two seconds have passed by now, so the times below count from here.
    double t0 = Now();
    tw.NewSequence()
        .Append(tw.MoveX(b, 5, 1).SetEase(Ease::Linear))
        .Append(tw.MoveX(b, 10, 1).SetEase(Ease::Linear));
    RunTo(t0 + 1.5);
    // Half way from 5 to 10. Had the second move read its start when the sequence was built, it
    // would be at 5, half way from 0. The tolerance is just over one frame of travel, 0.05.
    EXPECT_NEAR(b->Position().x, 7.5f, 0.06f);
    RunTo(t0 + 2);
    EXPECT_EQ(b->Position().x, 10.0f);
}

TEST_F(TweenTest, RotationShortestOrBeyond360) {
    // Each row gives the signed turn expected as well as the angle half way, since the end angle
    // alone cannot tell a full turn from none.
    struct Case {
        RotateMode mode;
        float from, to;
        float half;   // local angle half way, linear
        float sweep;  // how far it turned
    };
    const Case cases[] = {
        {RotateMode::Beyond360, 0, 360, 180, 360},    // one full turn
        {RotateMode::Beyond360, 90, 360, 225, 270},   // from 90 degrees: three quarters
        {RotateMode::Beyond360, 450, 360, 225, 270},  // read as 90
        {RotateMode::Shortest, 350, 10, 360, 20},     // across 0, forwards
        {RotateMode::Shortest, 10, 350, 0, -20},      // across 0, backwards
        {RotateMode::Shortest, 0, 360, 0, 0},         // already there
        {RotateMode::Shortest, 30, 240, 315, -150},
    };
    // Each row gets a fresh object, so no rotation carries over from the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
        GameObject* o = Make("o");
        o->SetLocalRotation(c.from);
        double t0 = Now();
        tw.LocalRotate(o, c.to, 1, c.mode).SetEase(Ease::Linear);
        // Beyond360 starts from the angle brought into one turn: 450 is read as 90, and 90 + 270
        // ends at 360. Shortest keeps the raw start, so 350 + 20 ends at 370 and 30 - 150 at -120.
        float start = mathf::Repeat360(c.from);
        if (c.mode == RotateMode::Shortest) start = c.from;
        RunTo(t0 + 0.5);
        // Compared as angles, because 360 and 0, or 315 and -45, are the same direction.
        EXPECT_NEAR(mathf::DeltaAngle(c.half, o->LocalRotation()), 0, 0.5f);
        RunTo(t0 + 1);
        // Compared as a plain number, so the accumulated turn counts: 360 and 0 differ here.
        EXPECT_NEAR(o->LocalRotation(), start + c.sweep, 1e-3f);
    }
    // World rotation under a turned parent: from world 90 to 360 beyond 360 is 270 degrees
    // of turn and ends upright.
    GameObject* parent = Make("parent");
    parent->SetLocalRotation(30);
    GameObject* child = engine.Create("child", parent);
    // Sets the world angle, which under the parent's 30 degrees is a local angle of 60. A tween
    // that mistook one for the other would turn by the wrong amount.
    child->SetRotation(90);
    double t0 = Now();
    tw.Rotate(child, 360, 1, RotateMode::Beyond360).SetEase(Ease::Linear);
    RunTo(t0 + 0.5);
    // Half of the 270 degree turn is 135, and 90 + 135 is 225.
    EXPECT_NEAR(child->Rotation(), 225, 0.5f);
    RunTo(t0 + 1);
    EXPECT_NEAR(mathf::DeltaAngle(child->Rotation(), 0), 0, 1e-3f);
}

// Plays three whole cycles, recording the pose after each frame, then compares every sample with
// the curve worked out from its time.
TEST_F(TweenTest, HopLoopRepeatsEvery1_9Seconds) {
    HeadlessRunner fine(engine, 1.0f / 144.0f);  // the game's frame rate
    GameObject* bird = Make("bird", {-12, -1.5f, 0});
    Marks marks{&engine};
    Sequence hop = HopLoop(tw, bird, -1.5f, 0.6f, "a0", marks);
    EXPECT_FLOAT_EQ(hop.Duration(), 1.9f);

    // One frame's pose with the time it was read, kept so that the checks can run after the
    // callbacks have been verified.
    struct Sample {
        double t;
        float y, rot;
    };
    std::vector<Sample> samples;
    while (Now() < 3 * 1.9 - 1e-6) {
        fine.Step();
        samples.push_back({Now(), bird->LocalPosition().y, bird->Rotation()});
    }
    const std::vector<std::string> expected = {"sprite1", "sprite0", "sprite1",
                                               "sprite0", "sprite1", "sprite0"};
    ASSERT_EQ(marks.what, expected);
    // The callback times 0.5 and 0.9, repeated 1.9 s later for each following cycle.
    const double at[] = {0.5, 0.9, 2.4, 2.8, 4.3, 4.7};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_GE(marks.when[i], at[i] - 1e-6);       // never early
        EXPECT_LT(marks.when[i], at[i] + 1.0 / 144);  // and in the frame that reaches it
    }
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.t);
        // Time within the current cycle. The small addition makes up for accumulated rounding, so
        // a sample meant for 1.9 is not taken for the end of the cycle before.
        const double c = std::fmod(s.t + 1e-6, 1.9);
        if (c < 1e-3 || c > 1.9 - 1e-3) continue;  // at the seam of two cycles
        if (c < 0.6) {                             // up over 0.3 s, then down
            // Folds the way down onto the way up, since a yoyo runs the same eased curve
            // backwards. At 0.45 s x is 0.5, OutQuad gives 0.75, and the height is -1.5 + 0.45 =
            // -1.05.
            float x = float(c < 0.3 ? c / 0.3 : (0.6 - c) / 0.3);
            EXPECT_NEAR(s.y, -1.5f + 0.6f * Evaluate(Ease::OutQuad, x), 1e-4f);
        } else {
            // Exact, because the way back ends on the stored start height and nothing moves the
            // bird during the rest.
            EXPECT_EQ(s.y, -1.5f);
        }
        // One whole turn each cycle, then upright.
        float turn = c < 0.3 ? 360 * Evaluate(Ease::OutQuad, float(c / 0.3)) : 0;
        // The finished turn may read as 360 where 0 is expected, so only the direction is
        // compared.
        EXPECT_NEAR(mathf::DeltaAngle(s.rot, turn), 0, 0.05f);
    }
}

// Two birds run the same loop under different identifiers, so a kill that reached too far would
// show in the second.
TEST_F(TweenTest, KillByIdentifierStopsALoopMidCycleWhereItIs) {
    GameObject* b0 = Make("b0", {-12, -1.5f, 0});
    GameObject* b1 = Make("b1", {-14, -1.5f, 0});
    Marks m0{&engine}, m1{&engine};
    HopLoop(tw, b0, -1.5f, 0.6f, "a0", m0);
    HopLoop(tw, b1, -1.5f, 0.6f, "a1", m1);
    // Half way up: OutQuad at 0.5 is 0.75, so the bird is at -1.05 and has turned about 270
    // degrees.
    RunTo(0.15);
    Vector3 pos = b0->LocalPosition();
    float rot = b0->Rotation();
    EXPECT_GT(pos.y, -1.5f);  // mid-hop
    EXPECT_GT(rot, 1.0f);     // mid-turn
    // Pause and Kill return how many they matched. The loop is paused first to show that a paused
    // one can still be found and killed.
    EXPECT_EQ(tw.Pause("a0"), 1);
    EXPECT_EQ(tw.Kill("a0"), 1);
    // The identifier stops matching as soon as its sequence is killed; no frame has to pass in
    // between.
    EXPECT_EQ(tw.Kill("a0"), 0);
    EXPECT_EQ(tw.Kill("nobody"), 0);
    runner.RunFor(3);
    EXPECT_EQ(b0->LocalPosition(), pos);
    EXPECT_EQ(b0->Rotation(), rot);
    EXPECT_TRUE(m0.what.empty());
    // By 3.15 s the surviving loop has reached 0.5, 0.9, 2.4 and 2.8; its next callback is due at
    // 4.3.
    EXPECT_EQ(m1.what.size(), 4u);  // the other bird hops on

    // The seat move starts from there and ends at the seat, upright.
    Marks seated{&engine};
    double t0 = Now();
    // Two separate tweens on one object, one for position and one for rotation, run side by side
    // without disturbing each other.
    tw.Move(b0, {-9, 0.5f, 0}, 0.5f);
    tw.Rotate(b0, 360, 0.5f, RotateMode::Beyond360).OnComplete([&seated] {
        seated.Add("Movimiento");
    });
    RunTo(t0 + 0.5);
    ASSERT_EQ(seated.what.size(), 1u);
    EXPECT_EQ(b0->Position(), Vector3(-9, 0.5f, 0));
    EXPECT_NEAR(mathf::DeltaAngle(b0->Rotation(), 0), 0, 1e-3f);
}

// Covers a plain tween, a delayed call, endless loops and a sequence, so that each kind is running
// when the halt comes.
TEST_F(TweenTest, TheHaltLeavesNoCallbackToFire) {
    GameObject* o = Make("o");
    Marks marks{&engine};
    auto token = std::make_shared<int>(0);  // shows that captured state is let go
    tw.MoveX(o, 5, 1).OnComplete([&marks, token] { marks.Add("move"); });
    tw.DelayedCall(0.5f, [&marks] { marks.Add("delayed"); });
    tw.Scale(o, {2, 2, 1}, 0.3f).SetLoops(-1, LoopType::Yoyo);
    HopLoop(tw, o, 0, 1, "a0", marks);
    tw.NewSequence()
        .AppendInterval(0.4f)
        .AppendCallback([&marks] { marks.Add("seq"); })
        .OnComplete([&marks] { marks.Add("seq done"); });
    // Earlier than the first callback, due at 0.4, so an empty recorder afterwards is the work of
    // the halt.
    RunTo(0.2);
    // One reference is the local variable, the other is the copy in the stored callback.
    EXPECT_EQ(token.use_count(), 2);
    // Read before the halt, to show that halting neither finishes the tweens nor rewinds them.
    Vector3 pos = o->Position(), scale = o->LocalScale();

    tw.Halt();
    EXPECT_EQ(tw.ActiveCount(), 0);
    // The callback is destroyed within Halt itself, since no frame has been stepped in between.
    EXPECT_EQ(token.use_count(), 1);
    // Longer than any finite duration above, so a callback that survived would have come due.
    runner.RunFor(10);
    EXPECT_TRUE(marks.what.empty());
    EXPECT_EQ(o->Position(), pos);
    EXPECT_EQ(o->LocalScale(), scale);

    // The library works on as before.
    double t0 = Now();
    tw.DelayedCall(0.5f, [&marks] { marks.Add("after"); });
    RunTo(t0 + 0.5);
    EXPECT_EQ(marks.what, std::vector<std::string>{"after"});
}

TEST_F(TweenTest, CallbacksOfAFrameRunInCreationOrderAndKillsInsideThemHold) {
    GameObject* o = Make("o");
    Marks marks{&engine};
    // Declared empty so that the first callback can capture it by reference. It is assigned below,
    // well before that callback runs at 0.5 s.
    Tween c;
    tw.MoveX(o, 1, 0.5f).OnComplete([&marks, &c] {
        marks.Add("A");
        c.Kill();
    });
    // Due in the same frame as A and made after it, so B has to follow A. C is due then too, but A
    // has already killed it.
    tw.MoveY(o, 1, 0.5f).OnComplete([&marks] { marks.Add("B"); });
    c = tw.Scale(o, {2, 2, 2}, 0.5f).OnComplete([&marks] { marks.Add("C"); });
    // A halt from a callback stops what comes after it in the same frame.
    GameObject* p = Make("p");
    // The callback goes on using its captures after it calls Halt, so the halt must not destroy
    // the function that is running. It also makes a new tween, which has to survive: a halt covers
    // what existed when it was called.
    tw.MoveX(p, 1, 1).OnComplete([this, &marks, p] {
        marks.Add("halt");
        tw.Halt();
        tw.MoveY(p, 3, 0.1f).OnComplete([&marks] { marks.Add("new"); });
    });
    // Due in the same frame as the halt and later in order, so it must stay silent.
    tw.MoveY(p, 1, 1).OnComplete([&marks] { marks.Add("late"); });
    // A sequence killed by its own callback calls nothing more, even at the same time.
    tw.NewSequence()
        .InsertCallback(0.2f,
                        [this, &marks] {
                            // The second callback is due at the same 0.2 s, so the sequence has to
                            // notice its own death between two callbacks of one step.
                            marks.Add("first");
                            tw.Kill("self");
                        })
        .InsertCallback(0.2f, [&marks] { marks.Add("second"); })
        .OnComplete([&marks] { marks.Add("self done"); })
        .SetId("self");
    runner.RunFor(2);
    // Marks fall at 0.2, twice at 0.5, then at 1.0 and 1.1.
    EXPECT_EQ(marks.what, (std::vector<std::string>{"first", "A", "B", "halt", "new"}));
    EXPECT_NEAR(marks.when[4], marks.when[3] + 0.1, 1e-5);  // made in a callback: from next frame
    EXPECT_EQ(p->Position().y, 3.0f);
}

// Some tweens are caught half way by the freeze and others are made during it; neither kind may
// move or call back until time runs again.
TEST_F(TweenTest, TimeScaleZeroFreezesEverything) {
    GameObject* o = Make("o");
    Marks marks{&engine};
    tw.MoveX(o, 10, 1).SetEase(Ease::Linear).OnComplete([&marks] { marks.Add("move"); });
    tw.DelayedCall(0.8f, [&marks] { marks.Add("delayed"); });
    RunTo(0.5);
    float x = o->Position().x;
    // From here until the scale is restored frames pass but game time does not, so RunTo, which
    // waits for game time, would never return. RunFor is used instead.
    engine.time.timeScale = 0;
    GameObject* later = Make("later");
    tw.MoveX(later, 5, 0.1f).OnComplete([&marks] { marks.Add("made while frozen"); });
    // Even a call with no delay has to wait for a frame in which time moves.
    tw.DelayedCall(0, [&marks] { marks.Add("no wait"); });
    runner.RunFor(2);
    EXPECT_EQ(o->Position().x, x);
    EXPECT_EQ(later->Position().x, 0.0f);
    EXPECT_TRUE(marks.what.empty());

    engine.time.timeScale = 1;
    // Exactly the half second the first move still needs.
    runner.RunFor(0.5f);
    // Measured from the thaw these are due at once, after 0.1 s, after 0.3 s (0.8 - 0.5) and after
    // 0.5 s.
    EXPECT_EQ(marks.what,
              (std::vector<std::string>{"no wait", "made while frozen", "delayed", "move"}));
    EXPECT_EQ(o->Position().x, 10.0f);
}

// Both tweens cover 10 units in 1 s, so ten times a tween's own running time is its position.
TEST_F(TweenTest, PauseAndPlayByIdentifierAndAll) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    tw.MoveX(a, 10, 1).SetEase(Ease::Linear).SetId("left");
    tw.MoveX(b, 10, 1).SetEase(Ease::Linear).SetId("right");
    RunTo(0.3);
    // Held at 0.3 s of its own time, so this one stays at 3 while the other reaches 8.
    EXPECT_EQ(tw.Pause("left"), 1);
    RunTo(0.8);
    EXPECT_NEAR(a->Position().x, 3, 0.02f);
    EXPECT_NEAR(b->Position().x, 8, 0.02f);
    tw.PauseAll();
    float bx = b->Position().x;
    runner.RunFor(1);
    EXPECT_EQ(b->Position().x, bx);
    // Resumes both, including the one paused by name earlier.
    tw.PlayAll();
    RunTo(Now() + 0.5);  // the rest of left's time is 0.7 s
    // The first tween has run 0.3 + 0.5 = 0.8 s. The second needed only 0.2 s more and has
    // finished.
    EXPECT_NEAR(a->Position().x, 8, 0.02f);
    EXPECT_EQ(b->Position().x, 10.0f);
    // It is already running, yet Play still counts it as a match.
    EXPECT_EQ(tw.Play("left"), 1);
    // More than the 0.2 s left, so it completes and nothing stays active.
    runner.RunFor(0.3f);
    EXPECT_EQ(a->Position().x, 10.0f);
    EXPECT_EQ(tw.ActiveCount(), 0);
}

TEST_F(TweenTest, SequencePlacementAndLoops) {
    GameObject* o = Make("o");
    Marks marks{&engine};
    // Inserting at 2 s makes the sequence 2.5 s long; the append starts there.
    Sequence s = tw.NewSequence()
                     .Insert(2, tw.MoveX(o, 1, 0.5f))
                     .Append(tw.MoveY(o, 1, 0.5f).SetDelay(0.25f))
                     .InsertCallback(4, [&marks] { marks.Add("4"); })
                     .AppendCallback([&marks] { marks.Add("end"); })
                     .InsertCallback(0, [&marks] { marks.Add("0"); })
                     .SetLoops(2)
                     .OnComplete([&marks] { marks.Add("done"); });
    // The append starts at 2.5 and takes 0.25 + 0.5 s, up to 3.25. The callback at 4 stretches the
    // sequence to 4, so the appended callback lands at 4 as well and runs after it.
    EXPECT_FLOAT_EQ(s.Duration(), 4);
    RunTo(1.99);
    EXPECT_EQ(o->Position(), Vector3());
    RunTo(2.74);
    // The first move ran from 2 to 2.5 s and is complete, while the appended step is still in its
    // delay.
    EXPECT_EQ(o->Position().x, 1.0f);
    EXPECT_EQ(o->Position().y, 0.0f);  // its own delay holds it until 2.75 s
    RunTo(2.9);
    EXPECT_GT(o->Position().y, 0.0f);
    RunTo(4);
    // Loop two rewinds to the start values and calls the 0 s callback again.
    RunTo(4.5);
    // Half a second into the second play neither move has begun, so both axes must be back at the
    // values they started from.
    EXPECT_EQ(o->Position(), Vector3());
    RunTo(8);
    // At 4 s the end of the first play and the start of the second meet: the callbacks of the
    // ending play come first, then the one at 0. Completion is called once, after the last play.
    EXPECT_EQ(marks.what, (std::vector<std::string>{"0", "4", "end", "0", "4", "end", "done"}));
    const double at[] = {0, 4, 4, 4, 8, 8, 8};
    for (std::size_t i = 0; i < std::size(at); ++i) {
        EXPECT_GE(marks.when[i], at[i] - 1e-6);
        // A callback runs in the first frame that reaches its time, so it may be late by up to one
        // frame.
        EXPECT_LT(marks.when[i], at[i] + kFrame + 1e-6);
    }
    EXPECT_EQ(o->Position(), Vector3(1, 1, 0));

    // A yoyo sequence plays back through its callbacks and ends at the start.
    GameObject* p = Make("p");
    Marks back{&engine};
    double t0 = Now();
    tw.NewSequence()
        .Append(tw.MoveX(p, 10, 1).SetEase(Ease::Linear))
        .InsertCallback(0.25f, [&back] { back.Add("quarter"); })
        .SetLoops(2, LoopType::Yoyo);
    RunTo(t0 + 1.5);
    // Half a second into the way back, so half way from 10 to 0.
    EXPECT_NEAR(p->Position().x, 5, 0.02f);
    RunTo(t0 + 2);
    EXPECT_EQ(p->Position().x, 0.0f);
    // The callback is passed once in each direction: at 0.25 s going out and at 2 - 0.25 = 1.75 s
    // coming back.
    ASSERT_EQ(back.what.size(), 2u);
    EXPECT_NEAR(back.when[1] - t0, 1.75, kFrame + 1e-6);
}

TEST_F(TweenTest, DelayedCallRunsOnceAtItsTime) {
    Marks marks{&engine};
    // A delayed call is handed back as a Sequence, so it can be watched or killed like one.
    Sequence call = tw.DelayedCall(6, [&marks] { marks.Add("return"); });
    // One frame before it is due, it must still be waiting.
    RunTo(5.99);
    EXPECT_TRUE(marks.what.empty());
    EXPECT_TRUE(call.IsActive());
    RunTo(6);
    ASSERT_EQ(marks.what.size(), 1u);
    EXPECT_NEAR(marks.when[0], 6, 1e-5);
    EXPECT_FALSE(call.IsActive());
    runner.RunFor(6);
    EXPECT_EQ(marks.what.size(), 1u);
}

// A component with one value of each type that the tests animate. The float can be reached both as
// a field and through its getter and setter.
struct Gauge : Behaviour<Gauge> {
    float size = 5;
    float Size() const { return size; }
    void SetSize(float s) { size = s; }
    Color color{1, 1, 1, 1};
    Vector2 anchored{0, 0};
    Vector3 offset{0, 0, 0};
};

// Each tween tied to the destroyed object in its own way must end without calling back, while a
// sequence that merely includes it carries on.
TEST_F(TweenTest, DestroyedOwnerKillsItsTweensWithoutTouchingIt) {
    GameObject* o = Make("o");
    auto* g = o->AddComponent<Gauge>();
    Marks marks{&engine};
    tw.MoveX(o, 5, 1).OnComplete([&marks] { marks.Add("move"); });
    // The target is a component, so the tween has to find the owning object through it.
    tw.Member<&Gauge::size>(g, 12.0f, 1).OnComplete([&marks] { marks.Add("size"); });
    // A delayed call moves nothing, so the object is passed as owner; without that it would not
    // end with it.
    tw.DelayedCall(
        0.5f, [&marks] { marks.Add("delayed"); }, o);
    // The sequence as a whole is given the owner here, so its callbacks stop too and not just its
    // moves.
    HopLoop(tw, o, 0, 1, "a0", marks).SetOwner(o);
    // A sequence that does not belong to the object loses only the step that moves it.
    GameObject* keep = Make("keep");
    tw.NewSequence()
        .Append(tw.Scale(o, {2, 2, 2}, 1))
        .Insert(0, tw.Scale(keep, {3, 3, 3}, 1))
        .AppendCallback([&marks] { marks.Add("seq end"); });
    RunTo(0.2);
    // Destroyed while everything is still running; the earliest callback is due at 0.5 s.
    engine.Destroy(o);
    runner.RunFor(3);
    EXPECT_EQ(marks.what, std::vector<std::string>{"seq end"});
    EXPECT_EQ(keep->LocalScale(), Vector3(3, 3, 3));
    EXPECT_EQ(tw.ActiveCount(), 0);
}

TEST_F(TweenTest, InactiveObjectsKeepTweening) {
    GameObject* o = Make("o");
    Marks marks{&engine};
    tw.LocalMove(o, {3, 4, 0}, 0.5f).OnComplete([&marks] { marks.Add("done"); });
    // Switched off before the first frame, so the whole tween runs on an inactive object.
    o->SetActive(false);
    RunTo(0.5);
    EXPECT_EQ(o->LocalPosition(), Vector3(3, 4, 0));
    EXPECT_EQ(marks.what.size(), 1u);
}

// Property goes through a getter and setter, Member straight to a field. All four run on one
// component at once, each writing its own value.
TEST_F(TweenTest, PropertyTweensReachAnyValueType) {
    GameObject* o = Make("o");
    auto* g = o->AddComponent<Gauge>();
    tw.Property<&Gauge::Size, &Gauge::SetSize>(g, 12.0f, 1).SetEase(Ease::Linear);
    tw.Member<&Gauge::color>(g, Color{1, 1, 1, 0}, 1).SetEase(Ease::Linear);
    tw.Member<&Gauge::anchored>(g, Vector2{-150, 130}, 1).SetEase(Ease::Linear);
    tw.Member<&Gauge::offset>(g, Vector3{1, 2, 3}, 1).SetEase(Ease::Linear);
    RunTo(0.5);
    // Half way from 5 to 12.
    EXPECT_NEAR(g->size, 8.5f, 0.05f);
    EXPECT_NEAR(g->color.a, 0.5f, 0.01f);
    EXPECT_NEAR(g->anchored.x, -75, 1);
    EXPECT_NEAR(g->offset.z, 1.5f, 0.02f);
    RunTo(1);
    // The final values are exact for each type: the last frame writes the target, not a rounded
    // blend.
    EXPECT_EQ(g->size, 12.0f);
    EXPECT_EQ(g->color, (Color{1, 1, 1, 0}));
    EXPECT_EQ(g->anchored, Vector2(-150, 130));
    EXPECT_EQ(g->offset, Vector3(1, 2, 3));
}

TEST_F(TweenTest, PunchScaleSwingsAndComesBack) {
    // With elasticity the scale must swing below its resting 0.6, past 0.3. With none it may come
    // back to 0.6 but not go under it.
    struct Case {
        float elasticity;
        float lowest;  // bound on the smallest x scale seen
    };
    for (Case c : {Case{1, 0.3f}, Case{0, 0.6f}}) {
        SCOPED_TRACE(c.elasticity);
        GameObject* o = Make("o");
        o->SetLocalScale({0.6f, 0.6f, 1});
        Marks marks{&engine};
        double t0 = Now();
        // The punch is added to the resting scale, so 0.6 + 0.6 puts the greatest possible x at
        // 1.2; the check below asks for more than 1.1.
        tw.PunchScale(o, {0.6f, 0.6f, 1}, 0.7f, 10, c.elasticity).OnComplete([&marks] {
            marks.Add("done");
        });
        float hi = 0.6f, lo = 0.6f;
        // Looks at every frame, because the extremes lie inside the swing and the end value shows
        // nothing of them.
        while (marks.what.empty()) {
            runner.Step();
            hi = std::max(hi, o->LocalScale().x);
            lo = std::min(lo, o->LocalScale().x);
        }
        EXPECT_NEAR(marks.when[0] - t0, 0.7, 1e-5);
        EXPECT_GT(hi, 1.1f);
        if (c.elasticity > 0) {
            EXPECT_LT(lo, c.lowest);
        } else {
            EXPECT_GE(lo, c.lowest - 1e-6f);
        }
        // However it swung, the scale must return to exactly where it began, or repeated punches
        // would drift.
        EXPECT_EQ(o->LocalScale(), Vector3(0.6f, 0.6f, 1));
    }
}

TEST_F(TweenTest, CapacityGrowsPastItsLimitAndSaysSoOnce) {
    // Must exist before the capacity is exceeded in order to catch the messages.
    log::Capture logged;
    tw.SetCapacity(2, 1);  // room for 2 tweens, 1 sequence and its 2 callbacks
    GameObject* o = Make("o");
    Marks marks{&engine};
    for (int i = 0; i < 12; ++i) tw.MoveX(o, 1, 0.5f).OnComplete([&marks] { marks.Add("t"); });
    // Delayed calls are sequences, so these five exceed the sequence limit of 1 while the twelve
    // moves exceed the tween limit of 2.
    for (int i = 0; i < 5; ++i) tw.DelayedCall(0.5f, [&marks] { marks.Add("d"); });
    RunTo(0.5);
    // 12 + 5: growing loses none of them.
    EXPECT_EQ(marks.what.size(), 17u);
    // Each limit is passed many times over but reported once, giving one line for tweens and one
    // for sequences.
    EXPECT_EQ(logged.lines.size(), 2u);
    EXPECT_TRUE(logged.Contains("tweens at once"));
    EXPECT_TRUE(logged.Contains("sequences at once"));
}

TEST_F(TweenTest, OnlyAFreshTweenJoinsASequence) {
    log::Capture logged;
    GameObject* o = Make("o");
    Tween running = tw.MoveX(o, 4, 1).SetEase(Ease::Linear);
    // One frame is enough for the tween to count as running, after which a sequence must refuse
    // it.
    runner.Step();
    Sequence s = tw.NewSequence().Append(running);
    EXPECT_TRUE(logged.Contains("only a new tween"));
    // The refused tween adds no time, so the sequence stays empty.
    EXPECT_EQ(s.Duration(), 0.0f);
    RunTo(1);
    EXPECT_EQ(o->Position().x, 4.0f);  // it went on by itself
}

TEST(Easing, EndsCurvesAndSymmetry) {
    const Ease all[] = {Ease::Linear,     Ease::InSine,     Ease::OutSine,    Ease::InOutSine,
                        Ease::InQuad,     Ease::OutQuad,    Ease::InOutQuad,  Ease::InCubic,
                        Ease::OutCubic,   Ease::InOutCubic, Ease::InQuart,    Ease::OutQuart,
                        Ease::InOutQuart, Ease::InQuint,    Ease::OutQuint,   Ease::InOutQuint,
                        Ease::InExpo,     Ease::OutExpo,    Ease::InOutExpo,  Ease::InCirc,
                        Ease::OutCirc,    Ease::InOutCirc,  Ease::InBack,     Ease::OutBack,
                        Ease::InOutBack,  Ease::InElastic,  Ease::OutElastic, Ease::InOutElastic,
                        Ease::InBounce,   Ease::OutBounce,  Ease::InOutBounce};
    for (Ease e : all) {
        SCOPED_TRACE(int(e));
        // The ends are exact, which lets a finished tween land exactly on its target. Inputs
        // outside 0 to 1 are held to the nearer end.
        EXPECT_EQ(Evaluate(e, 0), 0.0f);
        EXPECT_EQ(Evaluate(e, 1), 1.0f);
        EXPECT_EQ(Evaluate(e, -1), 0.0f);
        EXPECT_EQ(Evaluate(e, 2), 1.0f);
        // Near the ends the curve is near its ends (no jumps).
        EXPECT_NEAR(Evaluate(e, 1e-6f), 0, 0.01f);
        // InCirc is steep here: just short of 1 it is still about 0.0014 below its end, which the
        // bound has to allow.
        EXPECT_NEAR(Evaluate(e, 1 - 1e-6f), 1, 0.01f);
    }
    // Each family: in(t) = 1 - out(1 - t), and in-out passes the middle at one half.
    struct Family {
        Ease in, out, inOut;
        bool squeezed;  // back and elastic have in-out curves of their own strength
    };
    const Family families[] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(int(f.in));
        for (float t : {0.1f, 0.3f, 0.5f, 0.8f}) {
            // Out is in turned half a circle: InQuad at 0.3 is 0.09 and OutQuad at 0.7 is 0.91.
            EXPECT_NEAR(Evaluate(f.in, t), 1 - Evaluate(f.out, 1 - t), 1e-5f);
            EXPECT_NEAR(Evaluate(f.inOut, t), 1 - Evaluate(f.inOut, 1 - t), 1e-5f);
        }
        EXPECT_NEAR(Evaluate(f.inOut, 0.5f), 0.5f, 1e-5f);
        // The in-out curve is the in curve squeezed into the first half.
        if (f.squeezed) {
            // For the quadratic curves this is 0.4 squared, halved: 0.08.
            EXPECT_NEAR(Evaluate(f.inOut, 0.2f), Evaluate(f.in, 0.4f) / 2, 1e-5f);
        }
    }
    struct Point {
        Ease e;
        float t, v;
    };
    // Values worked out from the formulas, to fix the shape that the symmetry checks leave open.
    // InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2, and OutExpo at 0.1 is 1 - 2^-1 = 0.5.
    const Point points[] = {
        {Ease::Linear, 0.25f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::OutBounce, 1 / 2.75f, 1},  {Ease::OutElastic, 0.1f, 1.25f},
        {Ease::OutExpo, 0.1f, 0.5f},      {Ease::InCirc, 0.6f, 0.2f},
    };
    for (const Point& p : points) EXPECT_NEAR(Evaluate(p.e, p.t), p.v, 1e-5f) << int(p.e);
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f);   // winds up below the start
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);  // and overshoots the end
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    GameObject* o = Make("o");
    tw.MoveX(o, 8, 1);
    RunTo(0.5);
    // OutQuad has covered 0.75 of the way at half time, so 8 gives 6; a linear default would give
    // 4.
    EXPECT_NEAR(o->Position().x, 6, 0.05f);
}

}  // namespace
