#include "render/render.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/log.h"
#include "storage/paths.h"

namespace tira {

namespace {

constexpr int kPad = 1;  // transparent border around every raster: no bleeding of neighbours
constexpr float kReuse = 1.2f;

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
        tag.erase(at - 1, end + 1 - (at - 1));
        at = at - 1;
    }
}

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
    bool selfClosing = !tag.empty() && tag.back() == '/';
    if (selfClosing) tag.pop_back();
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
    uint32_t rb = (src & 0xff00ffu) * a + (dst & 0xff00ffu) * na;
    rb = ((rb + 0x800080u + ((rb >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
    uint32_t g = (src & 0x00ff00u) * a + (dst & 0x00ff00u) * na;
    g = ((g + 0x008000u + ((g >> 8) & 0x00ff00u)) >> 8) & 0x00ff00u;
    return 0xff000000u | rb | g;
}

inline uint32_t Mul255(uint32_t x, uint32_t k) {
    x = x * k + 128;
    return (x + (x >> 8)) >> 8;
}

inline uint32_t Modulate(uint32_t px, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return (Mul255(px >> 24, a) << 24) | (Mul255((px >> 16) & 255, r) << 16) |
           (Mul255((px >> 8) & 255, g) << 8) | Mul255(px & 255, b);
}

}  // namespace

std::string FontPath() {
    std::string own = paths::AssetsDir() + "/fonts/DejaVuSans.ttf";
    std::error_code ec;
    if (std::filesystem::exists(own, ec)) return own;
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

struct Renderer::Page {
    SDL_Texture* texture = nullptr;
    std::vector<uint32_t> cpu;  // a copy for the span filler (offscreen only)
    bool opaque = false;        // drawn without blending: several times faster in software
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
    if (SDL_GetRendererInfo(sdl_, &info) == 0 && info.max_texture_width > 0)
        pageSize_ = std::min(pageSize_, std::min(info.max_texture_width, info.max_texture_height));
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    UpdateSize();
    if (!TTF_WasInit()) TTF_Init();
}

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
    ClearCaches();
    if (ownsRenderer_) SDL_DestroyRenderer(sdl_);
    if (target_) SDL_FreeSurface(target_);
}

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
    SDL_GetRendererOutputSize(sdl_, &width_, &height_);
}

void Renderer::BeginFrame(Color c) {
    ++frame_;
    framesDrawCalls_ = framesTriangles_ = 0;
    SDL_SetRenderDrawColor(sdl_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    SDL_RenderClear(sdl_);
}

void Renderer::EndFrame() {
    Flush();
    stats_.drawCalls = framesDrawCalls_;
    stats_.triangles = framesTriangles_;
}

bool Renderer::Allocate(int w, int h, bool opaque, int& page, int& x, int& y) {
    if (w > pageSize_ || h > pageSize_) return false;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        Page& p = *pages_[i];
        if (p.opaque != opaque) continue;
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
            p.shelves.push_back({p.nextY, h, w});
            page = int(i);
            x = 0;
            y = p.nextY;
            p.nextY += h;
            return true;
        }
    }
    if (pages_.size() >= 4) return false;
    auto p = std::make_unique<Page>();
    p->opaque = opaque;
    p->texture = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                   pageSize_, pageSize_);
    if (!p->texture) {
        log::Error("atlas page: %s", SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(p->texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(p->texture, SDL_ScaleModeLinear);
    pages_.push_back(std::move(p));
    return Allocate(w, h, opaque, page, x, y);
}

void Renderer::ResetAtlas() {
    // Everything is rasterised again on demand; cheaper than tracking free space.
    Flush();
    for (auto& p : pages_) {
        p->shelves.clear();
        p->nextY = 0;
    }
    for (auto& [path, src] : pictures_) src.rasters.clear();
    glyphs_.clear();
    white_ = dot_ = {};
    ++atlasGeneration_;
    ++stats_.atlasResets;
}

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
        for (int x = 0; x < conv->w && opaque; ++x) opaque = (src[x] >> 24) == 0xff;
    }
    SDL_UnlockSurface(conv);
    // Only large ones (backgrounds, ground) earn a page of their own: small opaque sprites
    // mixed in draw order with others would split the batch for little gain.
    opaque = opaque && conv->w * conv->h >= 96 * 96;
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
    int page, x, y;
    if (!Allocate(w, h, opaque, page, x, y)) {
        ResetAtlas();
        if (!Allocate(w, h, opaque, page, x, y)) {
            SDL_FreeSurface(conv);
            return {};
        }
    }
    SDL_Rect dst{x, y, w, h};
    if (SpanFilling()) {
        Page& pg = *pages_[std::size_t(page)];
        if (pg.cpu.empty()) pg.cpu.assign(std::size_t(pageSize_) * std::size_t(pageSize_), 0);
        for (int row = 0; row < h; ++row)
            std::memcpy(&pg.cpu[std::size_t(y + row) * std::size_t(pageSize_) + std::size_t(x)],
                        &pixels[std::size_t(row) * std::size_t(w)], std::size_t(w) * 4);
    }
    // No flush: pending triangles use other parts of the page, which this leaves alone.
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
    if (!white_.Valid()) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 6, 6, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0xffffffffu);
        white_ = Upload(s);
        SDL_FreeSurface(s);
        // Sample the middle only: plain shapes never touch the border.
        float du = (white_.u1 - white_.u0) * 0.5f, dv = (white_.v1 - white_.v0) * 0.5f;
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
                float a = mathf::Clamp01(n * 0.5f - d);  // one pixel of smooth edge
                uint32_t px = (uint32_t(Byte(a)) << 24) | 0x00ffffffu;
                static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = px;
            }
        SDL_UnlockSurface(s);
        dot_ = Upload(s);
        SDL_FreeSurface(s);
    }
    return dot_;
}

SDL_Surface* Renderer::Rasterise(const std::string& path, int w, int h) {
    PictureSource& src = pictures_[path];
    std::string full = paths::AssetsDir() + "/pictures/" + path;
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
    if (path.empty() || !(w >= 1.0f) || !(h >= 1.0f)) return {};
    auto it = pictures_.find(path);
    if (it != pictures_.end()) {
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
    const int maxSide = pageSize_ - 2 * kPad;
    int iw = std::min(maxSide, int(std::ceil(w))), ih = std::min(maxSide, int(std::ceil(h)));
    SDL_Surface* s = Rasterise(path, iw, ih);
    if (!s) return {};
    AtlasRegion r = Upload(s);
    SDL_FreeSurface(s);
    if (!r.Valid()) return {};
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

const Renderer::Glyph* Renderer::GetGlyph(uint32_t cp, int pixelSize) {
    GlyphKey key{cp, pixelSize};
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return &it->second;
    FontSize* f = Font(pixelSize);
    if (!f) return nullptr;
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(f->font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) {
        cp = '?';
        TTF_GlyphMetrics32(f->font, cp, &minx, &maxx, &miny, &maxy, &advance);
    }
    g.advance = float(advance);
    g.offsetX = float(std::min(0, minx));
    if (cp != ' ') {
        SDL_Surface* s = TTF_RenderGlyph32_Blended(f->font, cp, SDL_Color{255, 255, 255, 255});
        if (s) {
            g.region = Upload(s);
            SDL_FreeSurface(s);
            ++stats_.glyphsRendered;
        }
    }
    return &glyphs_.emplace(key, g).first->second;
}

float Renderer::Kerning(uint32_t prev, uint32_t next, int pixelSize) {
    FontSize* f = Font(pixelSize);
    return f ? float(TTF_GetFontKerningSizeGlyphs32(f->font, prev, next)) : 0.0f;
}

int Renderer::LineHeight(int pixelSize) {
    FontSize* f = Font(pixelSize);
    return f ? TTF_FontHeight(f->font) : pixelSize;
}

void Renderer::Triangles(int page, const DrawVertex* v, int nv, const int* idx, int ni) {
    if (page < 0 || page >= int(pages_.size())) return;
    EndSpans();
    if (page != batchPage_) Flush();
    batchPage_ = page;
    const int base = int(xy_.size() / 2);
    for (int i = 0; i < nv; ++i) {
        xy_.push_back(v[i].x);
        xy_.push_back(v[i].y);
        uv_.push_back(v[i].u);
        uv_.push_back(v[i].v);
        SDL_Color c{Byte(v[i].color.r), Byte(v[i].color.g), Byte(v[i].color.b), Byte(v[i].color.a)};
        int packed;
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
    if (!r.Valid() || col.a <= 0.0f) return;
    DrawVertex v[4] = {{c[0].x, c[0].y, col, u0, v0},
                       {c[1].x, c[1].y, col, u1, v0},
                       {c[2].x, c[2].y, col, u1, v1},
                       {c[3].x, c[3].y, col, u0, v1}};
    if (SpanFilling()) {
        FillQuad(r.page, v);
        return;
    }
    static constexpr int idx[6] = {0, 1, 2, 0, 2, 3};
    Triangles(r.page, v, 4, idx, 6);
}

void Renderer::Flush() {
    EndSpans();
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

void Renderer::EndSpans() {
    if (!inSpans_) return;
    SDL_UnlockSurface(target_);
    inSpans_ = false;
}

// SDL's software triangles cost about 25 ns a pixel once turned; sprites and particles are
// parallelograms, which a span filler does in a fraction of that. Nearest sampling, like
// SDL's software path, so pictures look the same either way.
void Renderer::FillQuad(int page, const DrawVertex v[4]) {
    if (page < 0 || page >= int(pages_.size()) || pages_[std::size_t(page)]->cpu.empty()) return;
    if (!inSpans_) {
        // What SDL has queued goes first, so the order of drawing holds.
        if (!indices_.empty()) Flush();
        SDL_RenderFlush(sdl_);
        SDL_LockSurface(target_);
        inSpans_ = true;
        ++framesDrawCalls_;
    }
    framesTriangles_ += 2;
    const Page& pg = *pages_[std::size_t(page)];
    const bool blend = !pg.opaque;
    // Pixel (px, py) centre -> texture coordinates, from the quad's two edge vectors.
    const float ex = v[1].x - v[0].x, ey = v[1].y - v[0].y;  // along u
    const float fx = v[3].x - v[0].x, fy = v[3].y - v[0].y;  // along v
    const float det = ex * fy - ey * fx;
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
    const int y0 = std::max(0, int(std::ceil(miny - 0.5f)));
    const int y1 = std::min(H - 1, int(std::floor(maxy - 0.5f)));
    const int xa = std::max(0, int(std::ceil(minx - 0.5f)));
    const int xb = std::min(W - 1, int(std::floor(maxx - 0.5f)));
    if (y0 > y1 || xa > xb) return;
    const Color c = v[0].color;
    const uint32_t cr = Byte(c.r), cg = Byte(c.g), cb = Byte(c.b), ca = Byte(c.a);
    const bool tinted = (cr & cg & cb & ca) != 255;
    const float ps = float(pageSize_);
    const float u0 = v[0].u * ps, v0 = v[0].v * ps, dus = du * ps, dvs = dv * ps;
    // The texels of the region, never its border.
    const int umin = int(std::min(u0, u0 + dus) + 0.5f), umax = int(std::max(u0, u0 + dus)) - 1;
    const int vmin = int(std::min(v0, v0 + dvs) + 0.5f), vmax = int(std::max(v0, v0 + dvs)) - 1;
    if (umax < umin || vmax < vmin) return;
    auto* base = static_cast<uint8_t*>(target_->pixels);
    for (int y = y0; y <= y1; ++y) {
        const float py = float(y) + 0.5f - v[0].y;
        // The span of x where 0 <= s, t <= 1 on this row.
        float lo = float(xa) + 0.5f, hi = float(xb) + 0.5f;
        const float s0 = sy * py, t0 = ty * py;  // s = s0 + sx * (x - v0.x)
        auto clip = [&](float k, float off) {    // keep 0 <= off + k * X <= 1, X = x - v0.x
            if (std::fabs(k) < 1e-12f) return off >= -1e-6f && off <= 1 + 1e-6f;
            float a = (0 - off) / k + v[0].x, b = (1 - off) / k + v[0].x;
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
        // Texel coordinates in 16.16 fixed point, stepped along the row.
        const float s = s0 + sx * X, t = t0 + tx * X;
        int32_t U = int32_t((u0 + s * dus) * 65536.0f), V = int32_t((v0 + t * dvs) * 65536.0f);
        const int32_t dU = int32_t(sx * dus * 65536.0f), dV = int32_t(tx * dvs * 65536.0f);
        const uint32_t* tex = pg.cpu.data();
        const std::size_t stride = std::size_t(pageSize_);
        for (int x = from; x <= to; ++x, U += dU, V += dV) {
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

bool Renderer::SavePng(const std::string& file) {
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

uint32_t Renderer::PixelAt(int x, int y) {
    Flush();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    uint32_t px = 0;
    SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(sdl_, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    return px;
}

}  // namespace tira
