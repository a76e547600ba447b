/*
 * Drives the game from an SDL window: Open builds the window and a renderer, then Tick repeats one
 * round of events, engine frame, drawing, presenting and, without vsync, a sleep. Open must have
 * returned true before the first Tick, which expects both to exist. SyncSize copies the renderer's
 * size into engine_.screen, and mouse and finger positions are scaled by that size, so it has to
 * run whenever the window changes. The render system only borrows the renderer: it gets the
 * pointer after creation and null before destruction. The picture functions at the end need no
 * window and draw through an offscreen renderer instead.
 */
#include "platform/render/window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/render/render.h"
#include "platform/render/render_system.h"
#include "platform/core/runner.h"
#include "platform/render/frame_stats.h"

#ifdef __EMSCRIPTEN__
#include "platform/storage/files.h"
#include "platform/storage/websync.h"
#endif

namespace tira {

namespace {

// F1 to F12 are consecutive in SDL, so F3 gives keys::F(1 + 2). Codes below 128 pass as they are;
// arrows and other keys without a character lie far above that and give -1, which PumpEvents
// drops.
int TranslateKey(SDL_Keycode k) {
    if (k >= SDLK_F1 && k <= SDLK_F12) return keys::F(1 + int(k - SDLK_F1));
    if (k >= 0 && k < 128) return int(k);
    return -1;
}

// Finger ids are 64-bit and arbitrary; the game sees small stable numbers.
int FingerNumber(SDL_FingerID id) {
    // Masking to 31 bits keeps the number non-negative, and one id gives the same number for its
    // down, motion and up events.
    return int(uint64_t(id) & 0x7fffffff);
}

}  // namespace

// Both references are kept for the window's whole life, so the engine and the render system must
// outlive it; the destructor still calls into render_.
Window::Window(Engine& engine, RenderSystem& render, WindowOptions options)
    : engine_(engine), render_(render), options_(std::move(options)) {}

// The order matters: the render system lets go of its pointer first, then the Renderer built on
// sdl_ goes, then sdl_ itself, and last the window they drew to. The null checks cover an Open
// that failed half way or drew without an SDL renderer.
Window::~Window() {
    render_.SetRenderer(nullptr);
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
}

bool Window::Open() {
#ifdef __EMSCRIPTEN__
    // The console has the log; a file in the page's storage would only grow.
#else
    if (!options_.logFile.empty()) log::SetFile(options_.logFile);
#endif
    // Hints come before the video subsystem and the window, because SDL reads some of them only
    // while creating those.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    // Touches feed the pointer through the finger events; no doubled mouse events.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The opposite direction: a mouse must not produce finger events as well.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Android's back button then arrives as the key SDLK_AC_BACK, handled in PumpEvents, instead
    // of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
#ifdef __EMSCRIPTEN__
    // Keys go to the game only while the canvas has them; the page keeps the rest.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    // The data folder lives in browser storage, which sees a write only once synced.
    files::SetAfterWriteHook(web::SyncFilesystem);
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::Error("no display: %s", SDL_GetError());
        return false;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options_.width, options_.height, flags);
    if (!window_) {
        log::Error("cannot open a window: %s", SDL_GetError());
        return false;
    }
    // Without a GPU our own span fillers draw into the window's surface: SDL's software
    // renderer turns every sprite into slow triangles.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    // The hint is null when nobody set it, which counts as wanting a GPU.
    const bool software = driver && SDL_strcasecmp(driver, "software") == 0;
    if (!software) {
        Uint32 rflags = SDL_RENDERER_ACCELERATED | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        sdl_ = SDL_CreateRenderer(window_, -1, rflags);
        SDL_RendererInfo info;
        // The name is checked on the result too, so a software renderer is turned down however it
        // was chosen. It is destroyed before the fallback because SDL does not allow a renderer
        // and the window surface on the same window.
        if (sdl_ && SDL_GetRendererInfo(sdl_, &info) == 0 &&
            SDL_strcasecmp(info.name, "software") == 0) {
            SDL_DestroyRenderer(sdl_);
            sdl_ = nullptr;
        }
        if (!sdl_) log::Warn("no accelerated renderer (%s); drawing in software", SDL_GetError());
    }
    if (sdl_) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(sdl_, &info) == 0) log::Info("renderer: %s", info.name);
        renderer_ = std::make_unique<Renderer>(sdl_);
    } else {
        // sdl_ stays null on this path. On failure window_ is left for the destructor to close.
        renderer_ = Renderer::CreateForWindowSurface(window_);
        if (!renderer_) return false;
        log::Info("renderer: our span fillers on the window's surface");
    }
    render_.SetRenderer(renderer_.get());
    engine_.app.headless = false;
    // Needs renderer_, and gives engine_.screen its real size before the first frame.
    SyncSize();
    // Taken last, so the first Tick does not count the time spent opening the window.
    last_ = SDL_GetPerformanceCounter();
    return true;
}

void Window::SyncSize() {
    renderer_->UpdateSize();
    engine_.screen.width = renderer_->Width();
    engine_.screen.height = renderer_->Height();
#ifdef __EMSCRIPTEN__
    log::Info("web: screen %dx%d", engine_.screen.width, engine_.screen.height);
#endif
}

// Scales by drawable size over window size, then flips y. With a 1280x720 window and a 2560x1440
// screen both factors are 2, so the point (100, 50) becomes (200, 1440 - 100) = (200, 1340). The
// max with 1 avoids dividing by a zero window size.
Vector2 Window::ToScreen(float x, float y) const {
    // Window points to drawable pixels (high-DPI screens have more pixels than points).
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    float sx = float(engine_.screen.width) / float(std::max(1, ww));
    float sy = float(engine_.screen.height) / float(std::max(1, wh));
    return {x * sx, float(engine_.screen.height) - y * sy};
}

void Window::ToggleFullscreen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Done at once, not left to the size event, because the toggle happens in the middle of the
    // event queue and later pointer events in it are scaled by the screen size.
    SyncSize();
}

void Window::PumpEvents() {
    Input& in = engine_.input;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // Only a flag: the rest of the queue is still drained, and Tick stops once
                // PumpEvents returns.
                closed_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SyncSize();
                break;
            case SDL_MOUSEBUTTONDOWN:
                // The id test backs up the hint set in Open, so a touch cannot press the pointer
                // twice. Buttons other than the left one are ignored.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    in.PointerDown(ToScreen(float(e.button.x), float(e.button.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    in.PointerUp(ToScreen(float(e.button.x), float(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    in.PointerMove(ToScreen(float(e.motion.x), float(e.motion.y)));
                break;
            case SDL_MOUSEWHEEL:
                in.Wheel(e.wheel.preciseY);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // SDL gives finger positions as fractions of the window with y down, so they skip
                // ToScreen and multiply the pixel size directly: y 0.25 on a 720 pixel screen is
                // 0.75 * 720 = 540.
                Vector2 p{e.tfinger.x * float(engine_.screen.width),
                          (1.0f - e.tfinger.y) * float(engine_.screen.height)};
                int id = FingerNumber(e.tfinger.fingerId);
                if (e.type == SDL_FINGERDOWN) in.FingerDown(id, p);
                if (e.type == SDL_FINGERMOTION) in.FingerMove(id, p);
                if (e.type == SDL_FINGERUP) in.FingerUp(id, p);
                break;
            }
            case SDL_KEYDOWN: {
                SDL_Keycode k = e.key.keysym.sym;
                // Escape is ASCII 27, so it also reaches in.Key below; the Android key has no code
                // and causes only Back. Back has no repeat check, unlike the other actions here.
                if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) in.Back();
                if (k == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
                if (k == SDLK_F2 && !e.key.repeat) ToggleOverlay();
                int code = TranslateKey(k);
                // A held key counts once, since repeats are dropped.
                if (code >= 0 && !e.key.repeat) in.Key(code);
                break;
            }
            default:
                break;
        }
    }
}

bool Window::Tick() {
    PumpEvents();
    if (closed_ || engine_.app.quitRequested) return false;
    const uint64_t freq = SDL_GetPerformanceFrequency();
    uint64_t now = SDL_GetPerformanceCounter();
    // A stall (a dragged window, a breakpoint) must not become one huge step.
    float dt = std::min(0.1f, float(double(now - last_) / double(freq)));
    // The ring stores the time before clamping, so a stall of 0.5 s steps the game by 0.1 s but
    // still shows as 500 ms in the overlay. The counter keeps growing; the modulo picks the slot.
    recent_[recentCount_++ % kRecent] = float(double(now - last_) / double(freq));
    // Set to the start of this tick, so the sleep below is part of the next dt and game time keeps
    // up with the clock.
    last_ = now;
    engine_.Frame(dt);
    render_.Draw(engine_);
    if (overlay_) DrawOverlay();
    renderer_->Present();

    // Sleep off the rest of the frame; the window runner likes 144 Hz unless told.
    int target = engine_.app.targetFrameRate > 0 ? engine_.app.targetFrameRate : 144;
#ifdef __EMSCRIPTEN__
    // The browser's animation frame paces the loop; a wait here would stall the page.
    const bool pace = false;
#else
    // With vsync the wait happens in presenting, and a sleep on top could miss the next refresh.
    const bool pace = !options_.vsync;
#endif
    if (pace) {
        // At 144 Hz the budget is 6.94 ms. If 3 ms are used, 3.94 ms remain and the cast cuts that
        // to SDL_Delay(3). A rest of 1 ms or less is not slept at all.
        double budget = 1.0 / double(target);
        double used = double(SDL_GetPerformanceCounter() - now) / double(freq);
        double rest = budget - used;
        if (rest > 0.001) {
            const uint64_t before = SDL_GetPerformanceCounter();
            SDL_Delay(Uint32(rest * 1000.0));
            // Reports the measured sleep, as SDL_Delay may take longer than asked.
            if (options_.frameStats)
                options_.frameStats->Idle(double(SDL_GetPerformanceCounter() - before) /
                                          double(freq));
        }
    }
    // Asked again because the frame itself may have requested the quit.
    return !closed_ && !engine_.app.quitRequested;
}

void Window::DrawOverlay() {
    // Until 64 frames have run only the first recentCount_ slots hold times; the zeros behind them
    // would pull the mean down.
    const int n = int(std::min<uint64_t>(recentCount_, kRecent));
    if (n == 0) return;
    float sum = 0, worst = 0;
    for (int i = 0; i < n; ++i) {
        sum += recent_[i];
        worst = std::max(worst, recent_[i]);
    }
    // The rate is taken from the mean time, not averaged from rates: frames of 10 and 30 ms give a
    // mean of 20 ms, 50 fps and a worst of 30.
    const float mean = sum / float(n);
    char text[64];
    SDL_snprintf(text, sizeof text, "%.0f fps  %.1f ms  (worst %.1f)",
                 mean > 0 ? 1.0f / mean : 0.0f, mean * 1000.0f, worst * 1000.0f);
    Renderer& r = *renderer_;
    // Text grows with the window, 16 pixels at height 720, and never drops below 12.
    const int px = std::max(12, r.Height() / 45);
    const AtlasRegion white = r.White();
    // The width is an estimate of 0.6 of the text size per character plus padding, not a
    // measurement.
    const float w = float(px) * 0.6f * float(SDL_strlen(text)) + float(px), h = float(px) * 1.6f;
    const Vector2 box[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    r.Quad(white, box, {0, 0, 0, 0.6f});
    r.Text(text, float(px) * 0.5f, float(px) * 0.3f, px, {1, 1, 0.6f, 1});
    r.Flush();
}

void Window::Run() {
    while (Tick()) {
    }
}

int SaveScreenshot(Engine& engine, RenderSystem& render, const std::string& file, float at,
                   FrameStats* stats) {
    HeadlessRunner runner(engine);
    // The small slack absorbs rounding in the summed frame times; without it a sum just under `at`
    // would run one frame too many.
    runner.RunUntil([&] { return engine.time.time + 1e-6 >= double(at); }, at);
    return SaveFramePicture(engine, render, file, stats);
}

int SaveFramePicture(Engine& engine, RenderSystem& render, const std::string& file,
                     FrameStats* stats) {
    auto renderer = Renderer::CreateOffscreen(engine.screen.width, engine.screen.height);
    if (!renderer) return 1;
    render.SetRenderer(renderer.get());
    render.Draw(engine);
    if (stats) stats->EndFrame();  // the drawn frame
    bool ok = renderer->SavePng(file);
    // The renderer dies with this function, so the render system must drop it first. A renderer
    // set before the call is not put back.
    render.SetRenderer(nullptr);
    return ok ? 0 : 1;
}

}  // namespace tira
