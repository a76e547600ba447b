// Everything one run of the game needs besides its scenes: the engine with its systems, the
// loaded content and the sound bank. The window, `--screenshot`, `sim` and the scenario
// tests all build one and hand it to the scenes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "content/load.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/render_system.h"
#include "platform/storage/files.h"
#include "platform/storage/prefs.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"

namespace tira {

struct RuntimeOptions {
    // Headless: no window, no sound device, no pictures or fonts; as fast as the CPU allows.
    bool headless = true;
    std::string contentDir;              // empty: the shipped assets
    std::optional<std::string> dataDir;  // empty: the user's data folder
    std::optional<uint64_t> seed;
    int width = 1280, height = 720;
    // Keep the preferences in memory only (tests that must not touch a data folder).
    bool memoryPrefs = false;
    bool debugPhysics = false;
    // The level and the menu page to open, checked against the loaded content before
    // anything starts.
    std::optional<int> level;
    std::optional<std::string> menuPage;
    // Content already read from `contentDir` (or the shipped assets): used as it is instead
    // of reading it again, so many runtimes in a row on the same content parse it once.
    std::shared_ptr<const content::Content> loaded;
};

// The physics debug view: every collider, contact and body state drawn over the world.
// F3 toggles it in the window; `--debug-physics` starts with it on.
class PhysicsDebugView : public System {
public:
    PhysicsDebugView(Engine& engine, PhysicsSystem& physics, RenderSystem& render)
        : engine_(engine), physics_(physics), render_(render) {}
    bool enabled = false;
    void EndFrame() override;
    int Order() const override { return 999; }  // just before drawing

private:
    Engine& engine_;
    PhysicsSystem& physics_;
    RenderSystem& render_;
    std::vector<DebugShape> shapes_;
};

class Runtime {
public:
    // Loads and checks the content; null with `error` set when it is broken, or when an
    // option does not fit it (then `badOption` is set too).
    static std::unique_ptr<Runtime> Create(const RuntimeOptions& options, std::string& error,
                                           bool* badOption = nullptr);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    const content::Content& Content() const { return *content_; }
    const content::AudiosSo& Catalogue() const { return content_->catalogo; }
    // A clip of the catalogue by name; null headless-safe (never throws).
    const AudioClip* Clip(const std::string& name);

    const RuntimeOptions options;
    // Before the preferences are read: a second copy of the game on the same data folder
    // plays from memory and writes nothing there.
    files::RunLock runLock;
    // Order matters: the systems the engine still calls while it tears down come first.
    Prefs prefs;
    RenderSystem render;
    UISystem ui;
    Engine engine;
    TweenSystem tweens{engine};
    PhysicsSystem physics{engine};
    AudioSystem audio;
    SoundBank sounds;
    PhysicsDebugView physicsDebug{engine, physics, render};

private:
    Runtime(const RuntimeOptions& options, std::shared_ptr<const content::Content> content);
    std::shared_ptr<const content::Content> content_;
};

}  // namespace tira
