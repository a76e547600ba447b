// Draws a frame: the world through the main camera, world-space UI over it, then the
// screen-space canvases. Headless runs add no renderer and draw nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "core/engine.h"
#include "render/render.h"

namespace tira {

class Camera;

// Turns shapes given in some space (world units, or UI pixels) into batched triangles.
class Painter {
public:
    Painter(Renderer& r, const Affine2& toPixels, float pixelsPerUnit)
        : r_(r), map_(toPixels), ppu_(pixelsPerUnit) {}
    Renderer& renderer() const { return r_; }
    const Affine2& Map() const { return map_; }
    float PixelsPerUnit() const { return ppu_; }

    // A picture (or a plain patch when `picture` is empty) centred on `local`'s origin:
    // `local` maps the unit square [-0.5, 0.5]^2 to this painter's space.
    void Picture(const std::string& picture, const Affine2& local, Color c, bool flipX = false,
                 bool flipY = false);
    // Part of it: the sub-rectangle [x0, x1] x [y0, y1] of the unit square [0, 1]^2 (y up).
    void PicturePart(const std::string& picture, const Affine2& local, Color c, float x0, float y0,
                     float x1, float y1);
    void Dot(Vector2 centre, float radius, Color c);
    // A polyline with width and colour varying from the first point to the last.
    void Strip(const Vector2* pts, int n, float startWidth, float endWidth, Color startColor,
               Color endColor);
    void Strip(const Vector2* pts, const float* widths, const Color* colors, int n);
    void Line(Vector2 a, Vector2 b, float width, Color c);
    // Triangles given in this painter's space, textured with a region (UVs 0..1 within it).
    void Mesh(const AtlasRegion& r, const Vector2* pts, const Vector2* uvs, int n, const int* idx,
              int ni, Color c);

private:
    Renderer& r_;
    Affine2 map_;
    float ppu_;
    std::vector<DrawVertex> verts_;
    std::vector<int> idx_;
};

// Something drawn in the world. Components register while they exist in play.
class WorldDrawable {
public:
    virtual ~WorldDrawable() = default;
    virtual int SortingOrder() const = 0;
    virtual bool ShouldDraw() const = 0;
    virtual void Draw(Painter& p) const = 0;

protected:
    void RegisterDrawable();
    void UnregisterDrawable();

private:
    friend class RenderSystem;
    uint64_t drawSeq_ = 0;
};

// Lines and circles in world units for one frame (the physics debug view feeds it).
class DebugDraw {
public:
    void Line(Vector2 a, Vector2 b, Color c, float widthPixels = 2);
    void Circle(Vector2 centre, float radius, Color c, float widthPixels = 2);
    void Clear() { lines_.clear(); }
    std::size_t Count() const { return lines_.size(); }

    // The current render system's, or nowhere when there is none.
    static void DrawLine(Vector2 a, Vector2 b, Color c);
    static void DrawCircle(Vector2 centre, float radius, Color c);

private:
    friend class RenderSystem;
    struct Seg {
        Vector2 a, b;
        Color c;
        float w;
    };
    std::vector<Seg> lines_;
};

class RenderSystem : public System {
public:
    explicit RenderSystem(Renderer* r = nullptr);
    ~RenderSystem() override;
    void SetRenderer(Renderer* r) { renderer_ = r; }
    Renderer* GetRenderer() const { return renderer_; }

    // Draws the engine's current state; does nothing without a renderer.
    void Draw(Engine& engine);
    DebugDraw& Debug() { return debug_; }
    const RenderStats* Stats() const { return renderer_ ? &renderer_->Stats() : nullptr; }

    void EndFrame() override;
    int Order() const override { return 1000; }

    static RenderSystem* Current();

private:
    Renderer* renderer_;
    DebugDraw debug_;
    std::vector<WorldDrawable*> sorted_;
};

// The map from world units to renderer pixels (y down) for a camera at the renderer's size.
Affine2 WorldToPixels(const Camera& cam, int width, int height);

}  // namespace tira
