#include "game.h"

#include <cstdio>

#include "menu/level_manager.h"
#include "menu/menu_navegacion.h"
#include "platform/datadir.h"
#include "platform/log.h"
#include "platform/window.h"
#include "scenes/runtime.h"
#include "scenes/scenes.h"

namespace tira::cli {

int RunGame(const GameOptions& options) {
    RuntimeOptions ro;
    ro.headless = false;
    ro.contentDir = options.common.contentDir.value_or("");
    ro.dataDir = options.common.dataDir;
    ro.seed = options.common.seed;
    ro.width = options.width;
    ro.height = options.height;
    ro.debugPhysics = options.debugPhysics;
    if (options.screenshot) ro.headless = true;  // no window and no sound for a picture
    std::string error;
    std::unique_ptr<Runtime> rt = Runtime::Create(ro, error);
    if (!rt) {
        std::fprintf(stderr, "tirachinas: %s\n", error.c_str());
        return 1;
    }
    Engine& engine = rt->engine;
    RegisterScenes(engine);
    // The level scene follows the menu; --level opens it directly.
    int first = 0;
    if (options.level) {
        LevelManager::nivel = *options.level;
        first = 1;
    }
    auto openMenuPage = [&] {
        if (!options.menuPage || first != 0) return;
        if (auto* nav = engine.FindComponent<MenuNavegacion>())
            nav->paginaInicial = *options.menuPage;
    };
    if (options.screenshot) {
        engine.LoadSceneNow(first);
        openMenuPage();
        return SaveScreenshot(engine, rt->render, *options.screenshot, options.at);
    }
    WindowOptions w;
    w.width = options.width;
    w.height = options.height;
    w.logFile = paths::DataDir() + "/log.txt";
    Window window(engine, rt->render, w);
    if (!window.Open()) return 1;
    engine.LoadSceneNow(first);
    openMenuPage();
    window.Run();
    return 0;
}

}  // namespace tira::cli
