/*
 * Supplies world drawables: a picture quad, a polyline, a fading ribbon and a tiled polygon.
 * ShouldDraw holds conditions that Draw counts on, such as the least number of points, and the
 * render system asks it first. The ribbon collects points in LateUpdate and only reads them when
 * drawn. The polygon is triangulated and cut along a tile grid in local space, kept until its
 * outline or tile size changes, and moved into the world at each draw.
 */
#include "render/sprite.h"

#include <algorithm>
#include <cmath>

#include "core/engine.h"
#include "core/geometry.h"

namespace tira {

namespace {

Affine2 ObjectTransform(const GameObject& o) {
    Vector3 s = o.LossyScale();
    return Affine2::TRS(o.Position(), o.Rotation(), {s.x, s.y});
}

}  // namespace

// ---- SpriteDisplay ----

bool SpriteDisplay::ShouldDraw() const {
    // Painter::Picture paints an empty name as a plain patch, so a display without a sprite has to
    // be stopped here.
    return visible && !sprite.empty() && IsActiveAndEnabled();
}

void SpriteDisplay::Draw(Painter& p) const {
    Affine2 local = ObjectTransform(gameObject()) * Affine2::Scale(size.x, size.y);
    p.Picture(sprite, local, color, flipX, flipY);
}

// ---- LineStrip ----

void LineStrip::SetPosition(int i, Vector3 pos) {
    if (i >= 0 && i < int(positions.size())) positions[std::size_t(i)] = pos;
}

Vector3 LineStrip::GetPosition(int i) const {
    return i >= 0 && i < int(positions.size()) ? positions[std::size_t(i)] : Vector3{};
}

bool LineStrip::ShouldDraw() const {
    return visible && positions.size() >= 2 && IsActiveAndEnabled();
}

void LineStrip::Draw(Painter& p) const {
    std::vector<Vector2> pts(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i)
        pts[i] = useWorldSpace ? Vector2(positions[i])
                               : Vector2(gameObject().TransformPoint(positions[i]));
    p.Strip(pts.data(), int(pts.size()), startWidth, endWidth, startColor, endColor);
}

// ---- Trail ----

void Trail::SetVisible(bool v) {
    if (!v) Clear();
    visible = v;
}

void Trail::LateUpdate() {
    if (!visible) {
        // SetVisible clears the points as well, but visible is public and can be set directly,
        // which this catches.
        points_.clear();
        return;
    }
    const double now = engine().time.time;
    const Vector2 here = gameObject().Position();
    // Age out the tail.
    std::size_t drop = 0;
    while (drop < points_.size() && now - points_[drop].time > double(time)) ++drop;
    // Points are oldest first, so one cut removes the expired ones: with a time of 0.5 at now =
    // 10, a point from 9.4 goes and one from 9.5 stays.
    if (drop) points_.erase(points_.begin(), points_.begin() + std::ptrdiff_t(drop));
    // The head point follows the object; a new one is laid once it has moved far enough.
    if (points_.size() >= 2 &&
        Vector2::Distance(points_[points_.size() - 2].position, here) < minVertexDistance) {
        // Distance is measured from the last fixed point, not from this moving head, or a slow
        // object would never get far enough to lay another. With a spacing of 0.1 the head slides
        // through 0.04 and 0.08, and at 0.12 a new point is added.
        points_.back() = {here, now};
        return;
    }
    if (!points_.empty() && points_.back().position == here) {
        // Refreshing the time avoids a zero-length segment; while the object rests, older points
        // expire and the ribbon shrinks to this one.
        points_.back().time = now;
        return;
    }
    if (points_.size() >= 512) points_.erase(points_.begin());
    points_.push_back({here, now});
}

bool Trail::ShouldDraw() const {
    return visible && points_.size() >= 2 && IsActiveAndEnabled();
}

void Trail::Draw(Painter& p) const {
    const double now = engine().time.time;
    const std::size_t n = points_.size();
    std::vector<Vector2> pts(n);
    std::vector<float> widths(n);
    std::vector<Color> colors(n);
    for (std::size_t i = 0; i < n; ++i) {
        // 0 at the object, 1 at the age limit.
        float age = time > 0 ? mathf::Clamp01(float(now - points_[i].time) / time) : 1.0f;
        pts[i] = points_[i].position;
        widths[i] = mathf::Lerp(startWidth, endWidth, age);
        colors[i] = Color::Lerp(startColor, endColor, age);
    }
    p.Strip(pts.data(), widths.data(), colors.data(), int(n));
}

// ---- Terrain ----

std::vector<Vector2> Terrain::EdgeLoop() const {
    std::vector<Vector2> loop = outline;
    if (!loop.empty()) loop.push_back(loop.front());
    return loop;
}

namespace {

// Clips a convex polygon to x or y >= / <= a bound.
void ClipAxis(std::vector<Vector2>& poly, std::vector<Vector2>& tmp, bool useX, float bound,
              bool keepGreater) {
    tmp.clear();
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Walks each edge a to b, wrapping at the end: a is kept if inside, and a crossing is
        // added where the sides differ. Differing sides also mean vp and vq differ, so the
        // division below is never by zero.
        Vector2 a = poly[i], b = poly[(i + 1) % n];
        float va = useX ? a.x : a.y, vb = useX ? b.x : b.y;
        bool ina = keepGreater ? va >= bound : va <= bound;
        bool inb = keepGreater ? vb >= bound : vb <= bound;
        if (ina) tmp.push_back(a);
        if (ina != inb) {
            // The same crossing from both sides of a shared edge, bit for bit: otherwise
            // neighbouring pieces leave hairline cracks between them.
            Vector2 p = a, q = b;
            if (q.x < p.x || (q.x == p.x && q.y < p.y)) std::swap(p, q);
            float vp = useX ? p.x : p.y, vq = useX ? q.x : q.y;
            Vector2 x = p + (q - p) * ((bound - vp) / (vq - vp));
            (useX ? x.x : x.y) = bound;
            tmp.push_back(x);
        }
    }
    poly.swap(tmp);
}

}  // namespace

std::vector<int> Triangulate(const std::vector<Vector2>& poly) {
    // A self-touching outline still gets a mesh: a stuck clipping drops a corner.
    geometry::EarClipRules rules;
    rules.passesPerSquare = 4;
    rules.giveUpWhenStuck = false;
    std::vector<int> corners, out;
    geometry::EarClip(poly.data(), int(poly.size()), rules, corners, out);
    return out;
}

void Terrain::Mesh(std::vector<Vector2>& pts, std::vector<Vector2>& uvs) const {
    // The result depends on these two inputs alone; anything new that shapes the mesh must join
    // this test.
    if (cacheOutline_ == outline && cacheTile_ == tileSize) {
        pts = cachePts_;
        uvs = cacheUvs_;
        return;
    }
    pts.clear();
    uvs.clear();
    std::vector<int> tris = Triangulate(outline);
    const float tile = tileSize > 0.01f ? tileSize : 0.01f;
    std::vector<Vector2> poly, tmp;
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        Vector2 a = outline[std::size_t(tris[t])], b = outline[std::size_t(tris[t + 1])],
                c = outline[std::size_t(tris[t + 2])];
        float minx = std::min({a.x, b.x, c.x}), maxx = std::max({a.x, b.x, c.x});
        float miny = std::min({a.y, b.y, c.y}), maxy = std::max({a.y, b.y, c.y});
        // Tiles are counted from the local origin: with a tile of 4 and x from -1 to 5, gx runs
        // over -1, 0 and 1.
        for (int gx = int(std::floor(minx / tile)); float(gx) * tile < maxx; ++gx)
            for (int gy = int(std::floor(miny / tile)); float(gy) * tile < maxy; ++gy) {
                float x0 = float(gx) * tile, y0 = float(gy) * tile;
                poly.assign({a, b, c});
                ClipAxis(poly, tmp, true, x0, true);
                ClipAxis(poly, tmp, true, x0 + tile, false);
                ClipAxis(poly, tmp, false, y0, true);
                ClipAxis(poly, tmp, false, y0 + tile, false);
                // Fans out from corner 0, so five corners give three triangles; fewer than three
                // corners give none.
                for (std::size_t k = 1; k + 1 < poly.size(); ++k)
                    for (Vector2 q : {poly[0], poly[k], poly[k + 1]}) {
                        pts.push_back(q);
                        // Each piece lies within one tile, so its coordinates stay in 0 to 1 and
                        // the picture repeats without texture wrapping, which an atlas region
                        // could not offer.
                        uvs.push_back({(q.x - x0) / tile, (q.y - y0) / tile});
                    }
            }
    }
    cacheOutline_ = outline;
    cacheTile_ = tileSize;
    cachePts_ = pts;
    cacheUvs_ = uvs;
}

bool Terrain::ShouldDraw() const {
    return outline.size() >= 3 && IsActiveAndEnabled();
}

void Terrain::Draw(Painter& p) const {
    std::vector<Vector2> pts, uvs;
    Mesh(pts, uvs);
    const Affine2 m = ObjectTransform(gameObject());
    // Only the copy moves to world space, so moving the object does not rebuild the cache.
    for (Vector2& q : pts) q = m(q);
    std::vector<int> idx(pts.size());
    for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = int(i);
    const float tilePx = tileSize * p.PixelsPerUnit() * m.ScaleX();
    AtlasRegion reg =
        texture.empty() ? p.renderer().White() : p.renderer().Picture(texture, tilePx, tilePx);
    // A picture without a valid region leaves the ground in plain colour instead of vanishing.
    if (!reg.Valid()) reg = p.renderer().White();
    p.Mesh(reg, pts.data(), uvs.data(), int(pts.size()), idx.data(), int(idx.size()), color);
    if (edgeWidth > 0) {
        std::vector<Vector2> loop = EdgeLoop();
        for (Vector2& q : loop) q = m(q);
        p.Strip(loop.data(), int(loop.size()), edgeWidth, edgeWidth, edgeColor, edgeColor);
    }
}

}  // namespace tira
