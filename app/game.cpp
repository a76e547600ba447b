#include "game.h"

#include <cstdio>

#include "level/trace.h"
#include "menu/level_manager.h"
#include "menu/menu_navegacion.h"
#include "platform/storage/datadir.h"
#include "platform/core/log.h"
#include "platform/core/mainloop.h"
#include "platform/render/window.h"
#include "platform/render/frame_stats.h"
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
    ro.level = options.level;                    // the content decides how many levels there are
    std::string error;
    bool badOption = false;
    std::unique_ptr<Runtime> rt = Runtime::Create(ro, error, &badOption);
    if (badOption) throw UsageError{error};
    if (!rt) {
        std::fprintf(stderr, "tirachinas: %s\n", error.c_str());
        return 1;
    }
    if (options.trace)
        trace::SetSink([](std::string_view line) {
            std::printf("%.*s\n", int(line.size()), line.data());
            std::fflush(stdout);
        });
    Engine& engine = rt->engine;
    RegisterScenes(engine);
    // The level scene follows the menu; --level opens it directly.
    int first = 0;
    if (options.level) {
        LevelManager::nivel = *options.level;
        first = 1;
    }
    if (options.gallery) {
        engine.AddScene("Galeria", BuildGalleryScene);
        first = engine.SceneCount() - 1;
    }
    auto openMenuPage = [&] {
        if (!options.menuPage || first != 0) return;
        if (auto* nav = engine.FindComponent<MenuNavegacion>())
            nav->paginaInicial = *options.menuPage;
    };
    // Counted from the first frame; kept until the engine has gone.
    auto stats = std::make_shared<FrameStats>(rt->render);
    const bool toConsole = options.frameStats && *options.frameStats == "-";
    if (options.frameStats) {
        if (toConsole) stats->printEvery = 3;
        engine.AddSystem(stats.get());
    }
    auto writeStats = [&options, stats] {
        return !options.frameStats || *options.frameStats == "-" ||
               stats->Write(*options.frameStats);
    };
    if (options.screenshot) {
        engine.LoadSceneNow(first);
        openMenuPage();
        int status = SaveScreenshot(engine, rt->render, *options.screenshot, options.at,
                                    options.frameStats ? stats.get() : nullptr);
        engine.RemoveSystem(stats.get());
        if (!writeStats()) status = 1;
        return status;
    }
    WindowOptions w;
    w.width = options.width;
    w.height = options.height;
    w.logFile = paths::DataDir() + "/log.txt";
    if (options.frameStats) w.frameStats = stats.get();
    // The frames own the game: in the browser RunMainLoop returns at once and the page's
    // animation frames carry on after this function has returned.
    struct Session {
        std::shared_ptr<FrameStats> stats;  // first, so the engine goes before it
        std::unique_ptr<Runtime> rt;        // before the window, so the window goes first
        std::unique_ptr<Window> window;
        std::optional<std::string> statsFile;
        ~Session() {
            window.reset();
            if (statsFile && *statsFile != "-") stats->Write(*statsFile);
            if (rt) rt->engine.RemoveSystem(stats.get());
        }
    };
    auto s = std::make_shared<Session>();
    s->stats = stats;
    s->statsFile = options.frameStats;
    s->window = std::make_unique<Window>(engine, rt->render, w);
    s->rt = std::move(rt);
    if (!s->window->Open()) return 1;
    engine.LoadSceneNow(first);
    openMenuPage();
    RunMainLoop([s](float) { return s->window->Tick(); });
    return 0;
}

}  // namespace tira::cli
