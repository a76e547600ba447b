/*
 * Turns the tree of UI objects into rectangles, pictures and pointer hits. Geometry is worked out
 * on demand: RootFrame gives the frame of a root object and ChildFrame derives each element's
 * frame from its parent's, and drawing, hit testing and the RectTransform queries share these two,
 * so an element is pressed where it is drawn. Canvases enter a shared list on creation and leave
 * it on destruction; RootCanvases filters and sorts that list. DrawNode then walks a tree from
 * back to front, and HitNode walks it the opposite way. A label's laid-out glyphs are kept between
 * draws until its text version or its size in pixels calls for new ones.
 */
#include "ui/ui.h"

#include <algorithm>
#include <cmath>

#include "render/render_system.h"

namespace tira {

namespace {

// Built on first use, so it exists whenever the first canvas registers. The pointers are not
// owned: OnDestroy must take a canvas out, or later walks would follow a dangling pointer.
std::vector<Canvas*>& CanvasList() {
    static std::vector<Canvas*> all;
    return all;
}

// Where an element sits: its own space (origin at the pivot) mapped to canvas space, and its
// rectangle in its own space.
struct Frame {
    Affine2 map;
    Vector2 min, max;
};

// At least 1 by 1, so a screen that has no size yet (0 by 0) still gives the scaler positive
// numbers to divide and take logarithms of.
Vector2 ScreenSize(const Component& c) {
    const Screen& s = c.engine().screen;
    return {float(std::max(1, s.width)), float(std::max(1, s.height))};
}

// The search includes the object itself, so a caller that wants an ancestor passes the parent, as
// ParentRect does.
RectTransform* NearestRect(const GameObject* o) {
    for (; o; o = o->Parent())
        if (auto* r = o->GetComponent<RectTransform>()) return r;
    return nullptr;
}

// The search starts at the parent so that the canvas does not find itself. A canvas below another
// one is not a root: it is laid out and drawn as part of the outer tree.
bool IsRootCanvas(const Canvas& c) {
    const GameObject* p = c.gameObject().Parent();
    return !p || !p->GetComponentInParent<Canvas>();
}

// The frame of a canvas's own object.
Frame RootFrame(const GameObject& o, const Canvas* canvas, const RectTransform* rt) {
    Frame f;
    // The origin goes to the pivot in UI units first, then everything is scaled to pixels. With a
    // factor of 2, a size of 1280x720 and a centred pivot, the origin lands on pixel (1280, 720)
    // and the rectangle runs from (-640, -360) to (640, 360).
    if (canvas && canvas->mode == Canvas::Mode::Screen) {
        const float sf = canvas->ScaleFactor();
        const Vector2 size = canvas->Size();
        const Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
        f.map = Affine2::Scale(sf, sf) * Affine2::Translate({pivot.x * size.x, pivot.y * size.y});
        f.min = {-pivot.x * size.x, -pivot.y * size.y};
        f.max = {(1 - pivot.x) * size.x, (1 - pivot.y) * size.y};
        return f;
    }
    // In the world: at the object, one UI unit = worldUnitsPerUnit world units.
    const float k = canvas ? canvas->worldUnitsPerUnit : 0.01f;
    // World position, rotation and lossy scale already include the ancestors, so no parent frame
    // is multiplied in here. At k = 0.01 and scale 1, a rectangle 100 units wide covers 1 world
    // unit.
    Vector3 s = o.LossyScale();
    f.map = Affine2::TRS(o.Position(), o.Rotation(), {s.x * k, s.y * k});
    // Without a RectTransform the rectangle is empty and sits at the object's origin.
    const Vector2 size = rt ? rt->sizeDelta : Vector2{};
    const Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
    f.min = {-pivot.x * size.x, -pivot.y * size.y};
    f.max = {(1 - pivot.x) * size.x, (1 - pivot.y) * size.y};
    return f;
}

Frame ChildFrame(const Frame& parent, const RectTransform& rt) {
    // The anchors are fractions of the parent's rectangle. Over a parent 200 wide, anchors 0 and 1
    // with a sizeDelta of -20 give 180; with both anchors equal the span adds nothing and
    // sizeDelta is the whole size.
    const Vector2 span = parent.max - parent.min;
    Vector2 size{span.x * (rt.anchorMax.x - rt.anchorMin.x) + rt.sizeDelta.x,
                 span.y * (rt.anchorMax.y - rt.anchorMin.y) + rt.sizeDelta.y};
    // The reference point lies between the anchors at the pivot's fraction. For anchors 0 and 1
    // and pivot 0.5 it is the middle of the parent, and anchoredPosition moves the pivot from
    // there.
    Vector2 ref{mathf::Lerp(rt.anchorMin.x, rt.anchorMax.x, rt.pivot.x),
                mathf::Lerp(rt.anchorMin.y, rt.anchorMax.y, rt.pivot.y)};
    Vector2 at{parent.min.x + span.x * ref.x + rt.anchoredPosition.x,
               parent.min.y + span.y * ref.y + rt.anchoredPosition.y};
    const GameObject& o = rt.gameObject();
    Vector3 s = o.LocalScale();
    Frame f;
    // Local scale and rotation go into the map and not into min and max. The size therefore stays
    // in unscaled UI units, while children inherit the scale through the parent's map.
    f.map = parent.map * Affine2::TRS(at, o.LocalRotation(), {s.x, s.y});
    f.min = {-rt.pivot.x * size.x, -rt.pivot.y * size.y};
    f.max = {(1 - rt.pivot.x) * size.x, (1 - rt.pivot.y) * size.y};
    return f;
}

// Objects without a RectTransform between elements pass their parent's frame through.
Frame FrameOfObject(const GameObject& o) {
    Canvas* own = o.GetComponent<Canvas>();
    auto* rt = o.GetComponent<RectTransform>();
    // The climb ends at a root canvas or at an object without a parent. A nested canvas does not
    // end it and is placed like an ordinary child.
    if ((own && IsRootCanvas(*own)) || !o.Parent())
        return RootFrame(o, own ? own : o.GetComponentInParent<Canvas>(), rt);
    // Each query climbs to the root again and nothing is cached, so a change to an ancestor shows
    // at once and the cost grows with depth.
    Frame pf = FrameOfObject(*o.Parent());
    return rt ? ChildFrame(pf, *rt) : pf;
}

Frame FrameOf(const RectTransform& rt) {
    return FrameOfObject(rt.gameObject());
}

// Unit square [-0.5, 0.5]^2 onto the rectangle of a frame.
Affine2 RectMap(const Frame& f) {
    // For a rectangle from (-50, -20) to (50, 20) the centre is (0, 0) and the scale (100, 40), so
    // the unit corner (0.5, 0.5) lands on (50, 20).
    Vector2 c = (f.min + f.max) * 0.5f, s = f.max - f.min;
    return f.map * Affine2::Translate(c) * Affine2::Scale(s.x, s.y);
}

Color Mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Walks a pen over the text and stores unaligned positions in font pixels; alignment and scaling
// are left to DrawLabel, which also records the text version. The glyphs and lineOf vectors grow
// together and must stay the same length.
void LayOut(Renderer& r, const Label& label, int pixelSize) {
    Label::Layout& l = label.CachedLayout();
    l.glyphs.clear();
    l.lineWidths.clear();
    l.lineOf.clear();
    l.pixelSize = pixelSize;
    const float lineH = float(r.LineHeight(pixelSize));
    const std::string& t = label.Text();
    float x = 0;
    int line = 0;
    uint32_t prev = 0;
    // NextCodepoint moves i past the bytes it read, which is why the loop has no increment of its
    // own.
    for (std::size_t i = 0; i < t.size();) {
        uint32_t cp = NextCodepoint(t, i);
        if (cp == '\n') {
            l.lineWidths.push_back(x);
            x = 0;
            ++line;
            // Zero means no previous glyph, so kerning is not applied across a line break.
            prev = 0;
            continue;
        }
        const Renderer::Glyph* g = r.GetGlyph(cp, pixelSize);
        if (!g) break;
        if (prev) x += r.Kerning(prev, cp, pixelSize);
        l.glyphs.push_back({cp, x, float(line) * lineH});
        l.lineOf.push_back(line);
        x += g->advance;
        prev = cp;
    }
    // The last line has no newline to close it. Adding it here also keeps lineWidths from being
    // empty, which the dereferenced max_element below depends on.
    l.lineWidths.push_back(x);
    l.width = *std::max_element(l.lineWidths.begin(), l.lineWidths.end());
    l.height = float(l.lineWidths.size()) * lineH;
    l.valid = true;
}

void DrawLabel(Painter& p, const Label& label, const Frame& f, Color tint) {
    if (label.Text().empty()) return;
    Renderer& r = p.renderer();
    const Affine2 toPx = p.Map() * f.map;
    const float ppu = toPx.ScaleY();  // pixels per UI unit
    const float want = label.fontSize * ppu;
    // Text under two pixels high is not drawn at all.
    if (want < 2) return;
    Label::Layout& l = label.CachedLayout();
    // Keep the laid-out size through small zooms and scale pulses.
    const bool sizeOk =
        l.pixelSize > 0 && float(l.pixelSize) <= want * 1.15f && float(l.pixelSize) * 1.15f >= want;
    if (!l.valid || !sizeOk || l.textVersion != label.TextVersion()) {
        LayOut(r, label, std::clamp(int(std::lround(want)), 4, 400));
        l.textVersion = label.TextVersion();
    }
    if (l.glyphs.empty()) return;
    // This takes up the difference between the laid-out and the wanted size, so the text keeps its
    // fontSize whichever raster size is cached.
    const float s = label.fontSize / float(l.pixelSize);  // UI units per font pixel
    const float lineH = float(r.LineHeight(l.pixelSize));
    // The block is centred vertically in the rectangle. UI y runs up while the stored glyph y runs
    // down from the top, so the glyph offsets are subtracted below.
    const float top = (f.min.y + f.max.y) * 0.5f + l.height * s * 0.5f;
    (void)lineH;
    // Draws the whole text once, shifted by offset. The outline and the face both use it, so their
    // glyphs line up.
    auto pass = [&](Vector2 offset, Color c) {
        for (std::size_t i = 0; i < l.glyphs.size(); ++i) {
            const Label::Laid& g = l.glyphs[i];
            const Renderer::Glyph* gl = r.GetGlyph(g.codepoint, l.pixelSize);
            // A glyph without a picture draws nothing; its advance is already part of the stored
            // positions.
            if (!gl || !gl->region.Valid()) continue;
            const float lw = l.lineWidths[std::size_t(l.lineOf[i])] * s;
            float left = f.min.x;
            if (label.align == Label::Align::Center) left = (f.min.x + f.max.x - lw) * 0.5f;
            if (label.align == Label::Align::Right) left = f.max.x - lw;
            const float x0 = left + offset.x + (g.x + gl->offsetX) * s,
                        x1 = x0 + float(gl->region.w) * s;
            const float y0 = top + offset.y - g.y * s, y1 = y0 - float(gl->region.h) * s;
            Vector2 corners[4] = {toPx({x0, y0}), toPx({x1, y0}), toPx({x1, y1}), toPx({x0, y1})};
            r.Quad(gl->region, corners, c);
        }
    };
    if (label.outlineWidth > 0) {
        const Color oc = Mul(label.outlineColor, tint);
        // 0.7071 is about 1/sqrt(2), which puts the diagonal copies at the same distance w as the
        // straight ones. The ring is drawn first so that the face covers its middle.
        const float w = label.outlineWidth, d = w * 0.7071f;
        const Vector2 ring[8] = {{w, 0}, {-w, 0}, {0, w},  {0, -w},
                                 {d, d}, {-d, d}, {d, -d}, {-d, -d}};
        for (Vector2 o : ring) pass(o, oc);
    }
    pass({0, 0}, Mul(label.color, tint));
}

void DrawImage(Painter& p, const Image& img, const Frame& f, Color tint) {
    const Color c = Mul(img.color, tint);
    Painter local(p.renderer(), p.Map() * RectMap(f), 1);
    if (img.type == Image::Type::Filled) {
        // Clamped again because fillAmount is a public field and can be set without SetFillAmount.
        const float a = mathf::Clamp01(img.fillAmount);
        // The visible part is a range of fractions along each axis. A horizontal fill of 0.25
        // shows x from 0 to 0.25, or from 0.75 to 1 when it starts at the far end.
        float x0 = 0, x1 = 1, y0 = 0, y1 = 1;
        if (img.fillMethod == Image::FillMethod::Horizontal) {
            (img.fillFromEnd ? x0 : x1) = img.fillFromEnd ? 1 - a : a;
        } else {
            (img.fillFromEnd ? y0 : y1) = img.fillFromEnd ? 1 - a : a;
        }
        local.PicturePart(img.sprite, Affine2{}, c, x0, y0, x1, y1);
        return;
    }
    local.Picture(img.sprite, Affine2{}, c);
}

void DrawSlider(Painter& p, const Slider& s, const Frame& f) {
    // The slider greys itself from its own flag; DrawNode does not hand it the tint of a button
    // above it.
    const Color tint = s.interactable ? Color{1, 1, 1, 1} : Color{0.55f, 0.55f, 0.55f, 0.6f};
    const Vector2 size = f.max - f.min;
    // In a rectangle 200 by 40 the track is 12 thick and the handle 40 across. The handle is
    // centred on the value, so at either end half of it reaches past the rectangle.
    const float cy = (f.min.y + f.max.y) * 0.5f, th = size.y * 0.3f;
    const float t = s.NormalizedValue();
    const float hx = f.min.x + size.x * t;
    Painter px(p.renderer(), p.Map() * f.map, 1);
    auto box = [&](float x0, float x1, Color c) {
        Affine2 m = Affine2::Translate({(x0 + x1) * 0.5f, cy}) * Affine2::Scale(x1 - x0, th);
        px.Picture("", m, Mul(c, tint));
    };
    box(f.min.x, f.max.x, s.trackColor);
    // At the minimum the fill would have no width, so it is left out.
    if (hx > f.min.x) box(f.min.x, hx, s.fillColor);
    if (s.handleSprite.empty()) {
        Painter dots(p.renderer(), p.Map() * f.map, 1);
        dots.Dot({hx, cy}, size.y * 0.5f, Mul(s.handleColor, tint));
    } else {
        px.Picture(s.handleSprite, Affine2::Translate({hx, cy}) * Affine2::Scale(size.y, size.y),
                   Mul(s.handleColor, tint));
    }
}

// A button's tint also reaches what it holds (its price, its count), so a button that cannot
// be used looks so as a whole.
void DrawNode(Painter& p, const GameObject& o, const Frame* parent,
              Color inherited = {1, 1, 1, 1}) {
    // An inactive object hides its whole subtree, whereas a disabled component below hides only
    // itself.
    if (!o.ActiveSelf()) return;
    Frame f;
    // Points either at the caller's frame or at the local f. Both live on the stack, which is
    // enough because the children are drawn before this call returns.
    const Frame* mine = parent;
    if (auto* rt = o.GetComponent<RectTransform>()) {
        f = parent ? ChildFrame(*parent, *rt) : RootFrame(o, o.GetComponent<Canvas>(), rt);
        mine = &f;
    } else if (!parent) {
        f = RootFrame(o, o.GetComponent<Canvas>(), nullptr);
        mine = &f;
    }
    Color tint = inherited;
    // Factors multiply on the way down, so a button inside a disabled button is dimmed by both
    // tints.
    if (auto* b = o.GetComponent<Button>(); b && b->enabled) {
        const Color t = b->Tint();
        tint = {tint.r * t.r, tint.g * t.g, tint.b * t.b, tint.a * t.a};
    }
    // The order of these calls is the stacking order: image, slider, label, then the children over
    // them.
    if (auto* img = o.GetComponent<Image>(); img && img->enabled) DrawImage(p, *img, *mine, tint);
    if (auto* s = o.GetComponent<Slider>(); s && s->enabled) DrawSlider(p, *s, *mine);
    if (auto* l = o.GetComponent<Label>(); l && l->enabled) DrawLabel(p, *l, *mine, tint);
    for (const GameObject* ch : o.Children()) DrawNode(p, *ch, mine, tint);
}

// Replaces the contents of out with the active root canvases of one kind, lowest sortingOrder
// first. Equal orders keep creation order, so the canvas created later ends up on top.
void RootCanvases(bool world, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : CanvasList())
        if (c->IsActiveAndEnabled() && (c->mode == Canvas::Mode::World) == world &&
            IsRootCanvas(*c))
            out.push_back(c);
    // Stable, by sorting order; an insertion sort needs no buffer for the few canvases.
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t k = i; k > 0 && out[k]->sortingOrder < out[k - 1]->sortingOrder; --k)
            std::swap(out[k], out[k - 1]);
}

std::vector<Canvas*> RootCanvases(bool world) {
    std::vector<Canvas*> out;
    RootCanvases(world, out);
    return out;
}

// Top-most first: later canvases, later siblings and children before their parent.
GameObject* HitNode(GameObject& o, const Frame* parent, Vector2 screen, bool& stop) {
    if (!o.ActiveSelf()) return nullptr;
    Frame f;
    const Frame* mine = parent;
    if (auto* rt = o.GetComponent<RectTransform>()) {
        f = parent ? ChildFrame(*parent, *rt) : RootFrame(o, o.GetComponent<Canvas>(), rt);
        mine = &f;
    } else if (!parent) {
        f = RootFrame(o, o.GetComponent<Canvas>(), nullptr);
        mine = &f;
    }
    const auto& kids = o.Children();
    // Counts down with an unsigned index: the test comes before the decrement, so an empty list
    // ends the loop at once.
    for (std::size_t i = kids.size(); i-- > 0;) {
        GameObject* hit = HitNode(*kids[i], mine, screen, stop);
        // A stop without a hit must travel up through every level too, or a sibling underneath
        // would be offered the press.
        if (hit || stop) return hit;
    }
    // An object without a RectTransform only hands its parent's frame to its children and cannot
    // be hit itself.
    if (!o.GetComponent<RectTransform>()) return nullptr;
    auto* b = o.GetComponent<Button>();
    auto* s = o.GetComponent<Slider>();
    auto* img = o.GetComponent<Image>();
    const bool target =
        (b && b->enabled) || (s && s->enabled) || (img && img->enabled && img->blocksPointer);
    if (!target) return nullptr;
    Affine2 inv;
    // A map without an inverse, such as one with zero scale, covers no area to press.
    if (!mine->map.Invert(inv)) return nullptr;
    // Testing in the element's own space keeps the comparison a plain box test even when the
    // element is rotated. The edges count as inside.
    Vector2 q = inv(screen);
    if (q.x < mine->min.x || q.x > mine->max.x || q.y < mine->min.y || q.y > mine->max.y)
        return nullptr;
    // The top-most target decides: an unusable button neither fires nor lets the press by
    // to what lies under it in the UI, but leaves it to the world.
    stop = true;
    // A blocking image keeps the press even when the button on the same object is not
    // interactable.
    const bool usable = (b && b->enabled && b->interactable) ||
                        (s && s->enabled && s->interactable) ||
                        (img && img->enabled && img->blocksPointer);
    return usable ? &o : nullptr;
}

}  // namespace

// ---- Scaler and canvas ----

float CanvasScaler::ScaleFactor(float w, float h) const {
    // Protects the divisions and logarithms below from zero and negative sizes.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1;
    // Blending logarithms treats doubling and halving alike: a screen twice as wide and half as
    // high as the reference gives 1 and -1, and a weight of 0.5 makes the factor 1.
    const float lw = std::log2(w / referenceResolution.x);
    const float lh = std::log2(h / referenceResolution.y);
    return std::exp2(mathf::Lerp(lw, lh, mathf::Clamp01(matchWidthOrHeight)));
}

float Canvas::ScaleFactor() const {
    // World canvases get their scale from worldUnitsPerUnit in RootFrame instead.
    if (mode == Mode::World) return 1;
    const Vector2 s = ScreenSize(*this);
    auto* scaler = gameObject().GetComponent<CanvasScaler>();
    return scaler && scaler->enabled ? scaler->ScaleFactor(s.x, s.y) : 1.0f;
}

Vector2 Canvas::Size() const {
    if (mode == Mode::World) {
        auto* rt = gameObject().GetComponent<RectTransform>();
        return rt ? rt->sizeDelta : Vector2{};
    }
    // On a 1920x1080 screen with a factor of 1.5 the canvas measures 1280x720 units.
    return ScreenSize(*this) / ScaleFactor();
}

void Canvas::OnCreate() {
    auto& all = CanvasList();
    // The search keeps a canvas from being listed, and so drawn, twice.
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Canvas::OnDestroy() {
    auto& all = CanvasList();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// This is the list itself and not a copy, so creating or destroying a canvas while iterating over
// it invalidates the iterators.
const std::vector<Canvas*>& Canvases() {
    return CanvasList();
}

// ---- Rect transform ----

RectTransform* RectTransform::ParentRect() const {
    const GameObject* p = gameObject().Parent();
    return p ? NearestRect(p) : nullptr;
}

Canvas* RectTransform::GetCanvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

Vector2 RectTransform::Size() const {
    Frame f = FrameOf(*this);
    return f.max - f.min;
}

Affine2 RectTransform::ToCanvasSpace() const {
    return FrameOf(*this).map;
}

void RectTransform::LocalRect(Vector2& min, Vector2& max) const {
    Frame f = FrameOf(*this);
    min = f.min;
    max = f.max;
}

void RectTransform::ScreenCorners(Vector2 out[4]) const {
    Frame f = FrameOf(*this);
    out[0] = f.map(f.min);
    out[1] = f.map({f.max.x, f.min.y});
    out[2] = f.map(f.max);
    out[3] = f.map({f.min.x, f.max.y});
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Frame f = FrameOf(*this);
    Affine2 inv;
    // An element that cannot be inverted contains no point.
    if (!f.map.Invert(inv)) return false;
    Vector2 q = inv(screen);
    return q.x >= f.min.x && q.x <= f.max.x && q.y >= f.min.y && q.y <= f.max.y;
}

// ---- Label ----

void Label::SetText(std::string t) {
    // Setting the same text again leaves the version alone, so callers may do it every frame
    // without forcing a new layout.
    if (t == text_) return;
    text_ = std::move(t);
    ++version_;
}

// ---- Button ----

void Button::SetInteractable(bool v) {
    interactable = v;
    // Disabling a held button forgets the press, so the release does not click even if the button
    // is enabled again before it.
    if (!v) pressed_ = false;
}

void Button::SetFace(std::string picture) {
    if (auto* img = gameObject().GetComponent<Image>()) img->sprite = std::move(picture);
}

std::string Button::Face() const {
    auto* img = gameObject().GetComponent<Image>();
    return img ? img->sprite : std::string();
}

void Button::SetOnClick(std::function<void()> f) {
    // An empty function just removes the actions.
    onClick_.clear();
    if (f) onClick_.push_back(std::move(f));
}

void Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) return;
    // An action may replace the actions; run the ones of this press.
    auto actions = onClick_;
    for (auto& a : actions)
        if (a) a();
}

Color Button::Tint() const {
    // Disabled wins over pressed.
    if (!interactable) return disabledTint;
    if (pressed_) return pressedTint;
    return {1, 1, 1, 1};
}

void Button::OnPointerDown() {
    pressed_ = interactable;
}

void Button::OnPointerUp() {
    const bool was = pressed_;
    // Cleared before Click, so an action that asks IsPressed already sees the button released.
    pressed_ = false;
    if (!was || !interactable) return;
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (rt && rt->ContainsScreenPoint(engine().input.MousePosition())) Click();
}

// ---- Slider ----

float Slider::Clamp(float v) const {
    // The limits may be given in either order.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
}

void Slider::SetValue(float v) {
    float nv = Clamp(v);
    // Compared after clamping, so dragging past an end does not notify again and again.
    if (nv == value_) return;
    value_ = nv;
    // Iterates over a copy because a listener may add or remove listeners. The value is already
    // stored, and each listener is passed the current one, even if an earlier listener changed it.
    auto listeners = onValueChanged_;
    for (auto& f : listeners)
        if (f) f(value_);
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero. A reversed one works: with min 10, max 0 and value 2,
    // -8 / -10 gives 0.8.
    if (maxValue == minValue) return 0;
    return mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::FollowPointer() {
    if (!interactable) return;
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    Frame f = FrameOf(*rt);
    Affine2 inv;
    if (!f.map.Invert(inv)) return;
    // Only x is used, so a drag keeps working when the pointer strays above or below the track.
    Vector2 q = inv(engine().input.MousePosition());
    float w = f.max.x - f.min.x;
    // A quarter of the way along a range of 0 to 10 gives 2.5, which SetValue rounds to 3 for
    // whole numbers.
    float t = w > 0 ? mathf::Clamp01((q.x - f.min.x) / w) : 0;
    SetValue(mathf::Lerp(minValue, maxValue, t));
}

// ---- Pointer routing and drawing ----

GameObject* UISystem::HitTest(Vector2 screen) const {
    // Reuses the member's storage, so a press does not need a new vector each time.
    std::vector<Canvas*>& roots = roots_;
    // Only screen canvases are tested; world canvases take no presses here.
    RootCanvases(false, roots);
    for (std::size_t i = roots.size(); i-- > 0;) {
        bool stop = false;
        GameObject* hit = HitNode(roots[i]->gameObject(), nullptr, screen, stop);
        if (hit || stop) return hit;
    }
    return nullptr;
}

bool UISystem::PointerPress(Vector2 screen, GameObject*& target) {
    GameObject* hit = HitTest(screen);
    // The caller's target is left untouched when the UI does not take the press.
    if (!hit) return false;
    target = hit;
    return true;
}

void DrawCanvases(Renderer& r, const Affine2& worldToPixels, bool world) {
    // Screen canvases work in screen pixels, y up; the renderer's y runs down.
    Affine2 screenToPixels{1, 0, 0, -1, 0, float(r.Height())};
    for (Canvas* c : RootCanvases(world)) {
        Painter p(r, world ? worldToPixels : screenToPixels, 1);
        DrawNode(p, c->gameObject(), nullptr);
    }
}

}  // namespace tira
