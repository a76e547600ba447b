#include "game.h"

#include <cstdio>

#include "draw_test_scene.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render_system.h"
#include "platform/ui.h"
#include "platform/window.h"

namespace tira::cli {

int RunGame(const GameOptions& options) {
    if (options.level) {
        std::fprintf(stderr, "tirachinas: the game's scenes are not built yet\n");
        return 1;
    }
    // Systems outlive the engine: its teardown still tells them about every object.
    RenderSystem render;
    UISystem ui;
    Engine engine;
    if (options.common.seed) engine.random.Seed(*options.common.seed);
    engine.AddSystem(&ui);
    engine.AddSystem(&render);
    // Until the game's scenes exist, the drawing test scene stands in for them.
    engine.AddScene("DrawTest", BuildDrawTestScene);

    if (options.screenshot) {
        engine.screen.width = options.width;
        engine.screen.height = options.height;
        engine.LoadSceneNow(0);
        return SaveScreenshot(engine, render, *options.screenshot, options.at);
    }

    WindowOptions w;
    w.width = options.width;
    w.height = options.height;
    // Hook: w.logFile = <data folder>/log.txt once the data folder is known.
    Window window(engine, render, w);
    if (!window.Open()) return 1;
    engine.LoadSceneNow(0);
    window.Run();
    return 0;
}

}  // namespace tira::cli
