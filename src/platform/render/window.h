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
    // Told how long the pacing sleeps (not work), when the caller keeps frame statistics.
    FrameStats* frameStats = nullptr;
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

private:
    void PumpEvents();
    Vector2 ToScreen(float x, float y) const;  // window points to pixels, y up
    void SyncSize();
    void DrawOverlay();

    Engine& engine_;
    RenderSystem& render_;
    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    uint64_t last_ = 0;
    bool closed_ = false;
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
// `stats`, when given, counts the drawn frame too.
int SaveScreenshot(Engine& engine, RenderSystem& render, const std::string& file, float at,
                   FrameStats* stats = nullptr);
// The frame as it stands now, drawn offscreen at the engine's screen size; 0, or 1 logged.
int SaveFramePicture(Engine& engine, RenderSystem& render, const std::string& file,
                     FrameStats* stats = nullptr);

}  // namespace tira
