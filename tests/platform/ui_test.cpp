#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/runner.h"
#include "platform/ui/ui.h"

using namespace tira;

namespace {

// Stands for the physics system: it takes every press that reaches it.
class FakeWorld : public System {
public:
    int presses = 0;
    GameObject* collider = nullptr;
    // Never declines a press, so its count is the number of presses the UI let through. The
    // collider is handed over as the target even when it is null.
    bool PointerPress(Vector2, GameObject*& target) override {
        ++presses;
        target = collider;
        return true;
    }
    // Has to come after the UI system: since it accepts every press, no button would see one if it
    // were asked first.
    int Order() const override { return 100; }
};

// Reads the raw pointer every frame, as the game camera does.
class PointerReader : public Behaviour<PointerReader> {
public:
    int downs = 0, worldPresses = 0;
    // Adds the pressed state as a number, so the count grows by one in a frame where the button
    // goes down, whoever took the press.
    void Update() override { downs += engine().input.GetMouseButtonDown(); }
    // Runs only when the world names this object as the target, unlike the raw reading above.
    void OnPointerDown() override { ++worldPresses; }
};

class UiFixture : public ::testing::Test {
protected:
    // Sets up the systems and a screen canvas with a 1280 x 720 reference size. At that screen
    // size one canvas unit is one pixel, so the tests can give positions in pixels.
    void SetUp() override {
        engine.AddSystem(&ui);
        engine.AddSystem(&world);
        canvas = engine.Create("Canvas");
        canvas->AddComponent<Canvas>();
        scaler = canvas->AddComponent<CanvasScaler>();
        scaler->referenceResolution = {1280, 720};
    }
    // Both anchors are the same point, so size is the full size and pos is the offset from that
    // point. Without a parent the element goes straight onto the canvas.
    GameObject* Element(const char* name, Vector2 anchor, Vector2 pos, Vector2 size,
                        GameObject* parent = nullptr) {
        GameObject* o = engine.Create(name, parent ? parent : canvas);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = anchor;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return o;
    }
    // Placed relative to the centre of the screen. The listener keeps the pointer to the counter,
    // so the counter must outlive the taps.
    Button* AddButton(Vector2 pos, int* clicks) {
        GameObject* o = Element("button", {0.5f, 0.5f}, pos, {200, 100});
        o->AddComponent<Image>();
        auto* b = o->AddComponent<Button>();
        b->AddListener([clicks] { ++*clicks; });
        return b;
    }
    // Frame numbers count from the current frame, so taps can follow one another. Four steps cover
    // the release in frame 2 and one frame beyond it.
    void Tap(Vector2 down, Vector2 up) {
        runner.PressAt(0, down);
        runner.MoveAt(1, up);
        runner.ReleaseAt(2, up);
        runner.Step(4);
    }

    // The engine is given the addresses of these two systems. Declared before it, they are
    // destroyed after it, so it never holds a pointer to a dead system.
    FakeWorld world;
    UISystem ui;
    Engine engine;
    HeadlessRunner runner{engine};
    GameObject* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
};

}  // namespace

// The ratios are blended as powers, not averaged. At 2560 x 720 the width ratio is 2 and the
// height ratio 1; an even match gives the square root of 2, where a plain average would give 1.5.
TEST(CanvasScalerWeights, BlendWidthAndHeightRatios) {
    CanvasScaler s;
    s.referenceResolution = {1280, 720};
    struct Case {
        float w, h, match, want;
    } cases[] = {
        {1280, 720, 0, 1},
        {1280, 720, 1, 1},
        {2560, 720, 0, 2},
        {2560, 720, 1, 1},
        {2560, 720, 0.5f, 1.41421356f},
        {1920, 1080, 0.3f, 1.5f},  // same shape: every weight agrees
        {2400, 1080, 0, 1.875f},
        {2400, 1080, 1, 1.5f},
        {640, 720, 0.5f, 0.70710678f},
    };
    for (const Case& c : cases) {
        s.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(s.ScaleFactor(c.w, c.h), c.want, 1e-4f)
            << c.w << "x" << c.h << " match " << c.match;
    }
    // A weight above 1 is held at 1.
    s.SetMatchWidthOrHeight(3);
    EXPECT_EQ(s.MatchWidthOrHeight(), 1);
}

TEST_F(UiFixture, AnchoringHoldsOnSeveralScreenShapes) {
    scaler->SetMatchWidthOrHeight(1);  // scale by height
    // Top-right corner, pivot at its own top-right, 10 units in from both edges.
    GameObject* corner = Element("corner", {1, 1}, {-10, -10}, {100, 50});
    // With the pivot in its own top-right corner, the offset of -10 measures the gap between the
    // corners and not from the middle of the element.
    corner->GetComponent<RectTransform>()->pivot = {1, 1};
    // A bar across the bottom, 20 units in from each side, 30 high.
    GameObject* bar = Element("bar", {0, 0}, {0, 15}, {-40, 30});
    // The anchors now span the width of the screen, so the x size is added to that span: -40
    // leaves 20 free on each side. The height still has a single anchor and stays 30.
    bar->GetComponent<RectTransform>()->anchorMax = {1, 0};
    // A child of a scaled parent at the centre grows with it.
    GameObject* parent = Element("parent", {0.5f, 0.5f}, {0, 0}, {100, 100});
    parent->SetLocalScale({2, 2, 1});
    GameObject* child = Element("child", {1, 1}, {0, 0}, {10, 10}, parent);

    struct Shape {
        int w, h;
    } shapes[] = {{1280, 720}, {1920, 1080}, {2400, 1080}, {1024, 768}, {720, 1280}};
    for (const Shape& sh : shapes) {
        // The screen changes with no frame stepped, so the corners must be worked out when they
        // are asked for.
        engine.screen = {sh.w, sh.h};
        // The match is 1, so height alone sets the scale: 1080 gives 1.5 however wide the screen
        // is.
        const float s = float(sh.h) / 720.0f, W = float(sh.w), H = float(sh.h);
        Vector2 c[4];
        // Corners run from bottom left to bottom right to top right, so c[0] and c[2] are opposite
        // and c[1] shares the right edge.
        corner->GetComponent<RectTransform>()->ScreenCorners(c);
        EXPECT_NEAR(c[2].x, W - 10 * s, 1e-2f) << sh.w << "x" << sh.h;
        EXPECT_NEAR(c[2].y, H - 10 * s, 1e-2f);
        // The far edges lie the gap plus the size away: 10 + 100 across and 10 + 50 down.
        EXPECT_NEAR(c[0].x, W - 110 * s, 1e-2f);
        EXPECT_NEAR(c[0].y, H - 60 * s, 1e-2f);
        bar->GetComponent<RectTransform>()->ScreenCorners(c);
        EXPECT_NEAR(c[0].x, 20 * s, 1e-2f);
        EXPECT_NEAR(c[1].x, W - 20 * s, 1e-2f);
        EXPECT_NEAR(c[0].y, 0, 1e-2f);
        EXPECT_NEAR(c[2].y, 30 * s, 1e-2f);
        child->GetComponent<RectTransform>()->ScreenCorners(c);
        // The parent's corner is 50 units out, doubled; the child is 10 units, doubled.
        EXPECT_NEAR(c[0].x, W / 2 + (100 - 10) * s, 1e-2f);
        EXPECT_NEAR(c[2].x, W / 2 + (100 + 10) * s, 1e-2f);
        // 20 units in from the right is inside the element; 5 units in is in the 10 unit gap
        // beside it.
        EXPECT_TRUE(
            corner->GetComponent<RectTransform>()->ContainsScreenPoint({W - 20 * s, H - 20 * s}));
        EXPECT_FALSE(
            corner->GetComponent<RectTransform>()->ContainsScreenPoint({W - 5 * s, H - 20 * s}));
    }
}

// A click needs the press and the release on the same usable button; each row breaks one of these
// conditions.
TEST_F(UiFixture, AButtonCountsDownAndUpOnItselfWhileUsable) {
    engine.screen = {1280, 720};
    int clicks = 0;
    Button* b = AddButton({0, 0}, &clicks);  // centred: 540..740 x 310..410
    struct Case {
        const char* what;
        bool usable;
        Vector2 down, up;
        int clicks;
    } cases[] = {
        {"down and up on it", true, {640, 360}, {700, 400}, 1},
        {"down on it, up off it", true, {640, 360}, {900, 360}, 0},
        {"down off it, up on it", true, {900, 360}, {640, 360}, 0},
        {"unusable", false, {640, 360}, {640, 360}, 0},
    };
    for (const Case& c : cases) {
        clicks = 0;
        b->SetInteractable(c.usable);
        Tap(c.down, c.up);
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_FALSE(b->IsPressed()) << c.what;
    }
    // Made unusable while held down: the release does nothing.
    clicks = 0;
    b->SetInteractable(true);
    runner.PressAt(0, {640, 360});
    // Lets the press take effect while the button is still usable, so the change below comes in
    // the middle of a hold.
    runner.Step(2);
    EXPECT_TRUE(b->IsPressed());
    b->SetInteractable(false);
    runner.ReleaseAt(0, {640, 360});
    runner.Step(2);
    EXPECT_EQ(clicks, 0);
    // The first touch is the pointer.
    b->SetInteractable(true);
    // The finger has identifier 7 and not 0: the first finger down acts as the pointer whatever
    // its number. It lifts at a slightly different point that is still on the button.
    runner.FingerDownAt(0, 7, {640, 360});
    runner.FingerUpAt(2, 7, {650, 350});
    runner.Step(4);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, ReplacingTheClickActionReplacesIt) {
    engine.screen = {1280, 720};
    std::vector<std::string> ran;
    int unused = 0;
    Button* b = AddButton({0, 0}, &unused);
    b->AddListener([&] { ran.push_back("second"); });
    // Drops both listeners added so far, so one action remains.
    b->SetOnClick([&] { ran.push_back("level 7"); });
    EXPECT_EQ(b->ListenerCount(), 1u);
    Tap({640, 360}, {640, 360});
    EXPECT_EQ(ran, std::vector<std::string>{"level 7"});
    EXPECT_EQ(unused, 0);
    // An action that replaces the actions takes effect from the next press.
    ran.clear();
    // The action replaces itself while it is running, so the running call has to finish
    // undisturbed and the new one must wait for the next tap.
    b->SetOnClick([&] {
        ran.push_back("old");
        b->SetOnClick([&] { ran.push_back("new"); });
    });
    Tap({640, 360}, {640, 360});
    Tap({640, 360}, {640, 360});
    EXPECT_EQ(ran, (std::vector<std::string>{"old", "new"}));
}

TEST_F(UiFixture, PressesOnUsableUiNeverReachTheWorld) {
    engine.screen = {1280, 720};
    GameObject* ball = engine.Create("ball");
    auto* reader = ball->AddComponent<PointerReader>();
    // Presses that get past the UI are now delivered to the ball, where the reader counts them.
    world.collider = ball;
    int clicks = 0;
    Button* b = AddButton({0, 0}, &clicks);
    // Anchored at the bottom left, it covers 50 to 250 both ways, well away from the button.
    GameObject* panel = Element("panel", {0, 0}, {150, 150}, {200, 200});
    auto* img = panel->AddComponent<Image>();

    struct Case {
        const char* what;
        Vector2 at;
        bool buttonUsable, panelBlocks;
        int worldPresses;
        int clicks;
    } cases[] = {
        {"on the button", {640, 360}, true, false, 0, 1},
        {"beside it", {100, 600}, true, false, 1, 0},
        {"on the unusable button", {640, 360}, false, false, 1, 0},
        {"on a plain image", {150, 150}, true, false, 1, 0},
        {"on a blocking panel", {150, 150}, true, true, 0, 0},
    };
    for (const Case& c : cases) {
        // Each row starts from zero, so its counts belong to its own tap.
        world.presses = 0;
        reader->worldPresses = 0;
        reader->downs = 0;
        clicks = 0;
        b->SetInteractable(c.buttonUsable);
        img->blocksPointer = c.panelBlocks;
        Tap(c.at, c.at);
        EXPECT_EQ(world.presses, c.worldPresses) << c.what;
        EXPECT_EQ(reader->worldPresses, c.worldPresses) << c.what;
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_EQ(reader->downs, 1) << c.what << ": the raw pointer is seen by everyone";
    }
    // A later sibling lies on top: a button over the centre of another takes the press.
    int top = 0;
    // Covers x from 590 to 790 and the first button 540 to 740, so the tap at 660 is on both and
    // only the one added later may take it.
    AddButton({50, 0}, &top);
    clicks = 0;
    b->SetInteractable(true);
    Tap({660, 360}, {660, 360});
    EXPECT_EQ(top, 1);
    EXPECT_EQ(clicks, 0);
    // An inactive button is not there.
    b->gameObject().SetActive(false);
    EXPECT_EQ(ui.HitTest({560, 360}), nullptr);
}

TEST_F(UiFixture, SlidersFollowTapsAndDrags) {
    engine.screen = {1280, 720};
    // 400 wide around the centre: x from 440 to 840.
    GameObject* o = Element("slider", {0.5f, 0.5f}, {0, 0}, {400, 40});
    auto* s = o->AddComponent<Slider>();
    s->minValue = -60;
    s->maxValue = 0;
    // Starts at the maximum, so that the press a quarter of the way along is a real change.
    s->SetValueWithoutNotify(0);
    std::vector<float> seen;
    s->AddListener([&](float v) { seen.push_back(v); });

    // A press sets the value at once, without waiting for a drag: -60 + 0.25 * 60 = -45.
    runner.PressAt(0, {540, 360});  // a quarter along
    runner.MoveAt(1, {740, 365});   // three quarters
    runner.MoveAt(2, {2000, 365});  // past the end: clamped
    runner.MoveAt(3, {2100, 365});  // still clamped: no new event
    runner.ReleaseAt(4, {2100, 365});
    runner.Step(6);
    // Four positions give three events, because the last two both clamp to 0 and the value does
    // not change.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0], -45, 1e-3f);
    EXPECT_NEAR(seen[1], -15, 1e-3f);
    EXPECT_EQ(seen[2], 0);
    EXPECT_EQ(s->Value(), 0);

    s->wholeNumbers = true;
    // Rounded to the nearest whole number, -60, which is also the minimum and so reads as 0 on the
    // normalised scale.
    s->SetValue(-59.6f);
    EXPECT_EQ(s->Value(), -60);
    EXPECT_EQ(s->NormalizedValue(), 0);
    s->interactable = false;
    // Emptied so that only the press on the disabled slider could add anything.
    seen.clear();
    runner.PressAt(0, {640, 360});
    runner.ReleaseAt(1, {640, 360});
    runner.Step(3);
    EXPECT_TRUE(seen.empty());
}

TEST_F(UiFixture, WorldSpaceElementsMoveWithTheirObject) {
    GameObject* block = engine.Create("block");
    block->SetPosition({5, 2, 0});
    GameObject* label = engine.Create("points", block);
    label->AddComponent<Canvas>()->mode = Canvas::Mode::World;
    auto* rt = label->AddComponent<RectTransform>();
    // 100 layout units make one world unit, so this is 2 wide and 0.5 high. Around (5, 2) the left
    // edge is at 4 and the top at 2.25.
    rt->sizeDelta = {200, 50};
    label->AddComponent<Label>()->SetText("+100");
    Vector2 c[4];
    rt->ScreenCorners(c);  // world units for a world canvas
    EXPECT_NEAR(c[0].x, 4, 1e-4f);
    EXPECT_NEAR(c[2].y, 2.25f, 1e-4f);
    block->SetPosition({-1, 0, 0});
    label->SetLocalScale({2, 2, 1});  // the points label's pulse
    rt->ScreenCorners(c);
    // Doubled in scale, the label reaches 2 units to each side of -1 and 0.5 up and down. It
    // therefore covers the point (0, 0) in world units, so the empty hit test below is not just a
    // miss.
    EXPECT_NEAR(c[0].x, -3, 1e-4f);
    EXPECT_NEAR(c[2].y, 0.5f, 1e-4f);
    // Not a target for presses on the screen.
    EXPECT_EQ(ui.HitTest({0, 0}), nullptr);
}
