// The frame loop of a real window: one call of `frame` per displayed frame.
#pragma once

#include <functional>

namespace tira {

// Calls `frame` with the real seconds since the previous call (at most 1/3 s, so a stalled
// tab or a debugger stop does not throw the world seconds ahead) until it returns false.
// Natively this loops and returns when done. In the browser the page's animation frame
// drives it, as nothing may block there: the call does not return, and the caller's locals
// stay alive for the frames.
void RunMainLoop(std::function<bool(float dt)> frame);

}  // namespace tira
