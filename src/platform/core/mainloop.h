// The frame loop of a real window: one call of `frame` per displayed frame.
#pragma once

#include <functional>

namespace tira {

// Calls `frame` with the real seconds since the previous call (at most 1/3 s, so a stalled
// tab or a debugger stop does not throw the world seconds ahead) until it returns false,
// then drops `frame`. Natively this loops and returns when done. In the browser nothing may
// block: it returns at once and the page's animation frame makes the calls, so `frame` must
// own what the frames use (the caller's locals are gone by then).
void RunMainLoop(std::function<bool(float dt)> frame);

}  // namespace tira
