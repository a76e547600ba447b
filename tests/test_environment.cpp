// Every test runs headless, however it is started (ctest, the binary by hand, a debugger):
// no display, no sound card, the software renderer.
#include <cstdlib>

namespace {
struct HeadlessEnvironment {
    HeadlessEnvironment() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
    }
} g_headless;
}  // namespace
