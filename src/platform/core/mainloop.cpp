#include "platform/core/mainloop.h"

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
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        return frame(std::clamp(dt, 0.0f, kMaxFrameTime));
    }
};

}  // namespace

#ifdef __EMSCRIPTEN__
namespace {
Loop g_loop;

void BrowserFrame(void*) {
    if (g_loop.Tick()) return;
    emscripten_cancel_main_loop();
    g_loop.frame = nullptr;  // lets the game go (its destructors save what is pending)
    EM_ASM(if (Module.tiraStatus)
               Module.tiraStatus('El juego ha terminado. Recarga la página para volver a jugar.'););
}
}  // namespace

void RunMainLoop(std::function<bool(float)> frame) {
    g_loop.frame = std::move(frame);
    g_loop.last = std::chrono::steady_clock::now();
    // 0 frames per second: requestAnimationFrame. No simulated endless loop: main() returns
    // and its stack is reused, while `frame` lives on here.
    emscripten_set_main_loop_arg(BrowserFrame, nullptr, 0, 0);
}
#else
void RunMainLoop(std::function<bool(float)> frame) {
    Loop loop{std::move(frame)};
    while (loop.Tick()) {
    }
}
#endif

}  // namespace tira
