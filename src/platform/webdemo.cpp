/*
 * Runs a small browser demo in which each press throws a ball towards the pointer, beeps and adds
 * to a saved count. RunDemoPage opens the window and loads the scene, then hands Page::Frame to
 * the main loop. Each frame feeds SDL events to the engine's input, runs the engine so that
 * TapCounter sees them, applies the press to the ball, steps the physics, closes the input frame
 * and draws. Engine and physics use y up while SDL uses y down, so y is flipped when input comes
 * in and again when drawing. Outside Emscripten builds nothing here is compiled.
 */
#include "platform/webdemo.h"

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/mainloop.h"
#include "platform/websync.h"

namespace tira::web {
namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Links the physics to the picture: at 40, the ball of radius 0.8 is drawn 64 pixels across.
constexpr float kPixelsPerMeter = 40;

const char kBirdSvg[] =
    "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
    "<circle cx='32' cy='32' r='30' fill='#d33' stroke='#400' stroke-width='3'/>"
    "<circle cx='42' cy='24' r='8' fill='#fff'/><circle cx='44' cy='24' r='4' fill='#000'/>"
    "<polygon points='54,34 64,38 54,42' fill='#fb0'/></svg>";

std::string TapsFile() {
    return std::string(kDataDir) + "/demo-taps.txt";
}

// A missing or unreadable file counts as zero taps, so a first run needs no special case.
int LoadTaps() {
    int taps = 0;
    if (FILE* f = std::fopen(TapsFile().c_str(), "r")) {
        if (std::fscanf(f, "%d", &taps) != 1) taps = 0;
        std::fclose(f);
    }
    return taps;
}

void SaveTaps(int taps) {
    if (FILE* f = std::fopen(TapsFile().c_str(), "w")) {
        std::fprintf(f, "%d\n", taps);
        std::fclose(f);
        // Comes after fclose, which writes out the buffered text; a sync before it could miss the
        // new count.
        SyncFilesystem();
    } else {
        log::Error("web: could not write %s", TapsFile().c_str());
    }
}

// The demo's one component: counts presses, keeps the count in the data folder and tells
// the page's trace what the engine's input saw.
class TapCounter : public Behaviour<TapCounter> {
public:
    int taps = 0;
    // Recomputed in each Update. Page::Frame reads it right after the engine has run, to move the
    // ball in the same frame.
    bool pressed = false;  // this frame
    void Update() override {
        const Input& in = engine().input;
        pressed = in.GetMouseButtonDown();
        const char* how = in.TouchCount() > 0 ? "touch" : "mouse";
        Vector2 p = in.MousePosition();
        if (pressed) {
            // Incremented first, so the saved number includes this press.
            SaveTaps(++taps);
            log::Info("web: press %s at %.0f,%.0f taps=%d", how, p.x, p.y, taps);
        }
        if (in.GetMouseButtonUp()) log::Info("web: release %s at %.0f,%.0f", how, p.x, p.y);
        // The count is checked first because index 1 exists only with two touches.
        if (in.TouchCount() >= 2 && in.GetTouch(1).phase == TouchPhase::Began)
            log::Info("web: second finger");
        if (in.ScrollDelta() != 0) log::Info("web: wheel %.1f", in.ScrollDelta());
    }
};

// Holds what the demo needs from one frame to the next. The counter pointer is filled in by the
// scene and must be set before the first Frame or Draw, which use it unchecked.
struct Page {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    TTF_Font* font = nullptr;
    SDL_Texture* bird = nullptr;
    Mix_Chunk* beep = nullptr;
    // The chunk plays straight from this memory, so it must outlive beep and must not grow once
    // beep has been made.
    std::vector<int16_t> beepSamples;
    b2World world{b2Vec2(0, -9.8f)};
    b2Body* ball = nullptr;
    Engine engine;
    TapCounter* counter = nullptr;
    // Zero until Resized runs; converting input and drawing both depend on them.
    int outW = 0, outH = 0;  // drawing pixels
    // Time that has passed but has not been simulated yet, in seconds.
    float accumulator = 0;

    bool Open() {
        // Listens for keys on the canvas element and not on the whole window, so other parts of
        // the page can still receive typing. It has to be set before the video system starts.
        SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
            log::Error("web: SDL_Init: %s", SDL_GetError());
            return false;
        }
        window = SDL_CreateWindow("Tirachinas", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                  1280, 720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!renderer) {
            log::Error("web: no renderer: %s", SDL_GetError());
            return false;
        }
        // From here on failures only warn: without a font, picture or sound the demo still runs,
        // and the code that uses them checks for null.
        if (TTF_Init() == 0) font = TTF_OpenFont(kFont, 28);
        if (!font) log::Warn("web: no font: %s", TTF_GetError());
        // The size leaves out the string's closing zero. The final 1 in the load call makes it
        // free the stream.
        if (SDL_RWops* rw = SDL_RWFromConstMem(kBirdSvg, sizeof kBirdSvg - 1))
            bird = IMG_LoadTexture_RW(renderer, rw, 1);
        if (!bird) log::Warn("web: no picture: %s", IMG_GetError());
        OpenSound();
        BuildWorld();
        return true;
    }

    void OpenSound() {
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) != 0) {
            log::Warn("web: playing silently: %s", Mix_GetError());
            return;
        }
        int rate = 0, channels = 0;
        Uint16 format = 0;
        // The device may have opened with another rate or channel count than requested, and raw
        // samples are not converted, so the beep is built from the actual values.
        Mix_QuerySpec(&rate, &format, &channels);
        // A tenth of a second: 4410 samples at 44100 Hz.
        int n = rate / 10;
        for (int i = 0; i < n; ++i) {
            // Fades evenly from full volume to almost nothing, so the beep does not end in a
            // click.
            float env = 1.0f - float(i) / float(n);
            auto s =
                int16_t(8000 * env * std::sin(2 * 3.14159265f * 660.0f * float(i) / float(rate)));
            // Channels are interleaved, so each one gets its own copy of the sample.
            for (int c = 0; c < channels; ++c) beepSamples.push_back(s);
        }
        beep = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(beepSamples.data()),
                                 Uint32(beepSamples.size() * sizeof(int16_t)));
    }

    void BuildWorld() {
        // A default body definition is static, so the ground does not fall.
        b2BodyDef groundDef;
        b2Body* ground = world.CreateBody(&groundDef);
        b2EdgeShape edge;
        // One metre up, which is the height of the green strip that Draw paints.
        edge.SetTwoSided(b2Vec2(-100, 1), b2Vec2(100, 1));
        ground->CreateFixture(&edge, 0);
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(4, 8);
        ball = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.8f;
        b2FixtureDef fix;
        fix.shape = &circle;
        fix.density = 1;
        fix.restitution = 0.5f;
        ball->CreateFixture(&fix);
    }

    // SDL's window points are CSS pixels; the engine's screen is the drawing pixels, y up.
    Vector2 FromWindow(int x, int y) const {
        // Window size and drawing size differ on dense displays. With a window 1280 wide and 2560
        // drawing pixels, x = 640 becomes 1280.
        int w = 1, h = 1;
        SDL_GetWindowSize(window, &w, &h);
        return {float(x) * float(outW) / float(w), float(outH) - float(y) * float(outH) / float(h)};
    }
    // Finger positions already come as fractions of the window, so only the drawing size is
    // needed: (0.5, 0.25) on 1000x800 gives (500, 600).
    Vector2 FromFinger(float x, float y) const { return {x * float(outW), (1 - y) * float(outH)}; }

    void Pump() {
        Input& in = engine.input;
        SDL_Event e;
        // Empties the queue, so all input that has arrived is seen by this frame.
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                // Touches arrive twice, as fingers and as a mouse: take the fingers.
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                        in.PointerDown(FromWindow(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which != SDL_TOUCH_MOUSEID)
                        in.PointerMove(FromWindow(e.motion.x, e.motion.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                        in.PointerUp(FromWindow(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEWHEEL:
                    in.Wheel(e.wheel.preciseY);
                    break;
                case SDL_FINGERDOWN:
                    in.FingerDown(int(e.tfinger.fingerId), FromFinger(e.tfinger.x, e.tfinger.y));
                    break;
                case SDL_FINGERMOTION:
                    in.FingerMove(int(e.tfinger.fingerId), FromFinger(e.tfinger.x, e.tfinger.y));
                    break;
                case SDL_FINGERUP:
                    in.FingerUp(int(e.tfinger.fingerId), FromFinger(e.tfinger.x, e.tfinger.y));
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Resized();
                    break;
                default:
                    break;
            }
        }
    }

    void Resized() {
        // Asks for the renderer's size in drawing pixels, which is the unit of the engine's
        // screen.
        SDL_GetRendererOutputSize(renderer, &outW, &outH);
        engine.screen.width = outW;
        engine.screen.height = outH;
        log::Info("web: screen %dx%d", outW, outH);
    }

    void Text(const std::string& s, int x, int y) {
        if (!font) return;
        SDL_Surface* surf = TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surf) return;
        // The texture is made anew on each call and destroyed after the copy; the surface is freed
        // whether or not a texture came of it.
        if (SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surf)) {
            SDL_Rect r{x, y, surf->w, surf->h};
            SDL_RenderCopy(renderer, t, nullptr, &r);
            SDL_DestroyTexture(t);
        }
        SDL_FreeSurface(surf);
    }

    bool Frame(float dt) {
        Pump();
        engine.Frame(dt);
        if (counter->pressed) {
            Vector2 p = engine.input.MousePosition();
            b2Vec2 at(p.x / kPixelsPerMeter, p.y / kPixelsPerMeter);
            b2Vec2 to = at - ball->GetPosition();
            // Twice the distance, plus 4 upwards to work against gravity. A press at pixel (400,
            // 480) is (10, 12) in metres; from a ball at (4, 8) that gives a velocity of (12, 12).
            ball->SetLinearVelocity(b2Vec2(to.x * 2, to.y * 2 + 4));
            // A ball at rest may have been put to sleep, and the physics does not move sleeping
            // bodies.
            ball->SetAwake(true);
            if (beep) Mix_PlayChannel(-1, beep, 0);
        }
        // Steps in fixed slices whatever the frame rate and carries the rest over. With a step of
        // 0.02, a frame of 0.05 runs two steps and leaves 0.01. The step must be above zero or the
        // loop would not end.
        for (accumulator += dt; accumulator >= engine.time.fixedDeltaTime;
             accumulator -= engine.time.fixedDeltaTime)
            world.Step(engine.time.fixedDeltaTime, 8, 3);
        // Comes after the engine and the press handling, which both need this frame's input.
        engine.input.EndFrame();
        Draw();
        return true;
    }

    void Draw() {
        SDL_SetRenderDrawColor(renderer, 110, 180, 235, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, 90, 160, 60, 255);
        int groundY = outH - int(kPixelsPerMeter);
        SDL_Rect ground{0, groundY, outW, outH - groundY};
        SDL_RenderFillRect(renderer, &ground);
        b2Vec2 b = ball->GetPosition();
        int size = int(1.6f * kPixelsPerMeter);
        // The body's position is its centre, while SDL wants the top-left corner. At (4, 8) on a
        // screen 720 high, the 64-pixel square starts at (128, 368).
        SDL_Rect r{int(b.x * kPixelsPerMeter) - size / 2,
                   outH - int(b.y * kPixelsPerMeter) - size / 2, size, size};
        // The angle is negated and converted because Box2D turns counterclockwise in radians and
        // SDL clockwise in degrees.
        if (bird)
            SDL_RenderCopyEx(renderer, bird, nullptr, &r,
                             -double(ball->GetAngle()) * 180 / 3.14159265, nullptr, SDL_FLIP_NONE);
        const Input& in = engine.input;
        if (in.GetMouseButton()) {
            Vector2 p = in.MousePosition();
            SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
            SDL_Rect mark{int(p.x) - 6, outH - int(p.y) - 6, 12, 12};
            SDL_RenderFillRect(renderer, &mark);
        }
        Text("Tirachinas web build - taps: " + std::to_string(counter->taps), 16, 12);
        SDL_RenderPresent(renderer);
    }
};

}  // namespace

int RunDemoPage() {
    // Static, so the lambdas below can use it without capturing it and it outlives this call.
    static Page page;
    if (!page.Open()) return 1;
    page.engine.AddScene("Demo", [](Engine& e) {
        page.counter = e.Create("Taps")->AddComponent<TapCounter>();
        page.counter->taps = LoadTaps();
    });
    // Runs the scene function, which sets the counter that the log line and each frame rely on.
    page.engine.LoadSceneNow(0);
    // Called once by hand to set the drawing size before the first frame, without waiting for a
    // resize event.
    page.Resized();
    log::Info("web: ready, taps so far %d", page.counter->taps);
    RunMainLoop([](float dt) { return page.Frame(dt); });
    return 0;
}

}  // namespace tira::web
#endif
