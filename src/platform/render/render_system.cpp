/*
 * Draws registered world objects by turning them into pixel-space triangles for the renderer.
 * Drawables sit in one shared list; each frame Draw filters and sorts it, then runs the result
 * through one Painter holding the camera's world-to-pixels map. Debug segments go on top, then
 * world canvases, and screen canvases last, even without a camera. The list, the sequence counter
 * and the current-system pointer are unlocked globals, so registration and drawing belong on one
 * thread.
 */
#include "platform/render/render_system.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/ui/ui.h"

namespace tira {

namespace {

std::vector<WorldDrawable*>& Registry() {
    // The list holds bare pointers and owns nothing; a drawable must be unregistered before it
    // dies, because the base destructor does not do it.
    static std::vector<WorldDrawable*> all;
    return all;
}
uint64_t g_drawSeq = 0;
RenderSystem* g_renderSystem = nullptr;

}  // namespace

void WorldDrawable::RegisterDrawable() {
    auto& all = Registry();
    if (std::find(all.begin(), all.end(), this) != all.end()) return;
    // A repeated registration returns above and keeps its number, while leaving and joining again
    // takes a higher one and so moves the drawable above others of equal order.
    drawSeq_ = ++g_drawSeq;
    all.push_back(this);
}

void WorldDrawable::UnregisterDrawable() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// ---- Painter ----

void Painter::Picture(const std::string& picture, const Affine2& local, Color c, bool flipX,
                      bool flipY) {
    if (c.a <= 0) return;
    const Affine2 m = map_ * local;
    Vector2 corners[4] = {m({-0.5f, 0.5f}), m({0.5f, 0.5f}), m({0.5f, -0.5f}), m({-0.5f, -0.5f})};
    AtlasRegion reg;
    if (picture.empty()) {
        reg = r_.White();
    } else {
        // The scales of the combined map are the unit square's size in pixels, so the lookup is
        // told how large the picture will appear.
        reg = r_.Picture(picture, m.ScaleX(), m.ScaleY());
    }
    if (!reg.Valid()) return;
    float u0 = reg.u0, u1 = reg.u1, v0 = reg.v0, v1 = reg.v1;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    r_.Quad(reg, corners, c, u0, v0, u1, v1);
}

void Painter::PicturePart(const std::string& picture, const Affine2& local, Color c, float x0,
                          float y0, float x1, float y1) {
    if (c.a <= 0 || x1 <= x0 || y1 <= y0) return;
    const Affine2 m = map_ * local;
    AtlasRegion reg = picture.empty() ? r_.White() : r_.Picture(picture, m.ScaleX(), m.ScaleY());
    if (!reg.Valid()) return;
    Vector2 corners[4] = {m({x0 - 0.5f, y1 - 0.5f}), m({x1 - 0.5f, y1 - 0.5f}),
                          m({x1 - 0.5f, y0 - 0.5f}), m({x0 - 0.5f, y0 - 0.5f})};
    // The picture's rows run top to bottom.
    float du = reg.u1 - reg.u0, dv = reg.v1 - reg.v0;
    // Heights are turned over for v: the bottom quarter, y0 = 0 and y1 = 0.25, samples from v0 +
    // 0.75 dv to v0 + dv. Bounds are not clamped, so callers keep them within 0 to 1 to stay
    // inside the region.
    r_.Quad(reg, corners, c, reg.u0 + du * x0, reg.v0 + dv * (1 - y1), reg.u0 + du * x1,
            reg.v0 + dv * (1 - y0));
}

void Painter::Dot(Vector2 centre, float radius, Color c) {
    if (c.a <= 0 || radius <= 0) return;
    Vector2 p = map_(centre);
    float rx = radius * map_.ScaleX(), ry = radius * map_.ScaleY();
    AtlasRegion reg = r_.Dot();
    Vector2 corners[4] = {
        {p.x - rx, p.y - ry}, {p.x + rx, p.y - ry}, {p.x + rx, p.y + ry}, {p.x - rx, p.y + ry}};
    r_.Quad(reg, corners, c);
}

void Painter::Strip(const Vector2* pts, int n, float startWidth, float endWidth, Color startColor,
                    Color endColor) {
    if (n < 2) return;
    std::vector<float> widths(static_cast<std::size_t>(n));
    std::vector<Color> colors(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Steps go by index, not by length: three points get 0, 0.5 and 1 however they are spaced.
        // The check above keeps the divisor from being zero.
        float t = float(i) / float(n - 1);
        widths[std::size_t(i)] = mathf::Lerp(startWidth, endWidth, t);
        colors[std::size_t(i)] = Color::Lerp(startColor, endColor, t);
    }
    Strip(pts, widths.data(), colors.data(), n);
}

void Painter::Strip(const Vector2* pts, const float* widths, const Color* colors, int n) {
    if (n < 2) return;
    AtlasRegion w = r_.White();
    if (!w.Valid()) return;
    verts_.clear();
    idx_.clear();
    const float u = (w.u0 + w.u1) * 0.5f, v = (w.v0 + w.v1) * 0.5f;
    // Points in pixels first, so joins are computed where the widths are.
    std::vector<Vector2> px(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) px[std::size_t(i)] = map_(pts[i]);
    const float scale = (map_.ScaleX() + map_.ScaleY()) * 0.5f;
    for (int i = 0; i < n; ++i) {
        Vector2 dPrev =
            i > 0 ? (px[std::size_t(i)] - px[std::size_t(i - 1)]).Normalized() : Vector2{};
        Vector2 dNext =
            i + 1 < n ? (px[std::size_t(i + 1)] - px[std::size_t(i)]).Normalized() : Vector2{};
        Vector2 dir = (dPrev + dNext).Normalized();
        // The directions cancel when the line doubles straight back, so one side's direction has
        // to supply the normal.
        if (dir.SqrMagnitude() == 0) dir = dNext.SqrMagnitude() > 0 ? dNext : dPrev;
        Vector2 normal{-dir.y, dir.x};
        // Keep the ribbon's width at sharp joins, within reason.
        float miter = 1;
        if (dPrev.SqrMagnitude() > 0 && dNext.SqrMagnitude() > 0) {
            float cosHalf = Vector2::Dot(normal, Vector2{-dPrev.y, dPrev.x});
            // At a right-angle turn cosHalf is about 0.707 and the join widens by 1.41. The floor
            // of 0.5 caps the factor at 2, or a near reversal would shoot out a long spike.
            miter = 1.0f / std::max(0.5f, cosHalf);
        }
        float half = widths[i] * 0.5f * scale * miter;
        Vector2 p = px[std::size_t(i)];
        verts_.push_back({p.x + normal.x * half, p.y + normal.y * half, colors[i], u, v});
        verts_.push_back({p.x - normal.x * half, p.y - normal.y * half, colors[i], u, v});
        if (i > 0) {
            // Each point owns two vertices, so the segment ending at i = 1 starts at b = 0 and
            // gives triangles 0, 1, 3 and 0, 3, 2.
            int b = 2 * (i - 1);
            idx_.insert(idx_.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
        }
    }
    r_.Triangles(w.page, verts_.data(), int(verts_.size()), idx_.data(), int(idx_.size()));
}

void Painter::Line(Vector2 a, Vector2 b, float width, Color c) {
    Vector2 pts[2] = {a, b};
    Strip(pts, 2, width, width, c, c);
}

void Painter::Mesh(const AtlasRegion& r, const Vector2* pts, const Vector2* uvs, int n,
                   const int* idx, int ni, Color c) {
    if (!r.Valid() || n <= 0) return;
    verts_.clear();
    for (int i = 0; i < n; ++i) {
        Vector2 p = map_(pts[i]);
        verts_.push_back(
            {p.x, p.y, c, r.u0 + (r.u1 - r.u0) * uvs[i].x, r.v0 + (r.v1 - r.v0) * (1 - uvs[i].y)});
    }
    r_.Triangles(r.page, verts_.data(), n, idx, ni);
}

// ---- Debug drawing ----

void DebugDraw::Line(Vector2 a, Vector2 b, Color c, float widthPixels) {
    // Bounded, in case nothing draws (and clears) for a long time.
    if (lines_.size() < 200000) lines_.push_back({a, b, c, widthPixels});
}

void DebugDraw::Circle(Vector2 centre, float radius, Color c, float widthPixels) {
    constexpr int n = 24;
    for (int i = 0; i < n; ++i) {
        float a0 = 2 * kPi * float(i) / n, a1 = 2 * kPi * float(i + 1) / n;
        Line(centre + Vector2{std::cos(a0), std::sin(a0)} * radius,
             centre + Vector2{std::cos(a1), std::sin(a1)} * radius, c, widthPixels);
    }
}

void DebugDraw::DrawLine(Vector2 a, Vector2 b, Color c) {
    if (g_renderSystem) g_renderSystem->Debug().Line(a, b, c);
}

void DebugDraw::DrawCircle(Vector2 centre, float radius, Color c) {
    if (g_renderSystem) g_renderSystem->Debug().Circle(centre, radius, c);
}

// ---- The system ----

RenderSystem::RenderSystem(Renderer* r) : renderer_(r) {
    g_renderSystem = this;
}

RenderSystem::~RenderSystem() {
    // A system replaced by a newer one must not clear the newer one's pointer when it is
    // destroyed.
    if (g_renderSystem == this) g_renderSystem = nullptr;
}

RenderSystem* RenderSystem::Current() {
    return g_renderSystem;
}

void RenderSystem::EndFrame() {
    // Headless nobody draws; keep the debug lines from piling up.
    if (!renderer_) debug_.Clear();
}

Affine2 WorldToPixels(const Camera& cam, int width, int height) {
    const float half = cam.ViewHalfHeight();
    // With a half height of 5 and 1000 pixels, one unit is 100 pixels; for a camera at the origin,
    // a point at y = 2 lands at row 500 - 200 = 300.
    const float ppuY = float(height) / (2.0f * half);
    const float ppuX = float(width) / (2.0f * half * cam.Aspect());
    Vector3 c = cam.gameObject().Position();
    c.x += cam.drawOffset.x;
    c.y += cam.drawOffset.y;
    // x right, y down, camera centre in the middle of the picture.
    return Affine2{
        ppuX, 0, 0, -ppuY, float(width) * 0.5f - c.x * ppuX, float(height) * 0.5f + c.y * ppuY};
}

void RenderSystem::Draw(Engine& engine) {
    if (!renderer_) return;
    Renderer& r = *renderer_;
    Camera* cam = Camera::Main();
    r.BeginFrame(cam ? cam->backgroundColor : Color{0, 0, 0, 1});
    (void)engine;
    Affine2 world;
    if (cam) {
        world = WorldToPixels(*cam, r.Width(), r.Height());
        Painter p(r, world, world.a);
        sorted_.clear();
        // ShouldDraw must not register or unregister anything, as that would change the list under
        // this loop.
        for (WorldDrawable* d : Registry())
            if (d->ShouldDraw()) sorted_.push_back(d);
        // std::sort does not keep the order of equals, so the sequence number decides ties;
        // without it they could swap between frames and flicker.
        std::sort(sorted_.begin(), sorted_.end(), [](WorldDrawable* a, WorldDrawable* b) {
            int oa = a->SortingOrder(), ob = b->SortingOrder();
            return oa != ob ? oa < ob : a->drawSeq_ < b->drawSeq_;
        });
        for (WorldDrawable* d : sorted_) d->Draw(p);
        // At 100 pixels per unit a 2-pixel line becomes 0.02 units here, and Strip scales it back
        // to 2. The lower bound avoids dividing by zero.
        for (const auto& s : debug_.lines_) {
            // Debug widths are in pixels whatever the zoom.
            p.Line(s.a, s.b, s.w / std::max(1e-4f, world.a), s.c);
        }
        DrawCanvases(r, world, true);
    }
    debug_.Clear();
    DrawCanvases(r, world, false);
    r.EndFrame();
}

}  // namespace tira
