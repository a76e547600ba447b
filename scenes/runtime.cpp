#include "runtime.h"

#include <cassert>

#include "platform/core/log.h"
#include "platform/storage/datadir.h"
#include "platform/storage/paths.h"
#include "templates.h"

namespace tira {

namespace {
// One runtime at a time: the platform services it holds are one per program.
Runtime* g_runtime = nullptr;

std::string PrefsPath(const RuntimeOptions& o) {
    // The save file lives there too, whether or not the preferences stay in memory.
    if (o.dataDir) paths::SetDataDir(*o.dataDir);
    if (o.memoryPrefs) return {};
    return Prefs::DefaultPath();
}
}  // namespace

content::LoadResult Runtime::LoadContent(const RuntimeOptions& options) {
    std::string dir = options.contentDir.empty() ? paths::AssetsDir() : options.contentDir;
    return content::LoadContent(dir, &LevelTemplateNames());
}

std::unique_ptr<Runtime> Runtime::Create(const RuntimeOptions& options,
                                         std::unique_ptr<content::Content> content) {
    return std::unique_ptr<Runtime>(new Runtime(options, std::move(content)));
}

std::unique_ptr<Runtime> Runtime::Create(const RuntimeOptions& options, std::string& error) {
    content::LoadResult r = LoadContent(options);
    if (!r) {
        error = r.error;
        return nullptr;
    }
    return Create(options, std::move(r.content));
}

Runtime::Runtime(const RuntimeOptions& o, std::unique_ptr<content::Content> content)
    : options(o),
      prefs(PrefsPath(o)),
      audio(engine, o.headless ? AudioMode::Headless : AudioMode::Device),
      sounds(content->dir + "/sounds"),
      content_(std::move(content)) {
    assert(!g_runtime);
    g_runtime = this;
    engine.screen.width = o.width;
    engine.screen.height = o.height;
    engine.app.headless = o.headless;
    if (o.seed) engine.random.Seed(*o.seed);
    engine.AddSystem(&prefs);
    engine.AddSystem(&ui);
    engine.AddSystem(&render);
    physicsDebug.enabled = o.debugPhysics;
    engine.AddSystem(&physicsDebug);
}

void PhysicsDebugView::EndFrame() {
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
    engine.RemoveSystem(&physicsDebug);
    prefs.Flush();
    if (g_runtime == this) g_runtime = nullptr;
}

const AudioClip* Runtime::Clip(const std::string& name) {
    if (name.empty()) return nullptr;
    try {
        return &sounds.Get(name);
    } catch (const std::exception& e) {
        log::Warn("sound '%s': %s", name.c_str(), e.what());
        return nullptr;
    }
}

}  // namespace tira
