// The window runner: a real window, SDL events turned into Input, the frame loop at the
// target frame rate, drawing and presenting. Also the offscreen picture of one moment.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/engine.h"

struct SDL_Renderer;
struct SDL_Window;

namespace tira {

class FrameStats;
class Renderer;
class RenderSystem;

// Key codes for Input::Key / KeyPressed: printable keys are their lower-case ASCII code.
struct WindowOptions {
    std::string title = "Tirachinas";
    int width = 1280, height = 720;
    bool vsync = false;
    bool fullscreen = false;
    // Hook: the diagnostic log file (the data folder's), when the caller has one.
    std::string logFile;
    // Not empty: the game plays in landscape only, and a portrait window shows this text
    // ('\n' breaks lines) instead, with the game paused.
    std::string portraitNotice;
    // While suspended, each tick waits this long: the window idles instead of spinning.
    int suspendedWaitMs = 50;
    // Told how long the pacing sleeps (not work), when the caller keeps frame statistics.
    FrameStats* frameStats = nullptr;
};

// Why a window's game stands still. Any reason pauses the simulation, the drawing and the
// sound; the game resumes where it was when none is left.
class Suspension {
public:
    enum Reason : unsigned { Hidden = 1, Minimised = 2, Unfocused = 4, Portrait = 8 };
    // True when this changed whether the game is suspended.
    bool Set(Reason r, bool on) {
        const bool was = Suspended();
        reasons_ = on ? reasons_ | r : reasons_ & ~unsigned(r);
        return was != Suspended();
    }
    bool Suspended() const { return reasons_ != 0; }
    bool Has(Reason r) const { return (reasons_ & r) != 0; }

private:
    unsigned reasons_ = 0;
};

class Window {
public:
    Window(Engine& engine, RenderSystem& render, WindowOptions options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and its renderer; false (logged) when no display can be had.
    bool Open();
    // Runs frames until the game quits or the window closes.
    void Run();
    // One frame: events, the engine's frame, drawing, presenting, pacing. False once the
    // game should stop (a port with its own main loop calls this).
    bool Tick();

    void ToggleFullscreen();
    // F2: frames per second and frame time in a corner.
    void ToggleOverlay() { overlay_ = !overlay_; }
    bool OverlayShown() const { return overlay_; }
    Renderer* GetRenderer() const { return renderer_.get(); }
    SDL_Window* SdlWindow() const { return window_; }
    const Suspension& Suspended() const { return suspension_; }

private:
    void PumpEvents();
    Vector2 ToScreen(float x, float y) const;  // window points to pixels, y up
    void SyncSize();
    void Suspend(Suspension::Reason r, bool on);
    void DrawOverlay();

    Engine& engine_;
    RenderSystem& render_;
    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    uint64_t last_ = 0;
    bool closed_ = false;
    Suspension suspension_;
    bool noticeShown_ = false;  // the notice is on screen as it stands
    bool overlay_ = false;
    // Recent frame times for the overlay, seconds.
    static constexpr int kRecent = 64;
    float recent_[kRecent] = {};
    uint64_t recentCount_ = 0;
};

// Steps the engine headless (1/144 s frames) until game time `at`, draws that frame offscreen
// with the software renderer at the engine's screen size and saves it as PNG. Set
// engine.screen before building the scene, so its layout sees that size. Returns 0, or 1 with
// the reason logged. A paused game (time scale 0) is pictured after `at` seconds of real time.
// A portrait screen with a `portraitNotice` is pictured as the window shows it: the notice.
// `stats`, when given, counts the drawn frame too.
int SaveScreenshot(Engine& engine, RenderSystem& render, const std::string& file, float at,
                   FrameStats* stats = nullptr, const std::string& portraitNotice = {});
// The frame as it stands now, drawn offscreen at the engine's screen size; 0, or 1 logged.
int SaveFramePicture(Engine& engine, RenderSystem& render, const std::string& file,
                     FrameStats* stats = nullptr);

}  // namespace tira
