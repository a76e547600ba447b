// The drawing back end: a texture atlas that holds rasterised pictures, text glyphs and a
// white patch for plain shapes, drawn one of two ways:
// - through an SDL renderer (GPU): a batch turns everything drawn in a frame into as few SDL
//   draw calls as possible (one per atlas page switch);
// - into a surface (offscreen, or a window's own surface when there is no GPU): our own span
//   fillers draw every quad and triangle; the pages live in memory only.
//
// Coordinates here are pixels with the origin at the top-left corner, y down (SDL's).
// The render system converts from the world and the UI.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace tira {

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 operator()(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 operator*(const Affine2& o) const {  // this after o
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    static Affine2 Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine2 Rotate(float deg) {
        float r = deg * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    static Affine2 TRS(Vector2 t, float deg, Vector2 s) {
        return Translate(t) * Rotate(deg) * Scale(s.x, s.y);
    }
    bool Invert(Affine2& out) const {
        float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return false;
        float id = 1.0f / det;
        out = {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
        return true;
    }
    // Length of a unit step along x and y after the map.
    float ScaleX() const { return std::sqrt(a * a + b * b); }
    float ScaleY() const { return std::sqrt(c * c + d * d); }
};

// A place in the atlas: page and normalised texture coordinates.
struct AtlasRegion {
    int page = -1;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int w = 0, h = 0;  // pixels of the raster
    bool Valid() const { return page >= 0; }
};

// One vertex as the batch takes it: pixels (y down), colour, atlas coordinates.
struct DrawVertex {
    float x, y;
    Color color;
    float u, v;
};

struct RenderStats {
    int drawCalls = 0;       // batches in the last frame: SDL geometry calls, or page runs
    int triangles = 0;       // in the last frame
    int rasterised = 0;      // pictures rasterised since the renderer was made
    int glyphsRendered = 0;  // glyphs rendered into the atlas since the renderer was made
    int uploads = 0;         // rasters copied into atlas pages since the renderer was made
    int atlasResets = 0;
    int64_t framesDrawn = 0;
};

// Whether the picture file can be drawn: it reads, and an SVG is whole and rasterises. False
// with `why` otherwise.
bool CheckPicture(const std::string& file, std::string& why);

class Renderer {
public:
    // Draws through a window's renderer (not owned).
    explicit Renderer(SDL_Renderer* sdl);
    // Draws into a surface of its own: no window, no display.
    static std::unique_ptr<Renderer> CreateOffscreen(int width, int height);
    // Draws into the window's own surface (a window without a GPU); Present shows it.
    static std::unique_ptr<Renderer> CreateForWindowSurface(SDL_Window* window);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* Sdl() const { return sdl_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Re-reads the output size (after a window resize).
    void UpdateSize();

    void BeginFrame(Color clear);
    void EndFrame();  // flushes the batch
    void Present();   // shows the frame in the window
    const RenderStats& Stats() const { return stats_; }

    // A picture under the assets' pictures folder rasterised near `w` x `h` pixels. Reuses a
    // raster within 20% of that size; otherwise rasterises anew (after a resize or a zoom).
    // A picture drawn larger than kMaxRasterSide is rasterised once at that size (its own
    // page) and stretched. Invalid (and logged once) when the file is missing or broken.
    AtlasRegion Picture(const std::string& path, float w, float h);
    // The white patch for untextured shapes, and a soft round dot (particles, debug circles).
    AtlasRegion White();
    AtlasRegion Dot();

    // Text in DejaVu Sans at a pixel size.
    struct Glyph {
        AtlasRegion region;
        float offsetX = 0;  // raster's left edge relative to the pen
        float advance = 0;
    };
    const Glyph* GetGlyph(uint32_t codepoint, int pixelSize);
    // One line of ASCII text with its top-left corner at (x, y) pixels; returns its width.
    float Text(const std::string& text, float x, float y, int pixelSize, Color c);
    float Kerning(uint32_t prev, uint32_t next, int pixelSize);
    int LineHeight(int pixelSize);

    // Batching.
    void Triangles(int page, const DrawVertex* v, int nv, const int* idx, int ni);
    // A quad of corners in order top-left, top-right, bottom-right, bottom-left.
    void Quad(const AtlasRegion& r, const Vector2 corners[4], Color c);
    void Quad(const AtlasRegion& r, const Vector2 corners[4], Color c, float u0, float v0, float u1,
              float v1);
    void Flush();

    // Reads the picture drawn so far (after EndFrame). Pixel (x, y) counted from the top.
    bool SavePng(const std::string& file);
    // 0xAARRGGBB at a pixel counted from the top-left.
    uint32_t PixelAt(int x, int y);

    // Pictures, glyphs and atlas pages are dropped (a renderer change).
    void ClearCaches();
    // Whether everything is drawn by our own span fillers into a surface.
    bool SpanFilling() const { return target_ != nullptr; }
    // The longest side of a picture's raster; larger pictures are stretched.
    static constexpr int kMaxRasterSide = 4096;

private:
    Renderer(SDL_Surface* target, SDL_Window* window, bool ownsTarget);
    struct Page;
    struct Shelf {
        int y, h, x;
    };
    bool Allocate(int w, int h, bool opaque, int& page, int& x, int& y);
    int NewPage(int w, int h, bool opaque, bool shared);
    AtlasRegion Upload(SDL_Surface* s);
    void ResetAtlas();
    void FreePage(int page);
    void DropLargeRasters();
    void FillQuad(int page, const DrawVertex v[4]);
    void FillTriangle(const Page& pg, const DrawVertex& a, const DrawVertex& b,
                      const DrawVertex& c);
    void CountBatch(int page);
    void ClearRows(int from, int to);  // the frame's clear, if still pending
    SDL_Surface* Rasterise(const std::string& path, int w, int h);
    struct FontSize;
    FontSize* Font(int pixelSize);

    SDL_Renderer* sdl_ = nullptr;
    SDL_Surface* target_ = nullptr;  // span filling only
    SDL_Window* window_ = nullptr;   // the window whose surface is the target
    bool ownsTarget_ = false;
    int width_ = 0, height_ = 0;
    int pageSize_ = 2048;
    int maxSide_ = kMaxRasterSide;
    std::vector<std::unique_ptr<Page>> pages_;
    uint64_t frame_ = 0;

    struct PictureEntry {
        AtlasRegion region;
        uint64_t lastUsed;
    };
    struct PictureSource {
        std::string text;  // SVG source, or empty for other formats
        bool svg = false;
        bool failed = false;
        std::vector<PictureEntry> rasters;
    };
    std::unordered_map<std::string, PictureSource> pictures_;
    struct GlyphKey {
        uint32_t cp;
        int size;
        bool operator==(const GlyphKey& o) const { return cp == o.cp && size == o.size; }
    };
    struct GlyphHash {
        std::size_t operator()(const GlyphKey& k) const {
            return std::hash<uint64_t>()((uint64_t(k.cp) << 16) ^ uint64_t(k.size));
        }
    };
    std::unordered_map<GlyphKey, Glyph, GlyphHash> glyphs_;
    std::unordered_map<int, std::unique_ptr<FontSize>> fonts_;
    bool fontFailed_ = false;
    AtlasRegion white_, dot_;
    uint64_t atlasGeneration_ = 1;

    // Batch state.
    int batchPage_ = -1;
    std::vector<float> xy_;
    std::vector<int> colors_;  // SDL_Color packed
    std::vector<float> uv_;
    std::vector<int> indices_;
    RenderStats stats_;
    int framesDrawCalls_ = 0, framesTriangles_ = 0;
    bool clearPending_ = false;
    uint32_t clearColor_ = 0;
};

// The font file: assets/fonts/DejaVuSans.ttf if present, else Debian's fonts-dejavu-core.
std::string FontPath();

}  // namespace tira
