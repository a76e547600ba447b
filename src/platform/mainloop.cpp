/*
 * Measures the real time between frames and passes it, clamped, to the callback until that returns
 * false.
 */
#include "platform/mainloop.h"

#include <algorithm>
#include <chrono>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace tira {
namespace {

constexpr float kMaxFrameTime = 1.0f / 3.0f;

struct Loop {
    std::function<bool(float)> frame;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();

    bool Tick() {
        auto now = std::chrono::steady_clock::now();
        // `last` moves on before the callback runs, so the time a frame takes counts towards the
        // next dt. A 2 s stall arrives as 1/3 s.
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        return frame(std::clamp(dt, 0.0f, kMaxFrameTime));
    }
};

}  // namespace

#ifdef __EMSCRIPTEN__
namespace {
Loop* g_loop = nullptr;

void BrowserFrame(void*) {
    if (!g_loop->Tick()) emscripten_cancel_main_loop();
}
}  // namespace

void RunMainLoop(std::function<bool(float)> frame) {
    // Static, because BrowserFrame reaches it through g_loop on each later animation frame.
    static Loop loop;
    loop.frame = std::move(frame);
    // Restarts the clock, so the first dt does not include time from before this call.
    loop.last = std::chrono::steady_clock::now();
    g_loop = &loop;
    // 0 frames per second: requestAnimationFrame. 1: leave main() here, keeping its stack.
    emscripten_set_main_loop_arg(BrowserFrame, nullptr, 0, 1);
}
#else
void RunMainLoop(std::function<bool(float)> frame) {
    Loop loop{std::move(frame)};
    while (loop.Tick()) {
    }
}
#endif

}  // namespace tira
