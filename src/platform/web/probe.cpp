// Where things are on the page, for the browser test and other tools that drive the page
// from outside: the page's Module.tiraScreenOf and Module.tiraCameraSize (prerun.js).
#include <emscripten.h>

#include <string_view>

#include "platform/render/camera.h"
#include "platform/core/engine.h"
#include "platform/ui/ui.h"

namespace tira::web {
namespace {

GameObject* Descendant(GameObject* from, std::string_view name) {
    for (GameObject* c : from->Children()) {
        if (c->IsDestroyed()) continue;
        if (c->name == name) return c;
        if (GameObject* d = Descendant(c, name)) return d;
    }
    return nullptr;
}

// "tag:Pelota" is the first object with that tag; "PanelSonido/Musica/Slider" the first
// object named "PanelSonido", then its first descendant named "Musica", then that one's
// "Slider".
GameObject* Resolve(const Engine& engine, std::string_view query) {
    if (query.substr(0, 4) == "tag:") return engine.FindWithTag(query.substr(4));
    std::size_t slash = query.find('/');
    GameObject* at = engine.Find(query.substr(0, slash));
    while (at && slash != std::string_view::npos) {
        query.remove_prefix(slash + 1);
        slash = query.find('/');
        at = Descendant(at, query.substr(0, slash));
    }
    return at;
}

}  // namespace
}  // namespace tira::web

// The object's centre and size as fractions of the screen (y up): a UI element's rectangle,
// or a scene object's position through the main camera (size 0). Null when there is no such
// object in play.
extern "C" EMSCRIPTEN_KEEPALIVE const float* tira_web_screen_of(const char* query) {
    using namespace tira;
    static float out[4];
    if (!query || !Engine::HasCurrent()) return nullptr;
    const Engine& engine = Engine::Current();
    GameObject* o = web::Resolve(engine, query);
    if (!o || !o->ActiveInHierarchy()) return nullptr;
    const float w = float(engine.screen.width), h = float(engine.screen.height);
    if (const auto* rect = o->GetComponent<RectTransform>()) {
        Vector2 c[4];
        rect->ScreenCorners(c);
        out[0] = (c[0].x + c[2].x) / 2 / w;
        out[1] = (c[0].y + c[2].y) / 2 / h;
        out[2] = (c[2].x - c[0].x) / w;
        out[3] = (c[2].y - c[0].y) / h;
        return out;
    }
    Camera* camera = Camera::Main();
    if (!camera) return nullptr;
    Vector3 s = camera->WorldToScreenPoint(o->Position());
    out[0] = s.x / w;
    out[1] = s.y / h;
    out[2] = out[3] = 0;
    return out;
}

// The main camera's orthographic size (half the view's height in world units), or 0.
extern "C" EMSCRIPTEN_KEEPALIVE float tira_web_camera_size() {
    tira::Camera* camera = tira::Engine::HasCurrent() ? tira::Camera::Main() : nullptr;
    return camera ? camera->OrthographicSize() : 0;
}

// Frames the engine has run (a double: exact well past any session's count).
extern "C" EMSCRIPTEN_KEEPALIVE double tira_web_frames() {
    return tira::Engine::HasCurrent() ? double(tira::Engine::Current().time.frameCount) : 0;
}
