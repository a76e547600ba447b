/*
 * Checks what game code sees of the mouse, touches, wheel and back key from one frame to the next.
 * Scripted events go through the headless runner into the engine's input, and a recorder component
 * copies that state during its update into a list with one entry per frame, which a test reads
 * after all frames have run. Index f in the list is therefore frame f of the script. One test
 * skips the runner and feeds the input object directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/runner.h"

using namespace tira;

namespace {

// What one frame's handlers saw.
struct Seen {
    bool down, held, up, back;
    Vector2 pointer;
    float wheel;
    std::vector<Touch> touches;
};

// Copies the state while the frame is in progress; press, release and wheel values last a single
// frame and could not be read afterwards.
class Recorder : public Behaviour<Recorder> {
public:
    std::vector<Seen>* out = nullptr;
    void Update() override {
        const Input& in = engine().input;
        Seen s{in.GetMouseButtonDown(),
               in.GetMouseButton(),
               in.GetMouseButtonUp(),
               in.BackPressed(),
               in.MousePosition(),
               in.ScrollDelta(),
               {}};
        for (int i = 0; i < in.TouchCount(); ++i) s.touches.push_back(in.GetTouch(i));
        out->push_back(s);
    }
};

class InputTest : public ::testing::Test {
protected:
    // The recorder is in place before the first step, which keeps list index and frame number
    // equal, and its target is set before Update can use it.
    void SetUp() override { engine.Create("recorder")->AddComponent<Recorder>()->out = &seen; }
    Engine engine;
    HeadlessRunner runner{engine};
    std::vector<Seen> seen;
};

float Distance(Vector2 a, Vector2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

TEST_F(InputTest, PinchGivesWhatAPinchZoomNeeds) {
    const Vector2 a{400, 300}, b{600, 300}, a2{300, 320}, b2{700, 280};
    const int frames = 8;
    runner.PinchAt(0, a, b, a2, b2, frames);
    // Frame 0 lands, frames 1 to 8 move, frame 9 lifts and frame 10 has no touches: eleven in all.
    runner.Step(frames + 3);
    ASSERT_EQ(seen.size(), std::size_t(frames + 3));

    // Frame 0: both fingers land, nothing has moved yet.
    ASSERT_EQ(seen[0].touches.size(), 2u);
    for (const Touch& t : seen[0].touches) {
        EXPECT_EQ(t.phase, TouchPhase::Began);
        EXPECT_EQ(t.deltaPosition, Vector2());
    }
    // Every later frame: position minus movement is where the finger was a frame before, so
    // the camera's per-frame spread increments add up to the whole spread.
    float zoom = 0;
    // Includes the lifting frame, where the fingers must not jump either.
    for (int f = 1; f <= frames + 1; ++f) {
        ASSERT_EQ(seen[std::size_t(f)].touches.size(), 2u) << f;
        const auto& now = seen[std::size_t(f)].touches;
        const auto& before = seen[std::size_t(f - 1)].touches;
        for (int k = 0; k < 2; ++k) {
            Vector2 prev = now[std::size_t(k)].position - now[std::size_t(k)].deltaPosition;
            EXPECT_NEAR(prev.x, before[std::size_t(k)].position.x, 1e-3f) << f;
            EXPECT_NEAR(prev.y, before[std::size_t(k)].position.y, 1e-3f) << f;
        }
        // The spread now minus the spread a frame before, both taken from this frame's data alone,
        // as a pinch zoom would do it.
        zoom += (Distance(now[0].position, now[1].position) -
                 Distance(now[0].position - now[0].deltaPosition,
                          now[1].position - now[1].deltaPosition)) *
                0.05f;
        EXPECT_EQ(now[0].phase, f <= frames ? TouchPhase::Moved : TouchPhase::Ended) << f;
    }
    // The steps cancel out to last minus first: the spread goes from 200 to about 402, so the zoom
    // is about 10.1.
    EXPECT_NEAR(zoom, (Distance(a2, b2) - Distance(a, b)) * 0.05f, 1e-3f);
    EXPECT_EQ(seen[std::size_t(frames)].touches[1].position, b2);
    // The ended touches are gone the frame after.
    EXPECT_TRUE(seen[std::size_t(frames + 2)].touches.empty());

    // The first finger was the pointer the whole time.
    EXPECT_TRUE(seen[0].down);
    // Held covers landing and moving, but not the frame in which the finger lifts.
    for (int f = 0; f <= frames; ++f) EXPECT_TRUE(seen[std::size_t(f)].held) << f;
    EXPECT_TRUE(seen[std::size_t(frames + 1)].up);
    EXPECT_EQ(seen[std::size_t(frames + 1)].pointer, a2);
}

TEST_F(InputTest, PrimaryButtonAndPointerFrameByFrame) {
    runner.PressAt(0, {10, 20});
    runner.MoveAt(1, {30, 40});
    runner.ReleaseAt(3, {50, 60});
    runner.PressAt(5, {1, 1});  // a click inside one frame
    runner.ReleaseAt(5, {2, 2});
    runner.Step(7);
    struct Row {
        bool down, held, up;
        Vector2 pointer;
    };
    // In row 2 nothing happens, so the button stays held and the pointer stays put. Row 5 is the
    // click inside one frame: both edges are reported while held is already false, so code that
    // looks at held alone would miss it.
    const Row want[] = {{true, true, false, {10, 20}},   {false, true, false, {30, 40}},
                        {false, true, false, {30, 40}},  {false, false, true, {50, 60}},
                        {false, false, false, {50, 60}}, {true, false, true, {2, 2}},
                        {false, false, false, {2, 2}}};
    for (std::size_t f = 0; f < std::size(want); ++f) {
        EXPECT_EQ(seen[f].down, want[f].down) << f;
        EXPECT_EQ(seen[f].held, want[f].held) << f;
        EXPECT_EQ(seen[f].up, want[f].up) << f;
        EXPECT_EQ(seen[f].pointer, want[f].pointer) << f;
    }
}

TEST_F(InputTest, OnlyTheFirstFingerDrivesThePointer) {
    // Finger ids are arbitrary numbers; the pointer goes by which finger landed first, not by the
    // lowest id or index.
    runner.FingerDownAt(0, 7, {100, 100});
    runner.FingerDownAt(1, 8, {500, 500});
    runner.FingerMoveAt(2, 8, {520, 500});  // the second finger moves: not the pointer
    runner.FingerUpAt(3, 7, {110, 100});    // the first lifts while the second stays
    runner.FingerMoveAt(4, 8, {540, 500});
    runner.FingerUpAt(5, 8, {540, 500});
    runner.FingerDownAt(6, 9, {200, 200});  // a fresh touch drives it again
    runner.Step(7);
    EXPECT_TRUE(seen[0].down);
    EXPECT_EQ(seen[2].pointer, Vector2(100, 100));
    EXPECT_TRUE(seen[3].up);
    EXPECT_EQ(seen[3].pointer, Vector2(110, 100));
    // The remaining finger does not take over the pointer; the button stays up until a new first
    // touch.
    EXPECT_FALSE(seen[4].held);
    EXPECT_EQ(seen[4].pointer, Vector2(110, 100));
    ASSERT_EQ(seen[4].touches.size(), 1u);
    EXPECT_EQ(seen[4].touches[0].fingerId, 8);
    // From 520 to 540. A finger that is not the pointer still gets its own movement.
    EXPECT_EQ(seen[4].touches[0].deltaPosition, Vector2(20, 0));
    // Finger 8 was not the pointer, so its lifting is no button release.
    EXPECT_FALSE(seen[5].up);
    EXPECT_TRUE(seen[6].down);
    EXPECT_EQ(seen[6].pointer, Vector2(200, 200));
}

TEST_F(InputTest, StrayTouchEventsAreHarmless) {
    Input& in = engine.input;
    in.FingerDown(1, {5, 5});
    in.FingerDown(1, {9, 9});  // the same finger twice
    in.FingerMove(4, {1, 1});  // a finger that never went down
    in.FingerUp(4, {1, 1});
    // The repeated landing is ignored and keeps the first position; the unknown finger adds no
    // touch.
    EXPECT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).position, Vector2(5, 5));
    // An index outside the list, on either side, gives a touch marked as ended instead of reading
    // out of bounds.
    EXPECT_EQ(in.GetTouch(3).phase, TouchPhase::Ended);
    EXPECT_EQ(in.GetTouch(-1).phase, TouchPhase::Ended);
    in.FingerUp(1, {5, 5});
    in.FingerDown(1, {6, 6});  // lifted and down again within one frame
    in.FingerMove(1, {7, 7});
    // Clears away what ended this frame: of the lifted touch and the new one with the same id,
    // just the new one may remain.
    in.EndFrame();
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).position, Vector2(7, 7));
    EXPECT_TRUE(in.GetMouseButton());
}

TEST_F(InputTest, WheelIsATenthPerNotchForOneFrame) {
    runner.WheelAt(0, 1);
    runner.WheelAt(0, 1);
    runner.WheelAt(2, -3);
    runner.Step(4);
    // Two notches in one frame add up to 0.2, and frames without a notch read 0.
    const float want[] = {0.2f, 0, -0.3f, 0};
    for (std::size_t f = 0; f < 4; ++f) EXPECT_NEAR(seen[f].wheel, want[f], 1e-6f) << f;
}

TEST_F(InputTest, EscapeAndAndroidBackAreOneBackAction) {
    runner.KeyAt(0, keys::Escape);
    runner.KeyAt(2, keys::AndroidBack);
    // An ordinary key, to show that not just any key counts as back.
    runner.KeyAt(4, 'a');
    runner.BackAt(5);
    runner.Step(6);
    const bool want[] = {true, false, true, false, false, true};
    for (std::size_t f = 0; f < 6; ++f) EXPECT_EQ(seen[f].back, want[f]) << f;
}

}  // namespace
