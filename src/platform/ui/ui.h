// The UI toolkit: canvases with a scaler, anchored rectangles, images, labels, buttons and
// sliders. UI units are canvas pixels before the scaler; positions are y up, like the screen.
//
// A canvas is an object with a Canvas; its UI is the tree of objects below it, drawn in
// tree order (later siblings on top). A screen-space canvas covers the screen over the
// world; a world-space canvas sits at its object in the world and moves with it (the
// floating points labels).
//
// The UI element's transform: anchors, pivot, anchored position and size live on its
// RectTransform; its scale and rotation are the object's local scale and rotation.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/engine.h"
#include "render/render.h"

namespace tira {

class Canvas;

class CanvasScaler : public Behaviour<CanvasScaler> {
public:
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0;  // 0: scale by width, 1: by height, blended between

    void SetMatchWidthOrHeight(float m) { matchWidthOrHeight = mathf::Clamp01(m); }
    float MatchWidthOrHeight() const { return matchWidthOrHeight; }
    // Screen pixels per UI unit on a screen of this size. The blend is geometric, so that a
    // weight of 0.5 on a screen twice as wide as the reference and as high gives sqrt(2).
    float ScaleFactor(float screenWidth, float screenHeight) const;
};

class Canvas : public Behaviour<Canvas> {
public:
    enum class Mode { Screen, World };
    Mode mode = Mode::Screen;
    int sortingOrder = 0;             // screen canvases: higher on top
    float worldUnitsPerUnit = 0.01f;  // world canvases: size of one UI unit in the world

    // Screen pixels per UI unit (the scaler's, else 1).
    float ScaleFactor() const;
    // The canvas rectangle in UI units (screen canvases fill the screen).
    Vector2 Size() const;

    void OnCreate() override;
    void OnDestroy() override;
};

class RectTransform : public Behaviour<RectTransform> {
public:
    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;     // pivot from the anchors' reference point, UI units
    Vector2 sizeDelta{100, 100};  // size beyond the anchors' span, UI units

    void SetAnchoredPosition(Vector2 p) { anchoredPosition = p; }
    Vector2 AnchoredPosition() const { return anchoredPosition; }
    void SetSizeDelta(Vector2 s) { sizeDelta = s; }
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Scale is the object's local scale (what scale tweens change).
    Vector3 Scale() const { return gameObject().LocalScale(); }
    void SetScale(Vector3 s) { gameObject().SetLocalScale(s); }

    RectTransform* ParentRect() const;
    Canvas* GetCanvas() const;

    // Size in UI units, before scale.
    Vector2 Size() const;
    // Maps the element's own space (UI units, origin at the pivot) to screen pixels (y up)
    // for screen canvases, or to world units for world canvases. Computed on demand from
    // the screen size, so it is right headless and after a resize.
    Affine2 ToCanvasSpace() const;
    // The rectangle in its own space: min corner and max corner.
    void LocalRect(Vector2& min, Vector2& max) const;
    // Screen corners (bottom-left, bottom-right, top-right, top-left).
    void ScreenCorners(Vector2 out[4]) const;
    bool ContainsScreenPoint(Vector2 screen) const;
};

class Image : public Behaviour<Image> {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };
    std::string sprite;  // empty: a plain rectangle of `color`
    Color color;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool fillFromEnd = false;  // fill from the right (or the top)
    float fillAmount = 1;
    // Takes presses that land on it, so they do not reach the world (panels).
    bool blocksPointer = false;

    void SetSprite(std::string s) { sprite = std::move(s); }
    const std::string& Sprite() const { return sprite; }
    void SetColor(Color c) { color = c; }
    Color GetColor() const { return color; }
    void SetAlpha(float a) { color.a = a; }
    float Alpha() const { return color.a; }
    void SetFillAmount(float f) { fillAmount = mathf::Clamp01(f); }
    float FillAmount() const { return fillAmount; }
};

class Label : public Behaviour<Label> {
public:
    enum class Align { Left, Center, Right };
    Color color{0, 0, 0, 1};
    float fontSize = 32;  // UI units
    Align align = Align::Center;
    // A ring of this colour around every glyph (UI units; 0: none), so the text reads on any
    // background. Drawn from the same glyph rasters.
    float outlineWidth = 0;
    Color outlineColor{0, 0, 0, 1};

    void SetText(std::string t);
    const std::string& Text() const { return text_; }
    void SetNumber(long long n) { SetText(std::to_string(n)); }
    void SetColor(Color c) { color = c; }
    void SetAlpha(float a) { color.a = a; }
    float Alpha() const { return color.a; }

    // Layout cache, rebuilt only when the text or the pixel size changes.
    struct Laid {
        uint32_t codepoint;
        float x, y;  // pen position in font pixels, y down from the block's top
    };
    struct Layout {
        int pixelSize = 0;
        float width = 0, height = 0;
        std::vector<Laid> glyphs;
        std::vector<float> lineWidths;
        std::vector<int> lineOf;  // line of each glyph
        uint32_t textVersion = 0;
        bool valid = false;
    };
    Layout& CachedLayout() const { return layout_; }
    // Bumped by every change of the text.
    uint32_t TextVersion() const { return version_; }

private:
    std::string text_;
    uint32_t version_ = 0;
    mutable Layout layout_;
};

// A press counts when the pointer goes down and up on the same usable button.
class Button : public Behaviour<Button> {
public:
    bool interactable = true;
    // Colour factors of the button's own image and label.
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    Color disabledTint{0.55f, 0.55f, 0.55f, 0.8f};

    void SetInteractable(bool v);
    bool Interactable() const { return interactable; }
    // The face is the Image on the button's object.
    void SetFace(std::string picture);
    std::string Face() const;

    // Click actions, run in the order they were added.
    void AddListener(std::function<void()> f) { onClick_.push_back(std::move(f)); }
    void RemoveAllListeners() { onClick_.clear(); }
    // Replaces every action by this one.
    void SetOnClick(std::function<void()> f);
    std::size_t ListenerCount() const { return onClick_.size(); }
    // Runs the actions as a press would (if usable).
    void Click();
    bool IsPressed() const { return pressed_; }
    Color Tint() const;

    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnDisable() override { pressed_ = false; }

private:
    std::vector<std::function<void()>> onClick_;
    bool pressed_ = false;
};

// A horizontal slider drawn as a track, a fill and a round handle. Pressing on it jumps the
// value there; dragging moves it.
class Slider : public Behaviour<Slider> {
public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Color trackColor{0.2f, 0.2f, 0.2f, 0.8f};
    Color fillColor{0.95f, 0.75f, 0.2f, 1};
    Color handleColor{1, 1, 1, 1};
    std::string handleSprite;  // empty: a round dot

    float Value() const { return value_; }
    // Clamped into the range (and rounded for whole numbers); tells the listeners if it
    // changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0..1 along the track.
    float NormalizedValue() const;
    void AddListener(std::function<void(float)> f) { onValueChanged_.push_back(std::move(f)); }
    void RemoveAllListeners() { onValueChanged_.clear(); }

    void OnPointerDown() override { FollowPointer(); }
    void OnDrag() override { FollowPointer(); }

private:
    float Clamp(float v) const;
    void FollowPointer();
    float value_ = 0;
    std::vector<std::function<void(float)>> onValueChanged_;
};

// Routes presses to the UI before the world: a press on a usable button or slider, or on a
// pointer-blocking image, goes to it and nowhere else. Add it to the engine with the
// physics system; the raw Input stays readable by everyone.
class UISystem : public System {
public:
    bool PointerPress(Vector2 screen, GameObject*& target) override;
    int Order() const override { return 0; }
    // The top-most element that would take a press at this point, or null.
    GameObject* HitTest(Vector2 screen) const;

private:
    mutable std::vector<Canvas*> roots_;  // scratch of HitTest
};

// Every live canvas, in creation order.
const std::vector<Canvas*>& Canvases();
// Draws the UI: world canvases with `worldToPixels`, or screen canvases.
class Painter;
void DrawCanvases(Renderer& r, const Affine2& worldToPixels, bool world);

}  // namespace tira
