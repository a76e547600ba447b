/*
 * Turns a set of options into one running engine. Create makes the checks that can fail, in order:
 * data folder, content, level, menu page. Only when they pass does it call the constructor, which
 * locks the folder, opens the preferences and registers systems with the engine, so a refused
 * option leaves no lock behind. The destructor unhooks the debug view and flushes the preferences
 * before the members go.
 */
#include "runtime.h"

#include <cassert>

#include "menu/menu_navegacion.h"
#include "menu/activador_sonidos.h"
#include "platform/core/log.h"
#include "platform/storage/datadir.h"
#include "platform/storage/files.h"
#include "platform/storage/paths.h"
#include "templates.h"

namespace tira {

namespace {
// One runtime at a time: the platform services it holds are one per program.
Runtime* g_runtime = nullptr;

// The save file lives there too, whether or not the preferences stay in memory. A run with
// its preferences in memory (tests, the bot) leaves the folder alone: no lock either.
std::string LockedFolder(const RuntimeOptions& o) {
    // Has to come before a path is asked for: runLock is declared ahead of prefs, so this runs
    // before PrefsPath calls DefaultPath.
    if (o.dataDir) paths::SetDataDir(*o.dataDir);
    return o.memoryPrefs ? std::string() : paths::DataDir();
}

std::string PrefsPath(const RuntimeOptions& o) {
    if (o.memoryPrefs) return {};
    return Prefs::DefaultPath();
}
}  // namespace

std::unique_ptr<Runtime> Runtime::Create(const RuntimeOptions& options, std::string& error,
                                         bool* badOption) {
    if (badOption) *badOption = false;
    if (options.dataDir && !files::UsableFolder(*options.dataDir, &error)) {
        error = "the data folder " + *options.dataDir + " is not a folder (" + error + ")";
        return nullptr;
    }
    // Content handed in ready-made skips LoadContent, and with it the template names passed there
    // for checking.
    std::shared_ptr<const content::Content> content = options.loaded;
    if (!content) {
        std::string dir = options.contentDir.empty() ? paths::AssetsDir() : options.contentDir;
        content::LoadResult r = content::LoadContent(dir, &LevelTemplateNames());
        if (!r) {
            error = r.error;
            return nullptr;
        }
        content = std::move(r.content);
    }
    const int levels = int(content->contenedor.niveles.size());
    // Levels count from 1: with 12 loaded, 1 and 12 pass while 0 and 13 are refused; with none
    // loaded, every number is.
    if (options.level && (*options.level < 1 || *options.level > levels)) {
        error = "option --level wants a level from 1 to " + std::to_string(levels) + ", not " +
                std::to_string(*options.level);
        if (badOption) *badOption = true;
        return nullptr;
    }
    const int mapas = content->contenedor.mapas.cantidad;
    if (options.menuPage && !MenuNavegacion::EsPagina(*options.menuPage, mapas)) {
        error = "option --menu wants " + MenuNavegacion::Paginas(mapas);
        if (badOption) *badOption = true;
        return nullptr;
    }
    return std::unique_ptr<Runtime>(new Runtime(options, std::move(content)));
}

// Members initialise in declaration order, whatever this list says: sounds reads content->dir
// before content_, declared last, moves the pointer away.
Runtime::Runtime(const RuntimeOptions& o, std::shared_ptr<const content::Content> content)
    : options(o),
      runLock(LockedFolder(o)),
      prefs(PrefsPath(o)),
      audio(engine, o.headless ? AudioMode::Headless : AudioMode::Device),
      sounds(content->dir + "/sounds"),
      content_(std::move(content)) {
    assert(!g_runtime);
    g_runtime = this;
    if (runLock.Busy())
        log::Warn(
            "another copy of the game is running with the data folder %s; this one plays from "
            "memory and writes nothing there",
            paths::DataDir().c_str());
    engine.screen.width = o.width;
    engine.screen.height = o.height;
    engine.app.headless = o.headless;
    if (o.seed) engine.random.Seed(*o.seed);
    engine.AddSystem(&prefs);
    engine.AddSystem(&ui);
    engine.AddSystem(&render);
    physicsDebug.enabled = o.debugPhysics;
    engine.AddSystem(&physicsDebug);
    // The player's stored levels reach the mixer before any scene plays a sound.
    ActivadorSonidos::AplicarVolumenes(prefs, audio.Mixer());
}

void PhysicsDebugView::EndFrame() {
    // Read before the early return, or F3 could never switch the view back on.
    if (engine_.input.KeyPressed(keys::F(3))) enabled = !enabled;
    if (!enabled) return;
    shapes_.clear();
    physics_.DebugShapes(shapes_);
    for (const DebugShape& d : shapes_) {
        switch (d.kind) {
            case DebugShape::Kind::Line:
                render_.Debug().Line(d.a, d.b, d.color);
                break;
            case DebugShape::Kind::Circle:
                render_.Debug().Circle(d.a, d.radius, d.color);
                break;
            case DebugShape::Kind::Point:
                render_.Debug().Circle(d.a, 0.08f, d.color, 4);
                break;
        }
    }
}

Runtime::~Runtime() {
    // physicsDebug is declared after engine and so destroyed before it; left registered, the
    // engine would hold a dead system.
    engine.RemoveSystem(&physicsDebug);
    // Done in the body, while runLock and the other members still exist.
    prefs.Flush();
    if (g_runtime == this) g_runtime = nullptr;
}

const AudioClip* Runtime::Clip(const std::string& name) {
    // An empty name gives null without a log line; a name the bank throws on is logged at each
    // call.
    if (name.empty()) return nullptr;
    try {
        return &sounds.Get(name);
    } catch (const std::exception& e) {
        log::Warn("sound '%s': %s", name.c_str(), e.what());
        return nullptr;
    }
}

}  // namespace tira
