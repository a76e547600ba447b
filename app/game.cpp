#include "game.h"

#include <cstdio>

#include "level/trace.h"
#include "menu/level_manager.h"
#include "menu/menu_navegacion.h"
#include "platform/core/log.h"
#include "platform/core/mainloop.h"
#include "platform/render/window.h"
#include "platform/storage/datadir.h"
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
    content::LoadResult loaded = Runtime::LoadContent(ro);
    if (!loaded) {
        std::fprintf(stderr, "tirachinas: %s\n", loaded.error.c_str());
        return 1;
    }
    // What the command line could not know before the content was loaded; checked before the
    // data folder is opened.
    const int levels = int(loaded.content->contenedor.niveles.size());
    if (options.level && *options.level > levels)
        throw UsageError{"option --level wants a level from 1 to " + std::to_string(levels) +
                         ", not " + std::to_string(*options.level)};
    const int mapas = loaded.content->contenedor.mapas.cantidad;
    if (options.menuPage && !MenuNavegacion::EsPagina(*options.menuPage, mapas))
        throw UsageError{"option --menu wants " + MenuNavegacion::Paginas(mapas)};
    std::unique_ptr<Runtime> rt = Runtime::Create(ro, std::move(loaded.content));
    if (options.trace)
        trace::SetSink([](std::string_view line) {
            std::printf("%.*s\n", int(line.size()), line.data());
            std::fflush(stdout);
        });
    Engine& engine = rt->engine;
    RegisterScenes(*rt);
    // The level scene follows the menu; --level opens it directly.
    int first = 0;
    if (options.level) {
        LevelManager::nivel = *options.level;
        first = 1;
    }
    if (options.gallery) {
        engine.AddScene("Galeria", [r = rt.get()](Engine&) { BuildGalleryScene(*r); });
        first = engine.SceneCount() - 1;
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
    w.title = "Tirachinas";
    w.width = options.width;
    w.height = options.height;
    w.logFile = paths::DataDir() + "/log.txt";
    // The frames own the game: in the browser RunMainLoop returns at once and the page's
    // animation frames carry on after this function has returned.
    struct Session {
        std::unique_ptr<Runtime> rt;  // first, so the window goes before it
        std::unique_ptr<Window> window;
    };
    auto s = std::make_shared<Session>();
    s->window = std::make_unique<Window>(engine, rt->render, w);
    s->rt = std::move(rt);
    if (!s->window->Open()) return 1;
    engine.LoadSceneNow(first);
    openMenuPage();
    RunMainLoop([s](float) { return s->window->Tick(); });
    return 0;
}

}  // namespace tira::cli
