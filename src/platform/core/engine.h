// The engine: scene objects, the frame loop, the game clock, scenes and delayed calls.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/input.h"
#include "core/object.h"
#include "core/random.h"
#include "core/sequence.h"

namespace tira {

struct Time {
    float timeScale = 1;
    float deltaTime = 0;          // scaled frame time
    float unscaledDeltaTime = 0;  // real frame time
    double time = 0;              // game time at the beginning of this frame
    double unscaledTime = 0;
    float fixedDeltaTime = 1.0f / 50.0f;  // physics step
    uint64_t frameCount = 0;
};

struct Screen {
    int width = 1280;
    int height = 720;
    float Aspect() const { return height > 0 ? float(width) / float(height) : 1.0f; }
};

struct Application {
    int targetFrameRate = -1;  // -1: as fast as the runner likes
    bool quitRequested = false;
    bool headless = true;
    // False where the program is never quit by its user (a web page): hide quit buttons.
    bool canQuit = true;
    // In the background: no frames run (see Engine::SetApplicationPaused).
    bool paused = false;
    void Quit() { quitRequested = true; }
};

// A service that takes part in the frame (physics, tweens, drawing, UI).
class System {
public:
    virtual ~System() = default;
    // Fixed-step world simulation, with the frame's scaled time.
    virtual void Physics(float /*scaledDt*/) {}
    // A press started this frame at a screen point: take it and return true, or pass.
    // `target` receives a scene object that should get drag and release handlers.
    virtual bool PointerPress(Vector2 /*screen*/, GameObject*& /*target*/) { return false; }
    // After the timed sequences.
    virtual void Tweens(float /*scaledDt*/) {}
    // After the after-update handlers and end-of-frame destruction.
    virtual void EndFrame() {}
    // An object is about to be freed.
    virtual void ObjectDestroyed(GameObject&) {}
    // A scene has just been built (its objects exist, none has started).
    virtual void SceneLoaded() {}
    // Order among systems: lower first. The UI presses before the world.
    virtual int Order() const { return 0; }
};

using SceneBuilder = std::function<void(Engine&)>;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process (one at a time).
    static Engine& Current();
    static bool HasCurrent();

    Time time;
    Screen screen;
    Application app;
    Input input;
    Random random;
    Scheduler sequences;

    // Objects.
    GameObject* Create(std::string name, GameObject* parent = nullptr);
    // An authored object tree that is not in play; clone it to use it.
    GameObject* CreateTemplate(std::string name, GameObject* parent = nullptr);
    GameObject* Clone(const GameObject& original, GameObject* parent = nullptr);
    GameObject* Clone(const GameObject& original, Vector3 position, float rotation,
                      GameObject* parent = nullptr);
    // Goes at the end of the frame, with its children.
    void Destroy(GameObject* obj);
    void DontDestroyOnLoad(GameObject* obj);
    GameObject* FindWithTag(std::string_view tag) const;
    void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    GameObject* Find(std::string_view name) const;
    GameObject* Resolve(ObjectId id) const;
    std::size_t ObjectCount() const { return objects_.size(); }
    // Components on the every-frame list (those that may have work this frame).
    std::size_t UpdatingCount() const { return update_.items.size(); }
    template <class T>
    T* FindComponent() const {
        for (auto* o : objects_)
            if (!o->destroyed_ && o->ActiveInHierarchy())
                if (auto* c = o->GetComponent<T>()) return c;
        return nullptr;
    }

    // Scenes, in build order.
    void AddScene(std::string name, SceneBuilder build);
    // Happens at the end of the frame (or at once when no frame runs yet).
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    void LoadSceneNow(int buildIndex);
    int SceneIndex() const { return sceneIndex_; }
    std::string SceneName() const;
    int SceneCount() const { return int(scenes_.size()); }
    int SceneIndexOf(std::string_view name) const;

    // Systems take part in every frame; not owned.
    void AddSystem(System* s);
    void RemoveSystem(System* s);
    template <class T>
    T* GetSystem() const {
        for (auto* s : systems_)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }

    // Delayed calls by name.
    void Invoke(Component* c, std::string_view name, float delay);
    void CancelInvoke(Component* c);
    bool IsInvoking(const Component* c) const;

    // One frame of `unscaledDt` seconds.
    void Frame(float unscaledDt);
    // Tells every active component (OnApplicationPause) when the state changes. The runner
    // stops calling Frame while paused.
    void SetApplicationPaused(bool paused);
    GameObject* PointerTarget() const { return Resolve(pointerTarget_); }

private:
    friend class GameObject;
    friend class Tag;
    friend class Component;
    GameObject* NewObject(std::string name, GameObject* parent, bool isTemplate);
    GameObject* CloneTree(const GameObject& src, GameObject* parent, CloneMap& map,
                          std::vector<GameObject*>& made);
    void FreeObject(GameObject* o);
    void DestroyMarked();
    void DestroyNow(GameObject* o);
    // An object came, went, changed its tag or came into or out of play.
    void Changed() { ++changes_; }
    void Activated(GameObject& o);
    void RunInvokes();
    void PointerPhase();

    struct Slot {
        GameObject* obj = nullptr;
        uint32_t generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<GameObject*> objects_;  // live, in creation order
    // FindWithTag's last answer, good while `changes_` stays: a camera asks every frame.
    uint64_t changes_ = 0;
    struct TagAnswer {
        uint64_t at = ~uint64_t(0);
        std::string tag;
        GameObject* found = nullptr;
    };
    mutable TagAnswer tagAnswer_;
    std::vector<GameObject*> templates_;
    std::vector<GameObject*> destroyQueue_;
    struct PendingStart {
        ObjectId obj;
        Component* c;
    };
    std::vector<PendingStart> pendingStart_;
    struct InvokeEntry {
        ObjectId obj;
        Component* c;
        std::string_view name;
        double at;
    };
    std::vector<InvokeEntry> invokes_;
    std::vector<System*> systems_;
    struct SceneEntry {
        std::string name;
        SceneBuilder build;
    };
    std::vector<SceneEntry> scenes_;
    int sceneIndex_ = -1;
    int pendingScene_ = -1;
    ObjectId pointerTarget_;
    bool inFrame_ = false;

    // The update lists: the components whose every-frame (after-update) handler has work,
    // in the order of their objects' creation and then of the components on each object.
    // Components at rest are not visited at all.
    struct Listed {
        uint64_t key;
        ObjectId obj;
        Component* c;
    };
    struct UpdateList {
        std::vector<Listed> items;
        std::size_t cursor = 0;  // the entry being visited, while walking
        bool walking = false;
        void Add(const Listed& l);
    };
    friend class Component;
    void List(Component& c);
    void RunList(UpdateList& list, bool late);
    UpdateList update_, late_;
    uint64_t serials_ = 0;
};

template <class T>
Ref<T>::Ref(T* c) : ptr_(c), id_(c ? c->gameObject().Id() : ObjectId{}) {}

template <class T>
T* Ref<T>::Get() const {
    if (!ptr_ || !Engine::HasCurrent()) return nullptr;
    GameObject* o = Engine::Current().Resolve(id_);
    return o && !o->IsDestroyed() ? ptr_ : nullptr;
}

}  // namespace tira
