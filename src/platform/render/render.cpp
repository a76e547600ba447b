/*
 * Draws textured quads and triangles in one of two ways: batched through an SDL renderer, or by
 * filling the pixels of a surface itself, as SpanFilling() tells. Pictures, glyphs and plain
 * shapes are rasterised on demand, and Upload() packs them into atlas pages and returns the region
 * that Quad() takes. A frame runs BeginFrame(), drawing, EndFrame(), then Present(). Through SDL,
 * vertices collect until the page changes and Flush() submits them; span filling writes at once.
 * An upload that finds no room resets the atlas, after which regions handed out earlier no longer
 * match their pixels.
 */
#include "platform/render/render.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "platform/storage/paths.h"

namespace tira {

namespace {

constexpr int kPad = 1;  // transparent border around every raster: no bleeding of neighbours
// How far a cached raster may differ from the size wanted, either way: for a width of 100, rasters
// from 84 to 120 pixels wide are reused and scaled.
constexpr float kReuse = 1.2f;

// Clamps before rounding, so colours beyond 0 to 1 saturate instead of wrapping; 0.5 gives 127.5,
// which rounds to 128.
uint8_t Byte(float f) {
    return uint8_t(std::lround(mathf::Clamp01(f) * 255.0f));
}

// False means the file could not be opened; an empty file succeeds with an empty string. Binary
// mode keeps the bytes as they are.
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
        // The name must follow white space and lead to an equals sign, so erasing "width" leaves
        // "stroke-width" alone.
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
        // The white space in front goes too, which is why the cut starts at at - 1; wordStart
        // guarantees that this character exists. The search resumes where the two halves meet, so
        // a repeated attribute is also removed.
        tag.erase(at - 1, end + 1 - (at - 1));
        at = at - 1;
    }
}

// Finds the name after a single space and gives 0 when it is absent. The + 3 steps over the space,
// the equals sign and the quote; strtof stops at the first character that is not part of a number,
// so "120px" gives 120.
float AttributeNumber(const std::string& tag, const std::string& name) {
    std::size_t at = tag.find(" " + name + "=");
    if (at == std::string::npos) return 0;
    at += name.size() + 3;
    return std::strtof(tag.c_str() + at, nullptr);
}

// The SVG source with its root sized to w x h and stretched to fill it, as the sprite asks.
std::string SizedSvg(const std::string& svg, int w, int h) {
    std::size_t open = svg.find("<svg");
    if (open == std::string::npos) return svg;
    std::size_t close = svg.find('>', open);
    if (close == std::string::npos) return svg;
    std::string tag = svg.substr(open, close - open);
    // The slash of a self-closing root comes off here and goes back at the end, because new
    // attributes must stand before it.
    bool selfClosing = !tag.empty() && tag.back() == '/';
    if (selfClosing) tag.pop_back();
    // The original size has to be read before the attributes are erased: it is the drawing's own
    // coordinate system. A root of 200 by 100 without a viewBox gets one of 0 0 200 100, so that
    // its content scales with the new size.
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

// Source over destination, two channels at a time; alpha of the result is opaque.
inline uint32_t Over(uint32_t src, uint32_t dst, uint32_t a) {
    const uint32_t na = 255 - a;
    // Red and blue share one word with 16 bits each. A channel's sum is at most 255 * 255 = 65025,
    // and the rounding terms still fit, so blue does not carry into red.
    uint32_t rb = (src & 0xff00ffu) * a + (dst & 0xff00ffu) * na;
    // Divides both channels by 255 with rounding. For 255 over 0 at alpha 128: 32640 + 128 + 127 =
    // 32895, and shifting by 8 gives 128.
    rb = ((rb + 0x800080u + ((rb >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
    uint32_t g = (src & 0x00ff00u) * a + (dst & 0x00ff00u) * na;
    g = ((g + 0x008000u + ((g >> 8) & 0x00ff00u)) >> 8) & 0x00ff00u;
    return 0xff000000u | rb | g;
}

// x * k / 255, rounded, without a division. A factor of 255 returns x unchanged, and 128 * 128
// gives 64.
inline uint32_t Mul255(uint32_t x, uint32_t k) {
    x = x * k + 128;
    return (x + (x >> 8)) >> 8;
}

// Multiplies a 0xAARRGGBB pixel by a tint channel by channel, alpha included; a tint of four times
// 255 changes nothing.
inline uint32_t Modulate(uint32_t px, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return (Mul255(px >> 24, a) << 24) | (Mul255((px >> 16) & 255, r) << 16) |
           (Mul255((px >> 8) & 255, g) << 8) | Mul255(px & 255, b);
}

}  // namespace

// Prefers the font in the assets and falls back to the system's. The fallback is not checked here:
// Font() logs the failure if it cannot be opened. The error_code form of exists() reports trouble
// as false instead of throwing.
std::string FontPath() {
    std::string own = paths::AssetsDir() + "/fonts/DejaVuSans.ttf";
    std::error_code ec;
    if (std::filesystem::exists(own, ec)) return own;
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

// One atlas page. It holds either an SDL texture or its own pixels, depending on how the renderer
// draws. Regions refer to pages by index in pages_, so a freed page leaves an empty slot rather
// than moving the others.
struct Renderer::Page {
    SDL_Texture* texture = nullptr;  // through an SDL renderer
    std::vector<uint32_t> cpu;       // span filling: the pixels themselves
    int w = 0, h = 0;
    bool opaque = false;  // drawn without blending: several times faster in software
    bool shared = true;   // false: one large raster's own page
    // Horizontal strips, filled from left to right; nextY is the first row below the last strip.
    std::vector<Shelf> shelves;
    int nextY = 0;
};

// Owns its font, so clearing fonts_ closes the fonts as well.
struct Renderer::FontSize {
    TTF_Font* font = nullptr;
    ~FontSize() {
        if (font) TTF_CloseFont(font);
    }
};

Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl_, &info) == 0 && info.max_texture_width > 0) {
        // Textures must be square-safe, so the smaller of the two limits caps both shared pages
        // and the largest raster. When the driver reports no limit the defaults stand.
        const int most = std::min(info.max_texture_width, info.max_texture_height);
        pageSize_ = std::min(pageSize_, most);
        maxSide_ = std::min(maxSide_, most);
    }
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    UpdateSize();
    if (!TTF_WasInit()) TTF_Init();
}

// For a window, target is null and UpdateSize() fetches the surface; for an offscreen picture the
// surface is passed in and owned.
Renderer::Renderer(SDL_Surface* target, SDL_Window* window, bool owns)
    : target_(target), window_(window), ownsTarget_(owns) {
    UpdateSize();
    if (!TTF_WasInit()) TTF_Init();
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        log::Error("offscreen picture %dx%d: %s", width, height, SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(s, nullptr, true));
}

std::unique_ptr<Renderer> Renderer::CreateForWindowSurface(SDL_Window* window) {
    // Otherwise SDL shows the surface through a GL texture: a software GL costs a frame's
    // worth of time per frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The hint has to be set before this call, which creates the surface.
    if (!SDL_GetWindowSurface(window)) {
        log::Error("window surface: %s", SDL_GetError());
        return nullptr;
    }
    auto r = std::unique_ptr<Renderer>(new Renderer(nullptr, window, false));
    // The constructor cannot report failure, so a target still missing after UpdateSize() turns
    // into null here.
    return r->target_ ? std::move(r) : nullptr;
}

Renderer::~Renderer() {
    ClearCaches();
    // A surface that came straight from the window belongs to SDL and is left to it.
    if (ownsTarget_ && target_) SDL_FreeSurface(target_);
}

// Drops everything cached, including picture sources and their failed marks, so a picture that
// could not be loaded is tried again. The fontFailed_ flag stays as it is.
void Renderer::ClearCaches() {
    for (auto& p : pages_)
        if (p && p->texture) SDL_DestroyTexture(p->texture);
    pages_.clear();
    pictures_.clear();
    glyphs_.clear();
    fonts_.clear();
    white_ = dot_ = {};
    // Counts the moments at which regions handed out before stop being valid; ResetAtlas() raises
    // it too.
    ++atlasGeneration_;
}

// Reads the output size again and, for a window, fetches its surface. In window mode this replaces
// target_, so pointers to the old surface's pixels must not be kept across it.
void Renderer::UpdateSize() {
    if (sdl_) {
        SDL_GetRendererOutputSize(sdl_, &width_, &height_);
        return;
    }
    if (window_) {
        // The window's surface is made anew after a resize. Our pixels are 0xAARRGGBB; a
        // window of another format gets a surface of ours, copied over at Present.
        SDL_Surface* ws = SDL_GetWindowSurface(window_);
        if (!ws) {
            log::Error("window surface: %s", SDL_GetError());
            return;
        }
        // RGB888 has the same channel positions with an unused top byte, so it can be written in
        // place; PixelAt() and SavePng() fill that byte in themselves.
        const bool direct = ws->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                            ws->format->format == SDL_PIXELFORMAT_RGB888;
        if (ownsTarget_ && target_) SDL_FreeSurface(target_);
        target_ = ws;
        ownsTarget_ = false;
        if (!direct) {
            target_ = SDL_CreateRGBSurfaceWithFormat(0, ws->w, ws->h, 32, SDL_PIXELFORMAT_ARGB8888);
            // If the copy could not be made, target_ is null and ownership must not be claimed.
            ownsTarget_ = target_ != nullptr;
        }
    }
    if (target_) {
        width_ = target_->w;
        height_ = target_->h;
    }
}

void Renderer::BeginFrame(Color c) {
    // The frame number serves as the clock of the picture cache: lastUsed is compared with it.
    ++frame_;
    framesDrawCalls_ = framesTriangles_ = 0;
    // No page has this index, so the first thing drawn counts as a new batch.
    batchPage_ = -1;
    if (target_) {
        // Cleared with the first thing drawn: an opaque backdrop saves clearing what it covers.
        clearPending_ = true;
        clearColor_ = SDL_MapRGBA(target_->format, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
        return;
    }
    SDL_SetRenderDrawColor(sdl_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    SDL_RenderClear(sdl_);
}

// Carries out the clear that BeginFrame() postponed, for rows from through to inclusive. The first
// call of a frame uses it up, even with an empty range, and later calls do nothing.
void Renderer::ClearRows(int from, int to) {
    if (!clearPending_) return;
    clearPending_ = false;
    if (from > to) return;
    SDL_Rect r{0, from, target_->w, to - from + 1};
    SDL_FillRect(target_, &r, clearColor_);
}

void Renderer::EndFrame() {
    // Has to come before the counters are copied: it submits the last batch and counts it. In a
    // frame that drew nothing, it also performs the pending clear.
    Flush();
    stats_.drawCalls = framesDrawCalls_;
    stats_.triangles = framesTriangles_;
    ++stats_.framesDrawn;
}

void Renderer::Present() {
    if (sdl_) {
        SDL_RenderPresent(sdl_);
        return;
    }
    if (!window_) return;
    // Owning the target while having a window means that the window's format differs; the blit
    // converts. Offscreen pictures have already returned above.
    if (ownsTarget_) SDL_BlitSurface(target_, nullptr, SDL_GetWindowSurface(window_), nullptr);
    SDL_UpdateWindowSurface(window_);
}

// Returns the new page's index, or -1 after logging when the texture cannot be made, in which case
// pages_ is unchanged.
int Renderer::NewPage(int w, int h, bool opaque, bool shared) {
    auto p = std::make_unique<Page>();
    p->w = w;
    p->h = h;
    p->opaque = opaque;
    p->shared = shared;
    if (SpanFilling()) {
        // Zero is fully transparent, so parts without a raster show nothing.
        p->cpu.assign(std::size_t(w) * std::size_t(h), 0);
    } else {
        p->texture =
            SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!p->texture) {
            log::Error("atlas page %dx%d: %s", w, h, SDL_GetError());
            return -1;
        }
        SDL_SetTextureBlendMode(p->texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(p->texture, SDL_ScaleModeLinear);
    }
    // An empty slot left by FreePage() is used first, which keeps the indices of the other pages
    // as they are.
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (!pages_[i]) {
            pages_[i] = std::move(p);
            return int(i);
        }
    pages_.push_back(std::move(p));
    return int(pages_.size()) - 1;
}

void Renderer::FreePage(int page) {
    if (page < 0 || page >= int(pages_.size()) || !pages_[std::size_t(page)]) return;
    // Triangles still waiting may use this texture, so they are drawn before it is destroyed.
    Flush();
    if (pages_[std::size_t(page)]->texture) SDL_DestroyTexture(pages_[std::size_t(page)]->texture);
    pages_[std::size_t(page)].reset();
}

// Finds room for a padded raster by shelf packing and fills in page, x and y. False means that it
// is larger than a page, that the shared pages are used up, or that a new page failed.
bool Renderer::Allocate(int w, int h, bool opaque, int& page, int& x, int& y) {
    if (w > pageSize_ || h > pageSize_) return false;
    int sharedPages = 0;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (!pages_[i] || !pages_[i]->shared) continue;
        // Opaque and blended pages both count towards the limit of four, so this comes before the
        // test of the kind.
        ++sharedPages;
        Page& p = *pages_[i];
        if (p.opaque != opaque) continue;
        // A raster 20 high goes on shelves 20 to 40 high; on a taller one more than half the
        // height would be lost.
        for (Shelf& s : p.shelves) {
            // A shelf takes rasters up to its height, not far below it (keeps waste down).
            if (h <= s.h && h * 2 >= s.h && s.x + w <= p.w) {
                page = int(i);
                x = s.x;
                y = s.y;
                s.x += w;
                return true;
            }
        }
        // No shelf fits: open one exactly as high as this raster below the others. The raster
        // takes the shelf's left end, so the next one starts at w.
        if (p.nextY + h <= p.h) {
            p.shelves.push_back({p.nextY, h, w});
            page = int(i);
            x = 0;
            y = p.nextY;
            p.nextY += h;
            return true;
        }
    }
    if (sharedPages >= 4) return false;
    if (NewPage(pageSize_, pageSize_, opaque, true) < 0) return false;
    // The second pass finds the new page empty, and the raster was checked against the page size
    // above, so it fits.
    return Allocate(w, h, opaque, page, x, y);
}

void Renderer::ResetAtlas() {
    // Everything is rasterised again on demand; cheaper than tracking free space.
    Flush();
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (!pages_[i]) continue;
        // Large rasters give their page back. Shared pages keep their memory and lose just their
        // shelves, so later uploads overwrite the old pixels.
        if (!pages_[i]->shared) {
            FreePage(int(i));
            continue;
        }
        pages_[i]->shelves.clear();
        pages_[i]->nextY = 0;
    }
    // The source texts stay in pictures_, so an SVG is drawn again without reading its file.
    for (auto& [path, src] : pictures_) src.rasters.clear();
    glyphs_.clear();
    white_ = dot_ = {};
    ++atlasGeneration_;
    ++stats_.atlasResets;
}

// Copies a surface into the atlas with a border and returns the region inside that border, or an
// invalid one on failure. The caller keeps ownership of s. The atlas may be reset on the way, so
// regions obtained before the call must be fetched again.
AtlasRegion Renderer::Upload(SDL_Surface* s) {
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!conv) return {};
    const int w = conv->w + 2 * kPad, h = conv->h + 2 * kPad;
    // Padded copy. Opaque rasters repeat their edge into the border (no dark seams where
    // the sampler strays); others get a transparent border.
    std::vector<uint32_t> pixels(std::size_t(w) * std::size_t(h), 0);
    bool opaque = true;
    SDL_LockSurface(conv);
    for (int row = 0; row < conv->h; ++row) {
        const auto* src = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(conv->pixels) + row * conv->pitch);
        std::memcpy(&pixels[std::size_t(row + kPad) * std::size_t(w) + kPad], src,
                    std::size_t(conv->w) * 4);
        // Scanning stops at the first pixel that is not fully opaque.
        for (int x = 0; x < conv->w && opaque; ++x) opaque = (src[x] >> 24) == 0xff;
    }
    SDL_UnlockSurface(conv);
    // Small opaque rasters share pages with the others: not worth a page switch.
    opaque = opaque && conv->w * conv->h >= 96 * 96;
    // The side columns come first. The loop after it copies whole padded lines to the top and
    // bottom, and so takes the corners from columns that are already filled.
    if (opaque) {
        for (int row = kPad; row < h - kPad; ++row) {
            uint32_t* line = &pixels[std::size_t(row) * std::size_t(w)];
            for (int k = 0; k < kPad; ++k) {
                line[k] = line[kPad];
                line[w - 1 - k] = line[w - 1 - kPad];
            }
        }
        for (int k = 0; k < kPad; ++k) {
            std::memcpy(&pixels[std::size_t(k) * std::size_t(w)],
                        &pixels[std::size_t(kPad) * std::size_t(w)], std::size_t(w) * 4);
            std::memcpy(&pixels[std::size_t(h - 1 - k) * std::size_t(w)],
                        &pixels[std::size_t(h - 1 - kPad) * std::size_t(w)], std::size_t(w) * 4);
        }
    }
    int page = -1, x = 0, y = 0;
    if (w > pageSize_ || h > pageSize_) {
        page = NewPage(w, h, opaque, false);  // a large raster: a page of its own
    } else if (!Allocate(w, h, opaque, page, x, y)) {
        // One reset and one more try. After the reset the shared pages are empty, so a failure now
        // usually means that there is no page of this kind and no way to add one.
        ResetAtlas();
        if (!Allocate(w, h, opaque, page, x, y)) page = -1;
    }
    if (page < 0) {
        SDL_FreeSurface(conv);
        return {};
    }
    Page& pg = *pages_[std::size_t(page)];
    if (SpanFilling()) {
        for (int row = 0; row < h; ++row)
            std::memcpy(&pg.cpu[std::size_t(y + row) * std::size_t(pg.w) + std::size_t(x)],
                        &pixels[std::size_t(row) * std::size_t(w)], std::size_t(w) * 4);
    } else {
        // No flush: pending triangles use other parts of the page, which this leaves alone.
        SDL_Rect dst{x, y, w, h};
        SDL_UpdateTexture(pg.texture, &dst, pixels.data(), w * 4);
    }
    ++stats_.uploads;
    AtlasRegion r;
    r.page = page;
    // Texture coordinates run from 0 to 1 across the page and leave the border out: a raster 10
    // wide at x = 0 on a page 1000 wide spans 0.001 to 0.011.
    const float iw = 1.0f / float(pg.w), ih = 1.0f / float(pg.h);
    r.u0 = float(x + kPad) * iw;
    r.v0 = float(y + kPad) * ih;
    r.u1 = float(x + kPad + conv->w) * iw;
    r.v1 = float(y + kPad + conv->h) * ih;
    r.w = conv->w;
    r.h = conv->h;
    SDL_FreeSurface(conv);
    return r;
}

// A white patch for plain shapes: the vertex colour alone gives the result. It is kept until the
// caches are cleared or the atlas is reset.
AtlasRegion Renderer::White() {
    if (!white_.Valid()) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 6, 6, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0xffffffffu);
        white_ = Upload(s);
        SDL_FreeSurface(s);
        // Sample the middle only: plain shapes never touch the border.
        float du = (white_.u1 - white_.u0) * 0.5f, dv = (white_.v1 - white_.v0) * 0.5f;
        // Of the six texels, du is three, so each side moves in by one and a half and the region
        // covers 1.5 to 4.5.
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
                float dx = float(x) + 0.5f - n * 0.5f, dy = float(y) + 0.5f - n * 0.5f;
                float d = std::sqrt(dx * dx + dy * dy);
                // Half a pixel inside the radius of 32 gives 0.5; further in it saturates at 1,
                // and from 32 outwards it is 0.
                float a = mathf::Clamp01(n * 0.5f - d);  // one pixel of smooth edge
                // The colour is white even where alpha is 0, so tinting and smooth sampling bring
                // no dark rim.
                uint32_t px = (uint32_t(Byte(a)) << 24) | 0x00ffffffu;
                static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = px;
            }
        SDL_UnlockSurface(s);
        dot_ = Upload(s);
        SDL_FreeSurface(s);
    }
    return dot_;
}

// Tests a picture file by drawing it once, without a renderer. On false, why holds the end of a
// sentence; on true it is left untouched.
bool CheckPicture(const std::string& file, std::string& why) {
    std::string text;
    if (!ReadFile(file, text)) {
        why = "it cannot be read";
        return false;
    }
    SDL_Surface* s = nullptr;
    if (file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0) {
        // The SVG reader takes a cut file or a stray text for an empty picture.
        if (text.find("<svg") == std::string::npos || text.find("</svg>") == std::string::npos) {
            why = "it is not a whole SVG picture (<svg ...>...</svg>)";
            return false;
        }
        std::string sized = SizedSvg(text, 64, 64);
        // The stream reads straight from sized, which therefore has to outlive it.
        SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), int(sized.size()));
        s = IMG_LoadSVG_RW(rw);
        SDL_RWclose(rw);
    } else {
        s = IMG_Load(file.c_str());
    }
    if (!s || s->w <= 0 || s->h <= 0) {
        why = std::string("it cannot be drawn: ") + (s ? "no size" : IMG_GetError());
        if (s) SDL_FreeSurface(s);
        return false;
    }
    SDL_FreeSurface(s);
    return true;
}

// Makes a surface of the picture, which the caller must free. The entry in pictures_ exists from
// the first call, so a failure is remembered and Picture() does not try again in each frame.
SDL_Surface* Renderer::Rasterise(const std::string& path, int w, int h) {
    PictureSource& src = pictures_[path];
    std::string full = paths::AssetsDir() + "/pictures/" + path;
    // An SVG's text is read once and kept, since the same picture may be wanted at several sizes.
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
        SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), int(sized.size()));
        s = IMG_LoadSVG_RW(rw);
        SDL_RWclose(rw);
    } else {
        // Other formats keep their own size; w and h have no effect on them.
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

// Returns a region for the picture close to w by h pixels, from the cache or freshly rasterised.
// An invalid region means nothing to draw: an empty path, less than a pixel, or a picture that
// failed.
AtlasRegion Renderer::Picture(const std::string& path, float w, float h) {
    // Written with a negated test so that NaN is turned away too.
    if (path.empty() || !(w >= 1.0f) || !(h >= 1.0f)) return {};
    // The raster's size: as asked, or shrunk to the largest raster kept, in proportion. The
    // reuse test compares with that size, so a picture drawn larger is rasterised once.
    const float most = float(std::max(1, maxSide_ - 2 * kPad));
    // With 1000 as the most, a request for 2000 by 500 shrinks by 0.5 to 1000 by 250.
    const float shrink = std::min(1.0f, most / std::max(w, h));
    const float tw = std::max(1.0f, w * shrink), th = std::max(1.0f, h * shrink);
    auto it = pictures_.find(path);
    if (it != pictures_.end()) {
        if (it->second.failed) return {};
        for (PictureEntry& e : it->second.rasters) {
            float rw = float(e.region.w) / tw, rh = float(e.region.h) / th;
            // Other formats come at one size only.
            if (!it->second.svg ||
                (rw <= kReuse && rw * kReuse >= 1.0f && rh <= kReuse && rh * kReuse >= 1.0f)) {
                e.lastUsed = frame_;
                return e.region;
            }
        }
    }
    // The small amount taken off first stops float noise from adding a pixel: 64.0004 gives 64,
    // not 65.
    const int iw = std::max(1, int(std::ceil(tw - 1e-3f)));
    const int ih = std::max(1, int(std::ceil(th - 1e-3f)));
    const bool large = iw + 2 * kPad > pageSize_ || ih + 2 * kPad > pageSize_;
    // Done before rasterising, so the old large pages are gone before the new one takes its
    // memory.
    if (large) DropLargeRasters();
    SDL_Surface* s = Rasterise(path, iw, ih);
    if (!s) return {};
    AtlasRegion r = Upload(s);
    SDL_FreeSurface(s);
    if (!r.Valid()) return {};
    // The list is looked at after Upload(), which may have reset the atlas and emptied it.
    PictureSource& src = pictures_[path];
    if (src.rasters.size() >= 12) {
        // Drop the one least recently drawn; its atlas space comes back at the next reset.
        auto lru = std::min_element(
            src.rasters.begin(), src.rasters.end(),
            [](const PictureEntry& a, const PictureEntry& b) { return a.lastUsed < b.lastUsed; });
        // A raster with its own page frees it now, since ResetAtlas() would otherwise be the first
        // to do so.
        if (!pages_[std::size_t(lru->region.page)]->shared) FreePage(lru->region.page);
        src.rasters.erase(lru);
    }
    src.rasters.push_back({r, frame_});
    return r;
}

// Large rasters have pages of their own: before another is made, those not drawn in this
// frame or the one before go (a zoom or a resize left them behind).
void Renderer::DropLargeRasters() {
    for (auto& [path, src] : pictures_)
        for (std::size_t i = src.rasters.size(); i-- > 0;) {
            const PictureEntry& e = src.rasters[i];
            Page* pg = pages_[std::size_t(e.region.page)].get();
            // In frame 10, rasters last used in frame 8 or earlier go; those of frame 9 stay, as
            // they may well be drawn again in this one.
            if (pg && !pg->shared && e.lastUsed + 1 < frame_) {
                FreePage(e.region.page);
                src.rasters.erase(src.rasters.begin() + std::ptrdiff_t(i));
            }
        }
}

Renderer::FontSize* Renderer::Font(int pixelSize) {
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second.get();
    // One failure stops further attempts, so a missing font is logged once. Sizes that are already
    // open were found above and keep working.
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

// Returns the cached glyph or renders it, or null when there is no font. The pointer lasts until
// the glyph cache is cleared, which an upload can cause.
const Renderer::Glyph* Renderer::GetGlyph(uint32_t cp, int pixelSize) {
    GlyphKey key{cp, pixelSize};
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return &it->second;
    FontSize* f = Font(pixelSize);
    if (!f) return nullptr;
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(f->font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) {
        // The key was made before this change, so the substitute is stored under the character
        // asked for and found directly next time.
        cp = '?';
        TTF_GlyphMetrics32(f->font, cp, &minx, &maxx, &miny, &maxy, &advance);
    }
    g.advance = float(advance);
    // A glyph that reaches left of the pen has a negative minx: with -2 its quad starts two pixels
    // before the pen.
    g.offsetX = float(std::min(0, minx));
    // A space has an advance but no raster, so its region stays invalid and Text() just moves on.
    if (cp != ' ') {
        SDL_Surface* s = TTF_RenderGlyph32_Blended(f->font, cp, SDL_Color{255, 255, 255, 255});
        if (s) {
            g.region = Upload(s);
            SDL_FreeSurface(s);
            ++stats_.glyphsRendered;
        }
    }
    // Stored after Upload(), because a reset in there empties this cache and would take the new
    // entry along.
    return &glyphs_.emplace(key, g).first->second;
}

// Draws one line with its top left at (x, y) and returns the distance the pen moved. No kerning is
// applied here.
float Renderer::Text(const std::string& text, float x, float y, int pixelSize, Color c) {
    float pen = x;
    for (char ch : text) {
        // Each byte is one code point; the cast keeps bytes above 127 from becoming huge values
        // through their sign.
        const Glyph* g = GetGlyph(uint32_t(static_cast<unsigned char>(ch)), pixelSize);
        if (!g) break;
        if (g->region.Valid()) {
            const float x0 = pen + g->offsetX, x1 = x0 + float(g->region.w);
            const float y1 = y + float(g->region.h);
            const Vector2 q[4] = {{x0, y}, {x1, y}, {x1, y1}, {x0, y1}};
            Quad(g->region, q, c);
        }
        pen += g->advance;
    }
    return pen - x;
}

float Renderer::Kerning(uint32_t prev, uint32_t next, int pixelSize) {
    FontSize* f = Font(pixelSize);
    return f ? float(TTF_GetFontKerningSizeGlyphs32(f->font, prev, next)) : 0.0f;
}

// Without a font the pixel size stands in, so that layouts still get a usable height.
int Renderer::LineHeight(int pixelSize) {
    FontSize* f = Font(pixelSize);
    return f ? TTF_FontHeight(f->font) : pixelSize;
}

// Span filling has no real draw calls, so a change of page counts as one: pages 0, 0, 1, 0 make
// three.
void Renderer::CountBatch(int page) {
    if (page == batchPage_) return;
    batchPage_ = page;
    ++framesDrawCalls_;
}

void Renderer::Triangles(int page, const DrawVertex* v, int nv, const int* idx, int ni) {
    if (page < 0 || page >= int(pages_.size()) || !pages_[std::size_t(page)]) return;
    if (SpanFilling()) {
        CountBatch(page);
        const Page& pg = *pages_[std::size_t(page)];
        // Indices left over after the last full triple are ignored, and a triangle that names a
        // vertex outside the array is skipped.
        for (int i = 0; i + 2 < ni; i += 3) {
            const int a = idx[i], b = idx[i + 1], c = idx[i + 2];
            if (a < 0 || b < 0 || c < 0 || a >= nv || b >= nv || c >= nv) continue;
            FillTriangle(pg, v[a], v[b], v[c]);
        }
        framesTriangles_ += ni / 3;
        return;
    }
    // The waiting vertices belong to the old page, so they go out before batchPage_ changes.
    if (page != batchPage_) Flush();
    batchPage_ = page;
    // The caller's indices start at 0. With 4 vertices already waiting, its 0, 1, 2 become 4, 5,
    // 6.
    const int base = int(xy_.size() / 2);
    for (int i = 0; i < nv; ++i) {
        xy_.push_back(v[i].x);
        xy_.push_back(v[i].y);
        uv_.push_back(v[i].u);
        uv_.push_back(v[i].v);
        SDL_Color c{Byte(v[i].color.r), Byte(v[i].color.g), Byte(v[i].color.b), Byte(v[i].color.a)};
        int packed;
        // The four colour bytes travel as one int; Flush() hands the array back to SDL as colours.
        std::memcpy(&packed, &c, sizeof packed);
        colors_.push_back(packed);
    }
    for (int i = 0; i < ni; ++i) indices_.push_back(base + idx[i]);
}

void Renderer::Quad(const AtlasRegion& r, const Vector2 c[4], Color col) {
    Quad(r, c, col, r.u0, r.v0, r.u1, r.v1);
}

void Renderer::Quad(const AtlasRegion& r, const Vector2 c[4], Color col, float u0, float v0,
                    float u1, float v1) {
    // A missing picture or an invisible colour ends here, so callers can pass any region they got.
    if (!r.Valid() || col.a <= 0.0f) return;
    DrawVertex v[4] = {{c[0].x, c[0].y, col, u0, v0},
                       {c[1].x, c[1].y, col, u1, v0},
                       {c[2].x, c[2].y, col, u1, v1},
                       {c[3].x, c[3].y, col, u0, v1}};
    if (SpanFilling()) {
        FillQuad(r.page, v);
        return;
    }
    // Two triangles that share the diagonal from corner 0 to corner 2.
    static constexpr int idx[6] = {0, 1, 2, 0, 2, 3};
    Triangles(r.page, v, 4, idx, 6);
}

// Submits what is waiting and empties the lists. It leaves batchPage_ alone, so drawing may go on
// with the same page.
void Renderer::Flush() {
    // In span filling this is what clears a frame into which nothing has been drawn yet.
    if (clearPending_) ClearRows(0, height_ - 1);
    if (indices_.empty() || batchPage_ < 0 || batchPage_ >= int(pages_.size()) ||
        !pages_[std::size_t(batchPage_)] || SpanFilling()) {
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

// SDL's software triangles cost about 25 ns a pixel once turned; sprites and particles are
// parallelograms, which a span filler does in a fraction of that. Nearest sampling, like
// SDL's software path.
void Renderer::FillQuad(int page, const DrawVertex v[4]) {
    if (page < 0 || page >= int(pages_.size()) || !pages_[std::size_t(page)]) return;
    CountBatch(page);
    framesTriangles_ += 2;
    const Page& pg = *pages_[std::size_t(page)];
    const bool blend = !pg.opaque;
    // Pixel (px, py) centre -> texture coordinates, from the quad's two edge vectors.
    const float ex = v[1].x - v[0].x, ey = v[1].y - v[0].y;  // along u
    const float fx = v[3].x - v[0].x, fy = v[3].y - v[0].y;  // along v
    const float det = ex * fy - ey * fx;
    // A quad without area covers nothing. The pending clear is left for the next thing drawn or
    // for Flush().
    if (std::fabs(det) < 1e-6f) return;
    const float du = v[1].u - v[0].u, dv = v[3].v - v[0].v;
    // s, t in [0, 1] across the quad: s = ((p - v0) x f) / det, t = (e x (p - v0)) / det.
    const float sx = fy / det, sy = -fx / det, tx = -ey / det, ty = ex / det;
    const int W = target_->w, H = target_->h;
    float minx = v[0].x, maxx = v[0].x, miny = v[0].y, maxy = v[0].y;
    for (int i = 1; i < 4; ++i) {
        minx = std::min(minx, v[i].x);
        maxx = std::max(maxx, v[i].x);
        miny = std::min(miny, v[i].y);
        maxy = std::max(maxy, v[i].y);
    }
    // Rows and columns whose pixel centres lie within the bounds, cut to the target. A top edge at
    // 2.3 gives ceil(1.8) = 2, as the centre 2.5 is inside.
    const int y0 = std::max(0, int(std::ceil(miny - 0.5f)));
    const int y1 = std::min(H - 1, int(std::floor(maxy - 0.5f)));
    const int xa = std::max(0, int(std::ceil(minx - 0.5f)));
    const int xb = std::min(W - 1, int(std::floor(maxx - 0.5f)));
    if (y0 > y1 || xa > xb) {
        ClearRows(0, H - 1);
        return;
    }
    const Color c = v[0].color;
    const uint32_t cr = Byte(c.r), cg = Byte(c.g), cb = Byte(c.b), ca = Byte(c.a);
    // The bitwise and is 255 exactly when all four channels are.
    const bool tinted = (cr & cg & cb & ca) != 255;
    const float pw = float(pg.w), ph = float(pg.h);
    const float u0 = v[0].u * pw, v0 = v[0].v * ph, dus = du * pw, dvs = dv * ph;
    // The texels of the region, never its border.
    const int umin = int(std::min(u0, u0 + dus) + 0.5f), umax = int(std::max(u0, u0 + dus)) - 1;
    // A region from texel 10 up to 30 gives 10 and 29. Taking the smaller and larger end lets
    // mirrored coordinates work as well.
    const int vmin = int(std::min(v0, v0 + dvs) + 0.5f), vmax = int(std::max(v0, v0 + dvs)) - 1;
    if (umax < umin || vmax < vmin) return;
    auto* base = static_cast<uint8_t*>(target_->pixels);
    const uint32_t* tex = pg.cpu.data();
    const std::size_t stride = std::size_t(pg.w);
    // Texel steps along a row in 16.16 fixed point.
    const int32_t dU = int32_t(sx * dus * 65536.0f), dV = int32_t(tx * dvs * 65536.0f);
    const bool upright = dV == 0 && dU > 0;  // rows of the picture run along rows of pixels
    if (clearPending_) {
        // An opaque upright rectangle across the whole width: only the rows it leaves.
        const bool rect =
            v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[3].x && v[1].x == v[2].x;
        if (!blend && !tinted && upright && rect && minx <= 0 && maxx >= float(W)) {
            // For rows 100 to 199 of 600, the fills cover 0 to 100 and 199 to 599, which spares
            // the 98 rows between.
            clearPending_ = false;
            // The edge rows too: rounding may leave a pixel centre on the edge out.
            SDL_Rect above{0, 0, W, y0 + 1}, below{0, y1, W, H - y1};
            if (above.h > 0) SDL_FillRect(target_, &above, clearColor_);
            if (below.h > 0) SDL_FillRect(target_, &below, clearColor_);
        } else {
            ClearRows(0, H - 1);
        }
    }
    for (int y = y0; y <= y1; ++y) {
        const float py = float(y) + 0.5f - v[0].y;
        // The span of x where 0 <= s, t <= 1 on this row.
        float lo = float(xa) + 0.5f, hi = float(xb) + 0.5f;
        const float s0 = sy * py, t0 = ty * py;  // s = s0 + sx * (x - v0.x)
        auto clip = [&](float k, float off) {    // keep 0 <= off + k * X <= 1, X = x - v0.x
            // The coordinate does not change along this row, so the row is either wholly in or
            // wholly out, and dividing by k would fail.
            if (std::fabs(k) < 1e-12f) return off >= -1e-6f && off <= 1 + 1e-6f;
            float a = (0 - off) / k + v[0].x, b = (1 - off) / k + v[0].x;
            // A turned or mirrored quad can have a negative slope, which swaps the two ends.
            if (a > b) std::swap(a, b);
            lo = std::max(lo, a);
            hi = std::min(hi, b);
            return true;
        };
        if (!clip(sx, s0) || !clip(tx, t0)) continue;
        const int from = std::max(xa, int(std::ceil(lo - 0.5f)));
        const int to = std::min(xb, int(std::floor(hi - 0.5f)));
        if (from > to) continue;
        auto* row = reinterpret_cast<uint32_t*>(base + y * target_->pitch);
        const float X = float(from) + 0.5f - v[0].x;
        const float s = s0 + sx * X, t = t0 + tx * X;
        int32_t U = int32_t((u0 + s * dus) * 65536.0f), V = int32_t((v0 + t * dvs) * 65536.0f);
        if (upright && !tinted) {
            // The common case (backgrounds, upright sprites): one texel row, no tint.
            const uint32_t* line = tex + std::size_t(std::clamp(V >> 16, vmin, vmax)) * stride;
            // Where U stays inside the region no clamp is needed: that middle is the hot loop.
            int x = from;
            const int32_t lo = umin << 16, hi = ((umax + 1) << 16) - 1;
            // The number of pixels before U reaches the region, rounded up. Starting half a texel
            // short with steps of a quarter texel gives 2; those pixels repeat the first texel.
            const int ahead = U < lo ? int((int64_t(lo) - U + dU - 1) / dU) : 0;
            const int headEnd = std::min(to, from + ahead - 1);
            const int32_t Um = U + int32_t(int64_t(ahead) * dU);
            // How many further steps stay within the region. When the start is already past it, -1
            // leaves the middle run empty.
            const int fit = Um <= hi ? int((int64_t(hi) - Um) / dU) : -1;
            const int midEnd = std::min(to, from + ahead + fit);
            auto put = [&](uint32_t src) {
                const uint32_t a = src >> 24;
                if (a == 255) {
                    row[x] = src;
                } else if (a != 0) {
                    row[x] = Over(src, row[x], a);
                }
            };
            if (!blend) {  // opaque rasters are opaque to their border
                for (; x <= headEnd; ++x) row[x] = line[umin];
                // U restarts at Um, its value after the head, because the head loop does not
                // advance it.
                for (U = Um; x <= midEnd; ++x, U += dU) row[x] = line[U >> 16];
                for (; x <= to; ++x) row[x] = line[umax];
                continue;
            }
            for (; x <= headEnd; ++x) put(line[umin]);
            for (U = Um; x <= midEnd; ++x, U += dU) put(line[U >> 16]);
            for (; x <= to; ++x) put(line[umax]);
            continue;
        }
        for (int x = from; x <= to; ++x, U += dU, V += dV) {
            // Here both coordinates may change from pixel to pixel, so each texel is clamped to
            // the region.
            const int iu = std::clamp(U >> 16, umin, umax), iv = std::clamp(V >> 16, vmin, vmax);
            uint32_t src = tex[std::size_t(iv) * stride + std::size_t(iu)];
            if (tinted) src = Modulate(src, cr, cg, cb, ca);
            const uint32_t a = src >> 24;
            if (!blend || a == 255) {
                row[x] = src | 0xff000000u;
            } else if (a != 0) {
                row[x] = Over(src, row[x], a);
            }
        }
    }
}

namespace {

// x where the line through p and q crosses the row at height y; the two ends are taken in
// one order, so triangles that share an edge compute the same crossing.
inline float Crossing(DrawVertex p, DrawVertex q, float y) {
    // Swapping rounding order would give slightly different results for the same edge and open
    // gaps. The division needs the ends at different heights; the caller skips level edges.
    if (q.y < p.y || (q.y == p.y && q.x < p.x)) std::swap(p, q);
    return p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y);
}

struct Plane {  // f(x, y) = f0 + dx (x - x0) + dy (y - y0)
    float dx = 0, dy = 0;
};

// The slopes of the plane through three values at the corners. With corners (0, 0), (10, 0), (0,
// 10) and values 0, 50, 0, invDet is 0.01 and dx is 50 * 10 * 0.01 = 5.
inline Plane Gradient(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, float fa,
                      float fb, float fc, float invDet) {
    const float e1x = b.x - a.x, e1y = b.y - a.y, e2x = c.x - a.x, e2y = c.y - a.y;
    return {((fb - fa) * e2y - (fc - fa) * e1y) * invDet,
            ((fc - fa) * e1x - (fb - fa) * e2x) * invDet};
}

}  // namespace

// A textured triangle with colours that vary across it (strips, trails, terrain). Pixel
// centres on the left and top edges are in, on the right and bottom out, so the triangles of
// a strip cover each pixel once.
void Renderer::FillTriangle(const Page& pg, const DrawVertex& a, const DrawVertex& b,
                            const DrawVertex& c) {
    ClearRows(0, target_->h - 1);
    const float det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    // Either winding is accepted, since det keeps its sign in invDet. The negated test also drops
    // NaN corners.
    if (!(std::fabs(det) > 1e-6f)) return;
    const float invDet = 1.0f / det;
    const int W = target_->w, H = target_->h;
    const float miny = std::min({a.y, b.y, c.y}), maxy = std::max({a.y, b.y, c.y});
    const int y0 = std::max(0, int(std::ceil(miny - 0.5f)));
    // A bottom edge at 10.5 gives ceil(10) - 1 = 9, and a triangle that begins at 10.5 starts with
    // row 10, so no row is drawn twice.
    const int y1 = std::min(H, int(std::ceil(maxy - 0.5f))) - 1;
    if (y0 > y1) return;
    const float pw = float(pg.w), ph = float(pg.h);
    const Plane gu = Gradient(a, b, c, a.u * pw, b.u * pw, c.u * pw, invDet);
    const Plane gv = Gradient(a, b, c, a.v * ph, b.v * ph, c.v * ph, invDet);
    const bool flat = a.color.r == b.color.r && a.color.r == c.color.r && a.color.g == b.color.g &&
                      a.color.g == c.color.g && a.color.b == b.color.b && a.color.b == c.color.b &&
                      a.color.a == b.color.a && a.color.a == c.color.a;
    Plane gc[4];
    const float ca[4] = {a.color.r * 255, a.color.g * 255, a.color.b * 255, a.color.a * 255};
    if (!flat) {
        gc[0] = Gradient(a, b, c, ca[0], b.color.r * 255, c.color.r * 255, invDet);
        gc[1] = Gradient(a, b, c, ca[1], b.color.g * 255, c.color.g * 255, invDet);
        gc[2] = Gradient(a, b, c, ca[2], b.color.b * 255, c.color.b * 255, invDet);
        gc[3] = Gradient(a, b, c, ca[3], b.color.a * 255, c.color.a * 255, invDet);
    }
    // Texels within the triangle's own, so rounding never reaches a neighbour's.
    const int umin = std::max(0, int(std::floor(std::min({a.u, b.u, c.u}) * pw)));
    // Coordinates from 10.2 to 20.5 texels give 10 to 20. The inner max keeps one texel when all
    // corners share the same coordinate.
    const int umax =
        std::min(pg.w - 1, std::max(umin, int(std::ceil(std::max({a.u, b.u, c.u}) * pw)) - 1));
    const int vmin = std::max(0, int(std::floor(std::min({a.v, b.v, c.v}) * ph)));
    const int vmax =
        std::min(pg.h - 1, std::max(vmin, int(std::ceil(std::max({a.v, b.v, c.v}) * ph)) - 1));
    // Plain coloured shapes often use a single texel, which is then read once instead of for each
    // pixel.
    const bool oneTexel = umin == umax && vmin == vmax;
    const uint32_t texel0 = pg.cpu[std::size_t(vmin) * std::size_t(pg.w) + std::size_t(umin)];
    const DrawVertex* v[3] = {&a, &b, &c};
    auto* base = static_cast<uint8_t*>(target_->pixels);
    for (int y = y0; y <= y1; ++y) {
        const float yc = float(y) + 0.5f;
        float lo = -1e30f, hi = 1e30f;
        for (int e = 0; e < 3; ++e) {
            const DrawVertex& p = *v[e];
            const DrawVertex& q = *v[(e + 1) % 3];
            const DrawVertex& r = *v[(e + 2) % 3];
            if (p.y == q.y) continue;  // a top or bottom edge: the rows bound it
            const float x = Crossing(p, q, yc);
            const float rx = Crossing(p, q, r.y);
            // The edge is compared with the third corner at that corner's height: if the corner
            // lies to the right, so does the inside, and the edge bounds the row on the left.
            if (r.x > rx) {
                lo = std::max(lo, x);
            } else {
                hi = std::min(hi, x);
            }
        }
        const int from = std::max(0, int(std::ceil(lo - 0.5f)));
        const int to = std::min(W, int(std::ceil(hi - 0.5f))) - 1;
        if (from > to) continue;
        auto* row = reinterpret_cast<uint32_t*>(base + y * target_->pitch);
        const float dx0 = float(from) + 0.5f - a.x, dy0 = yc - a.y;
        // Values are computed for the first pixel's centre, then advanced by the x slope, so the
        // row needs no further multiplications for them.
        float U = a.u * pw + gu.dx * dx0 + gu.dy * dy0;
        float V = a.v * ph + gv.dx * dx0 + gv.dy * dy0;
        float col[4] = {ca[0], ca[1], ca[2], ca[3]};
        if (!flat)
            for (int k = 0; k < 4; ++k) col[k] += gc[k].dx * dx0 + gc[k].dy * dy0;
        for (int x = from; x <= to; ++x) {
            uint32_t src = texel0;
            if (!oneTexel) {
                const int iu = std::clamp(int(U), umin, umax), iv = std::clamp(int(V), vmin, vmax);
                src = pg.cpu[std::size_t(iv) * std::size_t(pg.w) + std::size_t(iu)];
                U += gu.dx;
                V += gv.dx;
            }
            const auto ch = [&](int k) {
                // Stepping can overshoot slightly, so the value is clamped before it is rounded.
                return uint32_t(std::clamp(col[k], 0.0f, 255.0f) + 0.5f);
            };
            src = Modulate(src, ch(0), ch(1), ch(2), ch(3));
            if (!flat)
                for (int k = 0; k < 4; ++k) col[k] += gc[k].dx;
            const uint32_t al = src >> 24;
            if (al == 255) {
                row[x] = src;
            } else if (al != 0) {
                row[x] = Over(src, row[x], al);
            }
        }
    }
}

bool Renderer::SavePng(const std::string& file) {
    // Brings the pending clear and the waiting triangles into the picture before it is read.
    Flush();
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    // A surface is copied by a blit, while an SDL renderer has to read its pixels back.
    bool ok = target_ ? SDL_BlitSurface(target_, nullptr, s, nullptr) == 0
                      : SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels,
                                             s->pitch) == 0;
    if (ok && target_) {
        // Our pixels are opaque whatever their alpha byte says.
        auto* px = static_cast<uint32_t*>(s->pixels);
        for (int i = 0, n = s->h * (s->pitch / 4); i < n; ++i) px[i] |= 0xff000000u;
    }
    if (ok) ok = IMG_SavePNG(s, file.c_str()) == 0;
    if (!ok) log::Error("cannot save %s: %s", file.c_str(), SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

uint32_t Renderer::PixelAt(int x, int y) {
    Flush();
    // Outside the picture the result is 0, which cannot be mistaken for a pixel of a surface, as
    // those get full alpha below.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    if (target_) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(target_->pixels) + y * target_->pitch);
        return row[x] | 0xff000000u;
    }
    uint32_t px = 0;
    SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(sdl_, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    return px;
}

}  // namespace tira
