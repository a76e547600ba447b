/*
 * Draws textured, coloured triangles through SDL from a few shared atlas textures. Pictures,
 * glyphs and plain shapes are rasterised on first use, packed into a page by Upload and remembered
 * as regions, which callers hand back to Quad or Triangles. Triangles collects geometry for one
 * page at a time, and Flush sends it as a single draw call. Because queued triangles refer to
 * places in a page, the batch has to be flushed before those pixels change or are read back. When
 * the pages are full, ResetAtlas forgets all regions and raises the generation number, so regions
 * from before it must not be used again.
 */
#include "platform/render.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/log.h"
#include "platform/paths.h"

namespace tira {

namespace {

constexpr int kPad = 1;  // transparent border around every raster: no bleeding of neighbours
// How far a cached SVG raster may be scaled, up or down, before a new one is made.
constexpr float kReuse = 1.2f;

// Clamps first, so colours outside 0 to 1 cannot wrap around; 0.5 becomes 128.
uint8_t Byte(float f) {
    return uint8_t(std::lround(mathf::Clamp01(f) * 255.0f));
}

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Removes attribute `name="..."` (or '...') from the tag text.
void EraseAttribute(std::string& tag, const std::string& name) {
    for (std::size_t at = 0;;) {
        at = tag.find(name, at);
        if (at == std::string::npos) return;
        // The name must follow white space, so erasing "width" leaves "stroke-width" alone.
        bool wordStart = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        std::size_t eq = at + name.size();
        while (eq < tag.size() && std::isspace(static_cast<unsigned char>(tag[eq]))) ++eq;
        if (!wordStart || eq >= tag.size() || tag[eq] != '=') {
            at += name.size();
            continue;
        }
        std::size_t q = eq + 1;
        while (q < tag.size() && std::isspace(static_cast<unsigned char>(tag[q]))) ++q;
        if (q >= tag.size() || (tag[q] != '"' && tag[q] != '\'')) return;
        std::size_t end = tag.find(tag[q], q + 1);
        if (end == std::string::npos) return;
        // Takes the white space before the name along. The search resumes at the cut, where the
        // next attribute's leading blank now stands.
        tag.erase(at - 1, end + 1 - (at - 1));
        at = at - 1;
    }
}

float AttributeNumber(const std::string& tag, const std::string& name) {
    std::size_t at = tag.find(" " + name + "=");
    if (at == std::string::npos) return 0;
    // Skips the blank, the name, the equals sign and the opening quote. strtof then stops at a
    // unit, so "24px" gives 24.
    at += name.size() + 3;
    return std::strtof(tag.c_str() + at, nullptr);
}

// The SVG source with its root sized to w x h and stretched to fill it, as the sprite asks.
std::string SizedSvg(const std::string& svg, int w, int h) {
    std::size_t open = svg.find("<svg");
    if (open == std::string::npos) return svg;
    std::size_t close = svg.find('>', open);
    if (close == std::string::npos) return svg;
    // The tag is cut without its '>', which returns with the rest of the source. A closing '/' is
    // taken off for now so that new attributes land before it.
    std::string tag = svg.substr(open, close - open);
    bool selfClosing = !tag.empty() && tag.back() == '/';
    if (selfClosing) tag.pop_back();
    // Without a viewBox the drawing would keep its own scale inside the new size. Its old width
    // and height supply one, so they must be read before they are erased below.
    if (tag.find("viewBox") == std::string::npos) {
        float ow = AttributeNumber(tag, "width"), oh = AttributeNumber(tag, "height");
        if (ow > 0 && oh > 0)
            tag += " viewBox=\"0 0 " + std::to_string(ow) + " " + std::to_string(oh) + "\"";
    }
    EraseAttribute(tag, "width");
    EraseAttribute(tag, "height");
    EraseAttribute(tag, "preserveAspectRatio");
    tag += " width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
           "\" preserveAspectRatio=\"none\"";
    if (selfClosing) tag += "/";
    return svg.substr(0, open) + tag + svg.substr(close);
}

}  // namespace

std::string FontPath() {
    std::string own = paths::AssetsDir() + "/fonts/DejaVuSans.ttf";
    std::error_code ec;
    // The error_code form does not throw; a path that cannot be checked counts as absent and the
    // system font is used.
    if (std::filesystem::exists(own, ec)) return own;
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

// Shelves are rows stacked from the top: each has a fixed height and fills from left to right, and
// nextY is where the next one may start.
struct Renderer::Page {
    SDL_Texture* texture = nullptr;
    std::vector<Shelf> shelves;
    int nextY = 0;
};

struct Renderer::FontSize {
    TTF_Font* font = nullptr;
    ~FontSize() {
        if (font) TTF_CloseFont(font);
    }
};

Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl) {
    SDL_RendererInfo info;
    // A renderer that reports no texture limit, as a zero width, keeps the default page size.
    if (SDL_GetRendererInfo(sdl_, &info) == 0 && info.max_texture_width > 0)
        pageSize_ = std::min(pageSize_, std::min(info.max_texture_width, info.max_texture_height));
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    UpdateSize();
    if (!TTF_WasInit()) TTF_Init();
}

// The returned object owns both the surface and the renderer drawing into it. The two members are
// set after construction because the constructor takes a borrowed renderer.
std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        log::Error("offscreen picture %dx%d: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        log::Error("software renderer: %s", SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    auto out = std::make_unique<Renderer>(r);
    out->target_ = s;
    out->ownsRenderer_ = true;
    return out;
}

Renderer::~Renderer() {
    // Textures belong to the SDL renderer and must go before it; the surface goes last because the
    // software renderer draws into it.
    ClearCaches();
    if (ownsRenderer_) SDL_DestroyRenderer(sdl_);
    if (target_) SDL_FreeSurface(target_);
}

// Unlike ResetAtlas, this also destroys the textures, closes the fonts and forgets picture
// sources, so a picture that failed earlier is tried again.
void Renderer::ClearCaches() {
    for (auto& p : pages_)
        if (p->texture) SDL_DestroyTexture(p->texture);
    pages_.clear();
    pictures_.clear();
    glyphs_.clear();
    fonts_.clear();
    white_ = dot_ = {};
    ++atlasGeneration_;
}

void Renderer::UpdateSize() {
    // SavePng and PixelAt rely on this size, so it must be refreshed when the output changes size.
    SDL_GetRendererOutputSize(sdl_, &width_, &height_);
}

void Renderer::BeginFrame(Color c) {
    // This count is the clock for Picture's lastUsed marks.
    ++frame_;
    framesDrawCalls_ = framesTriangles_ = 0;
    SDL_SetRenderDrawColor(sdl_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    SDL_RenderClear(sdl_);
}

void Renderer::EndFrame() {
    // Must precede the copying of the counters, since the last batch is counted only when it is
    // sent.
    Flush();
    stats_.drawCalls = framesDrawCalls_;
    stats_.triangles = framesTriangles_;
}

// Finds room for w x h pixels, border included, and returns the page number and top left corner.
// Pages are tried in order, and a new shelf on an early page comes before any shelf on a later
// one. On failure the outputs are not set.
bool Renderer::Allocate(int w, int h, int& page, int& x, int& y) {
    if (w > pageSize_ || h > pageSize_) return false;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        Page& p = *pages_[i];
        for (Shelf& s : p.shelves) {
            // A shelf takes rasters up to its height, not far below it (keeps waste down).
            if (h <= s.h && h * 2 >= s.h && s.x + w <= pageSize_) {
                page = int(i);
                x = s.x;
                y = s.y;
                s.x += w;
                return true;
            }
        }
        if (p.nextY + h <= pageSize_) {
            // The new shelf's free space starts at w because this raster already occupies its left
            // end.
            p.shelves.push_back({p.nextY, h, w});
            page = int(i);
            x = 0;
            y = p.nextY;
            p.nextY += h;
            return true;
        }
    }
    // At most four pages; beyond that the caller has to reset the atlas.
    if (pages_.size() >= 4) return false;
    auto p = std::make_unique<Page>();
    p->texture = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                   pageSize_, pageSize_);
    if (!p->texture) {
        log::Error("atlas page: %s", SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(p->texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(p->texture, SDL_ScaleModeLinear);
    pages_.push_back(std::move(p));
    // Goes one level deep at most: the raster fits a page, as checked at the top, and the new page
    // is empty.
    return Allocate(w, h, page, x, y);
}

void Renderer::ResetAtlas() {
    // Everything is rasterised again on demand; cheaper than tracking free space.
    Flush();
    // The textures stay and are simply overwritten by later uploads, which is why queued triangles
    // had to be drawn first.
    for (auto& p : pages_) {
        p->shelves.clear();
        p->nextY = 0;
    }
    // Only the rasters go. The SVG text and the failed mark stay, so files are neither read nor
    // reported again.
    for (auto& [path, src] : pictures_) src.rasters.clear();
    glyphs_.clear();
    white_ = dot_ = {};
    ++atlasGeneration_;
    ++stats_.atlasResets;
}

// Copies the surface into the atlas; the caller keeps ownership of s. The result is an invalid
// region if conversion fails or no room is found. Any call may reset the atlas, so callers store
// the region only after it returns.
AtlasRegion Renderer::Upload(SDL_Surface* s) {
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!conv) return {};
    // A 10 x 10 raster takes up 12 x 12 in the page, while the returned region covers just the
    // inner 10 x 10.
    const int w = conv->w + 2 * kPad, h = conv->h + 2 * kPad;
    int page, x, y;
    if (!Allocate(w, h, page, x, y)) {
        ResetAtlas();
        if (!Allocate(w, h, page, x, y)) {
            SDL_FreeSurface(conv);
            return {};
        }
    }
    // Upload with the transparent border included.
    std::vector<uint32_t> pixels(std::size_t(w) * std::size_t(h), 0);
    SDL_LockSurface(conv);
    // Copied row by row because SDL may pad surface rows: the source advances by pitch, the target
    // by w.
    for (int row = 0; row < conv->h; ++row)
        std::memcpy(&pixels[std::size_t(row + kPad) * std::size_t(w) + kPad],
                    static_cast<const uint8_t*>(conv->pixels) + row * conv->pitch,
                    std::size_t(conv->w) * 4);
    SDL_UnlockSurface(conv);
    SDL_Rect dst{x, y, w, h};
    Flush();  // the page may be in the pending batch
    SDL_UpdateTexture(pages_[std::size_t(page)]->texture, &dst, pixels.data(), w * 4);
    AtlasRegion r;
    r.page = page;
    const float inv = 1.0f / float(pageSize_);
    r.u0 = float(x + kPad) * inv;
    r.v0 = float(y + kPad) * inv;
    r.u1 = float(x + kPad + conv->w) * inv;
    r.v1 = float(y + kPad + conv->h) * inv;
    r.w = conv->w;
    r.h = conv->h;
    SDL_FreeSurface(conv);
    return r;
}

AtlasRegion Renderer::White() {
    // Made on first use and again after a reset, which empties white_.
    if (!white_.Valid()) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 6, 6, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0xffffffffu);
        white_ = Upload(s);
        SDL_FreeSurface(s);
        // Sample the middle only: plain shapes never touch the border.
        float du = (white_.u1 - white_.u0) * 0.5f, dv = (white_.v1 - white_.v0) * 0.5f;
        // Of the 6 pixels, 1.5 are cut from each side, leaving the middle 3.
        white_.u0 += du * 0.5f;
        white_.u1 -= du * 0.5f;
        white_.v0 += dv * 0.5f;
        white_.v1 -= dv * 0.5f;
    }
    return white_;
}

AtlasRegion Renderer::Dot() {
    if (!dot_.Valid()) {
        constexpr int n = 64;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_LockSurface(s);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Measured from the pixel's centre to the middle of the square. At distance 31.5
                // the alpha is 32 - 31.5 = 0.5, and from 32 outwards it is 0.
                float dx = float(x) + 0.5f - n * 0.5f, dy = float(y) + 0.5f - n * 0.5f;
                float d = std::sqrt(dx * dx + dy * dy);
                float a = mathf::Clamp01(n * 0.5f - d);  // one pixel of smooth edge
                // The colour stays white even where alpha is 0, so smooth scaling does not darken
                // the edge.
                uint32_t px = (uint32_t(Byte(a)) << 24) | 0x00ffffffu;
                static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = px;
            }
        SDL_UnlockSurface(s);
        dot_ = Upload(s);
        SDL_FreeSurface(s);
    }
    return dot_;
}

// Returns a new surface that the caller must free, or null after marking the picture as failed.
// Only SVG files follow w and h; other formats come in their own size.
SDL_Surface* Renderer::Rasterise(const std::string& path, int w, int h) {
    PictureSource& src = pictures_[path];
    std::string full = paths::AssetsDir() + "/pictures/" + path;
    // SVG text is kept after the first read, so another size costs no file access.
    if (src.text.empty() && !src.failed) {
        src.svg = path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
        if (src.svg && !ReadFile(full, src.text)) {
            log::Error("picture %s: cannot read %s", path.c_str(), full.c_str());
            src.failed = true;
            return nullptr;
        }
    }
    SDL_Surface* s = nullptr;
    if (src.svg) {
        std::string sized = SizedSvg(src.text, w, h);
        // The stream reads straight from the string's memory, so sized must outlive it.
        SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), int(sized.size()));
        s = IMG_LoadSVG_RW(rw);
        SDL_RWclose(rw);
    } else {
        s = IMG_Load(full.c_str());
    }
    if (!s) {
        log::Error("picture %s: %s", path.c_str(), IMG_GetError());
        src.failed = true;
        return nullptr;
    }
    ++stats_.rasterised;
    return s;
}

AtlasRegion Renderer::Picture(const std::string& path, float w, float h) {
    // Written as negated comparisons so that NaN sizes are refused as well.
    if (path.empty() || !(w >= 1.0f) || !(h >= 1.0f)) return {};
    auto it = pictures_.find(path);
    if (it != pictures_.end()) {
        // A failed picture is not tried again on each frame, which also keeps the log short.
        if (it->second.failed) return {};
        for (PictureEntry& e : it->second.rasters) {
            float rw = float(e.region.w) / w, rh = float(e.region.h) / h;
            // Other formats come at one size only.
            if (!it->second.svg ||
                (rw <= kReuse && rw * kReuse >= 1.0f && rh <= kReuse && rh * kReuse >= 1.0f)) {
                e.lastUsed = frame_;
                return e.region;
            }
        }
    }
    // With its border, a larger raster would not fit any page.
    const int maxSide = pageSize_ - 2 * kPad;
    int iw = std::min(maxSide, int(std::ceil(w))), ih = std::min(maxSide, int(std::ceil(h)));
    SDL_Surface* s = Rasterise(path, iw, ih);
    if (!s) return {};
    AtlasRegion r = Upload(s);
    SDL_FreeSurface(s);
    if (!r.Valid()) return {};
    // Looked up only now because Upload may have reset the atlas and emptied the raster lists.
    PictureSource& src = pictures_[path];
    if (src.rasters.size() >= 12) {
        // Drop the one least recently drawn; its atlas space comes back at the next reset.
        auto lru = std::min_element(
            src.rasters.begin(), src.rasters.end(),
            [](const PictureEntry& a, const PictureEntry& b) { return a.lastUsed < b.lastUsed; });
        src.rasters.erase(lru);
    }
    src.rasters.push_back({r, frame_});
    return r;
}

Renderer::FontSize* Renderer::Font(int pixelSize) {
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second.get();
    // After one failed open, no further sizes are tried and the error is logged once; sizes
    // already open still work.
    if (fontFailed_) return nullptr;
    auto f = std::make_unique<FontSize>();
    std::string path = FontPath();
    f->font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f->font) {
        log::Error("font %s: %s", path.c_str(), TTF_GetError());
        fontFailed_ = true;
        return nullptr;
    }
    TTF_SetFontHinting(f->font, TTF_HINTING_LIGHT);
    return fonts_.emplace(pixelSize, std::move(f)).first->second.get();
}

// Returns null only when no font can be opened. A later call may reset the atlas and empty
// glyphs_, so the pointer must not be kept across calls.
const Renderer::Glyph* Renderer::GetGlyph(uint32_t cp, int pixelSize) {
    GlyphKey key{cp, pixelSize};
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return &it->second;
    FontSize* f = Font(pixelSize);
    if (!f) return nullptr;
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(f->font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) {
        // The key was built before this, so the '?' is cached under the missing character and the
        // lookup is not repeated.
        cp = '?';
        TTF_GlyphMetrics32(f->font, cp, &minx, &maxx, &miny, &maxy, &advance);
    }
    g.advance = float(advance);
    // A glyph reaching 2 pixels left of the pen gets -2; one starting to the right of it gets 0.
    g.offsetX = float(std::min(0, minx));
    // A space has an advance but no picture; its region stays invalid and Quad skips it.
    if (cp != ' ') {
        SDL_Surface* s = TTF_RenderGlyph32_Blended(f->font, cp, SDL_Color{255, 255, 255, 255});
        if (s) {
            g.region = Upload(s);
            SDL_FreeSurface(s);
            ++stats_.glyphsRendered;
        }
    }
    // Inserted after Upload, since a reset in there would have wiped the entry.
    return &glyphs_.emplace(key, g).first->second;
}

float Renderer::Kerning(uint32_t prev, uint32_t next, int pixelSize) {
    FontSize* f = Font(pixelSize);
    return f ? float(TTF_GetFontKerningSizeGlyphs32(f->font, prev, next)) : 0.0f;
}

int Renderer::LineHeight(int pixelSize) {
    FontSize* f = Font(pixelSize);
    // Without a font the pixel size stands in, so text layout still gets a usable height.
    return f ? TTF_FontHeight(f->font) : pixelSize;
}

void Renderer::Triangles(int page, const DrawVertex* v, int nv, const int* idx, int ni) {
    if (page < 0 || page >= int(pages_.size())) return;
    // One draw call can use one texture, so a change of page ends the batch. Drawing order is kept
    // because the older triangles go out first.
    if (page != batchPage_) Flush();
    batchPage_ = page;
    // Taken after the possible flush. With 4 vertices already queued, the caller's indices 0, 1, 2
    // become 4, 5, 6.
    const int base = int(xy_.size() / 2);
    for (int i = 0; i < nv; ++i) {
        xy_.push_back(v[i].x);
        xy_.push_back(v[i].y);
        uv_.push_back(v[i].u);
        uv_.push_back(v[i].v);
        SDL_Color c{Byte(v[i].color.r), Byte(v[i].color.g), Byte(v[i].color.b), Byte(v[i].color.a)};
        int packed;
        // Copies the four colour bytes in memory order, so Flush can pass the array to SDL as
        // SDL_Color whatever the byte order of the machine.
        std::memcpy(&packed, &c, sizeof packed);
        colors_.push_back(packed);
    }
    for (int i = 0; i < ni; ++i) indices_.push_back(base + idx[i]);
}

void Renderer::Quad(const AtlasRegion& r, const Vector2 c[4], Color col) {
    Quad(r, c, col, r.u0, r.v0, r.u1, r.v1);
}

// Corners go around the shape, starting at the one that gets u0, v0. They need not form an upright
// rectangle, and the explicit coordinates allow drawing just part of a region.
void Renderer::Quad(const AtlasRegion& r, const Vector2 c[4], Color col, float u0, float v0,
                    float u1, float v1) {
    if (!r.Valid() || col.a <= 0.0f) return;
    DrawVertex v[4] = {{c[0].x, c[0].y, col, u0, v0},
                       {c[1].x, c[1].y, col, u1, v0},
                       {c[2].x, c[2].y, col, u1, v1},
                       {c[3].x, c[3].y, col, u0, v1}};
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    static constexpr int idx[6] = {0, 1, 2, 0, 2, 3};
    Triangles(r.page, v, 4, idx, 6);
}

void Renderer::Flush() {
    // With no triangles or no such page there is nothing to draw; leftover vertices are dropped so
    // that the next batch starts at index 0.
    if (indices_.empty() || batchPage_ < 0 || batchPage_ >= int(pages_.size())) {
        xy_.clear();
        uv_.clear();
        colors_.clear();
        indices_.clear();
        return;
    }
    SDL_RenderGeometryRaw(sdl_, pages_[std::size_t(batchPage_)]->texture, xy_.data(),
                          2 * sizeof(float), reinterpret_cast<const SDL_Color*>(colors_.data()),
                          sizeof(int), uv_.data(), 2 * sizeof(float), int(xy_.size() / 2),
                          indices_.data(), int(indices_.size()), sizeof(int));
    ++framesDrawCalls_;
    framesTriangles_ += int(indices_.size() / 3);
    xy_.clear();
    uv_.clear();
    colors_.clear();
    indices_.clear();
}

bool Renderer::SavePng(const std::string& file) {
    // Queued triangles are not in the target yet and would be missing from the picture.
    Flush();
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    bool ok =
        SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
    if (ok) ok = IMG_SavePNG(s, file.c_str()) == 0;
    if (!ok) log::Error("cannot save %s: %s", file.c_str(), SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

// The result is laid out as 0xAARRGGBB. Points outside the output give 0, the same as a fully
// transparent black pixel.
uint32_t Renderer::PixelAt(int x, int y) {
    Flush();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    uint32_t px = 0;
    SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(sdl_, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    return px;
}

}  // namespace tira
