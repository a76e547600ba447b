// World drawables: sprite displays, line strips, trails and terrain. Plain data that works
// headless; the render system draws it when there is a renderer.
//
// Draw order: lower `sortingOrder` first; equal orders keep creation order.
// Pictures are paths under assets/pictures, e.g. "birds/rojo_0.svg".
#pragma once

#include <string>
#include <vector>

#include "core/object.h"
#include "render/render_system.h"

namespace tira {

class SpriteDisplay : public Behaviour<SpriteDisplay>, public WorldDrawable {
public:
    SpriteDisplay() = default;
    explicit SpriteDisplay(std::string picture, Vector2 worldSize = {1, 1})
        : sprite(std::move(picture)), size(worldSize) {}

    std::string sprite;  // empty: nothing is drawn
    bool visible = true;
    Color color;
    int sortingOrder = 0;
    Vector2 size{1, 1};  // world units at scale 1, centred on the object
    bool flipX = false, flipY = false;

    // Copies into the picture it had, so swapping poses and frames allocates nothing once warm.
    void SetSprite(const std::string& s) { sprite = s; }
    void SetSprite(std::string&& s) { sprite = std::move(s); }
    const std::string& Sprite() const { return sprite; }
    void SetVisible(bool v) { visible = v; }
    bool Visible() const { return visible; }
    void SetColor(Color c) { color = c; }
    Color GetColor() const { return color; }
    void SetAlpha(float a) { color.a = a; }
    float Alpha() const { return color.a; }

    int SortingOrder() const override { return sortingOrder; }
    bool ShouldDraw() const override;
    void Draw(Painter& p) const override;
    void OnCreate() override { RegisterDrawable(); }
    void OnDestroy() override { UnregisterDrawable(); }
};

// A polyline with a width and colour that go from the first point to the last (the band of
// the slingshot is a two-point strip).
class LineStrip : public Behaviour<LineStrip>, public WorldDrawable {
public:
    std::vector<Vector3> positions{{0, 0, 0}, {1, 0, 0}};
    bool useWorldSpace = true;  // false: positions are in the object's local space
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor, endColor;
    bool visible = true;
    int sortingOrder = 0;

    void SetPositionCount(int n) { positions.resize(std::size_t(n < 0 ? 0 : n)); }
    int PositionCount() const { return int(positions.size()); }
    // Out-of-range indices are ignored (read as the origin).
    void SetPosition(int i, Vector3 p);
    Vector3 GetPosition(int i) const;
    void SetWidth(float start, float end) {
        startWidth = start;
        endWidth = end;
    }
    void SetColor(Color c) { startColor = endColor = c; }
    void SetVisible(bool v) { visible = v; }
    bool Visible() const { return visible; }

    int SortingOrder() const override { return sortingOrder; }
    bool ShouldDraw() const override;
    void Draw(Painter& p) const override;
    void OnCreate() override { RegisterDrawable(); }
    void OnDestroy() override { UnregisterDrawable(); }
};

// A ribbon left behind a moving object: points older than `time` seconds of game time fade
// out. A hidden trail records nothing and forgets its points, so showing it again after a
// move does not draw a streak from the old place.
class Trail : public Behaviour<Trail>, public WorldDrawable {
public:
    bool visible = true;
    float time = 0.5f;  // length in seconds
    float startWidth = 0.3f, endWidth = 0.0f;
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
    float minVertexDistance = 0.1f;
    int sortingOrder = 0;

    void SetVisible(bool v);
    bool Visible() const { return visible; }
    void SetColors(Color start, Color end) {
        startColor = start;
        endColor = end;
    }
    void Clear() { points_.clear(); }
    struct Point {
        Vector2 position;
        double time;
    };
    // Oldest first; the last point follows the object.
    const std::vector<Point>& Points() const { return points_; }

    void OnEnable() override { Clear(); }
    void LateUpdate() override;
    int SortingOrder() const override { return sortingOrder; }
    bool ShouldDraw() const override;
    void Draw(Painter& p) const override;
    void OnCreate() override { RegisterDrawable(); }
    void OnDestroy() override { UnregisterDrawable(); }

private:
    std::vector<Point> points_;
};

// Ground made from an authored outline: a filled polygon tiled with a picture, with an
// optional stroke along its edge.
//
// Collider hook (wired by the scene): the physics EdgeCollider of a terrain object follows
// EdgeLoop(), the closed outline in the object's local space.
class Terrain : public Behaviour<Terrain>, public WorldDrawable {
public:
    std::vector<Vector2> outline;  // local space, closed implicitly, either winding
    std::string texture;           // tiled picture; empty: plain colour
    float tileSize = 4;            // world units per tile
    Color color;
    float edgeWidth = 0;  // world units; 0: no stroke
    Color edgeColor{0, 0, 0, 1};
    int sortingOrder = -10;

    // The outline as a closed loop (first point repeated at the end) for an edge collider.
    std::vector<Vector2> EdgeLoop() const;
    // Triangles of the outline clipped to the texture tiles, local space (rebuilt when the
    // outline changes). Three entries per triangle; `uvs` are within a tile.
    void Mesh(std::vector<Vector2>& pts, std::vector<Vector2>& uvs) const;

    int SortingOrder() const override { return sortingOrder; }
    bool ShouldDraw() const override;
    void Draw(Painter& p) const override;
    void OnCreate() override { RegisterDrawable(); }
    void OnDestroy() override { UnregisterDrawable(); }

private:
    mutable std::vector<Vector2> cacheOutline_, cachePts_, cacheUvs_;
    mutable float cacheTile_ = 0;
};

// Triangulates a simple polygon (ear clipping); indices into `poly`, three per triangle.
std::vector<int> Triangulate(const std::vector<Vector2>& poly);

}  // namespace tira
