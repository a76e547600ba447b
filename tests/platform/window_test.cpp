// The window runner's life cycle, on SDL's dummy video driver: what the system tells the
// window (minimised, hidden, focus lost, turned to portrait) stops the game and its sound, and
// the game resumes where it was.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/render/render.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"

using namespace tira;

namespace {

struct Watcher : Behaviour<Watcher> {
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL's dummy video: windows and software drawing, without the GL libraries that the
        // offscreen driver loads (and that leak).
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        WindowOptions o;
        o.width = 640;
        o.height = 360;
        o.vsync = true;  // no pacing: a tick is one frame, at once
        o.suspendedWaitMs = 0;
        o.portraitNotice = "Gira la pantalla";
        window = std::make_unique<Window>(engine, render, o);
        ASSERT_TRUE(window->Open());
        watcher = engine.Create("watcher")->AddComponent<Watcher>();
        sdl = window->SdlWindow();
        ASSERT_TRUE(sdl);
        // The window's making (SDL shows, hides and shows it for the renderer) is no pause.
        ASSERT_TRUE(window->Tick());
        ASSERT_FALSE(engine.app.paused);
    }
    void TearDown() override {
        window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }

    void Push(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(sdl);
        e.window.event = what;
        SDL_PushEvent(&e);
    }
    uint64_t Frames() const { return engine.time.frameCount; }

    Engine engine;
    RenderSystem render;
    AudioSystem audio{engine, AudioMode::Headless};
    std::unique_ptr<Window> window;
    Watcher* watcher = nullptr;
    SDL_Window* sdl = nullptr;
};

TEST_F(WindowTest, TheBackgroundStopsFramesAndSoundUntilTheGameIsBack) {
    struct Case {
        const char* name;
        Uint8 away, back;
    };
    const Case cases[] = {
        {"minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
        {"hidden", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
        {"focus lost", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        watcher->calls.clear();
        ASSERT_TRUE(window->Tick());
        const uint64_t before = Frames();
        Push(c.away);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(window->Tick());
        EXPECT_EQ(Frames(), before);
        EXPECT_TRUE(engine.app.paused);
        EXPECT_TRUE(audio.Paused());
        Push(c.back);
        ASSERT_TRUE(window->Tick());
        EXPECT_EQ(Frames(), before + 1);
        EXPECT_FALSE(engine.app.paused);
        EXPECT_FALSE(audio.Paused());
        // The time away is not played: the first frame back is a frame's length.
        EXPECT_LT(engine.time.unscaledDeltaTime, 0.05f);
        EXPECT_EQ(watcher->calls, (std::vector<bool>{true, false}));
    }
}

TEST_F(WindowTest, TwoReasonsToWaitBothHaveToGo) {
    Push(SDL_WINDOWEVENT_MINIMIZED);
    Push(SDL_WINDOWEVENT_FOCUS_LOST);
    Push(SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(window->Tick());
    EXPECT_TRUE(engine.app.paused);
    Push(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(window->Tick());
    EXPECT_FALSE(engine.app.paused);
    EXPECT_EQ(watcher->calls, (std::vector<bool>{true, false}));
}

TEST_F(WindowTest, APortraitWindowShowsTheNoticeInsteadOfTheGame) {
    ASSERT_TRUE(window->Tick());
    const uint64_t before = Frames();
    SDL_SetWindowSize(sdl, 360, 640);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(window->Tick());
    EXPECT_EQ(engine.screen.height, 640);
    EXPECT_TRUE(window->Suspended().Has(Suspension::Portrait));
    EXPECT_EQ(Frames(), before);
    SDL_SetWindowSize(sdl, 640, 360);
    ASSERT_TRUE(window->Tick());
    EXPECT_FALSE(engine.app.paused);
    EXPECT_EQ(Frames(), before + 1);
}

}  // namespace
