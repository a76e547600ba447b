// Scene objects and their components.
#pragma once

#include <memory>
#include <type_traits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/handle.h"
#include "core/math.h"
#include "core/sequence.h"

namespace tira {

class Engine;
class GameObject;
class Component;
class Collider;
struct Contact;

// Maps the parts of a cloned tree to their copies, so references inside it are re-pointed.
// An object's tag: read as a string; a write that changes it tells the engine, whose lookup
// by tag keeps its last answer until something it depends on changes.
class Tag {
public:
    explicit Tag(GameObject* owner) : owner_(owner) {}
    Tag(const Tag&) = delete;
    Tag& operator=(const Tag& t) { return *this = std::string_view(t.value_); }
    Tag& operator=(std::string_view t);
    operator const std::string&() const { return value_; }
    const std::string& str() const { return value_; }
    friend bool operator==(const Tag& a, std::string_view b) { return a.value_ == b; }

private:
    GameObject* owner_;
    std::string value_ = "Untagged";
};

class CloneMap {
public:
    template <class T>
    void operator()(T*& p) const {
        if (!p) return;
        if constexpr (std::is_base_of_v<GameObject, T>) {
            auto it = objects_.find(p);
            if (it != objects_.end()) p = static_cast<T*>(it->second);
        } else {
            auto it = components_.find(p);
            if (it != components_.end()) p = static_cast<T*>(it->second);
        }
    }
    template <class T, std::size_t N>
    void operator()(T* (&arr)[N]) const {
        for (auto*& p : arr) (*this)(p);
    }
    template <class T>
    void operator()(std::vector<T*>& v) const {
        for (auto*& p : v) (*this)(p);
    }
    void Add(const GameObject* from, GameObject* to) { objects_[from] = to; }
    void Add(const Component* from, Component* to) { components_[from] = to; }

private:
    std::unordered_map<const void*, GameObject*> objects_;
    std::unordered_map<const void*, Component*> components_;
};

class Component;

// Whether T has an every-frame (after-update) handler of its own. One declared out of
// reach (protected or private) counts as one.
template <class T>
constexpr bool OverridesUpdate() {
    if constexpr (requires { &T::Update; })
        return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    else
        return true;
}
template <class T>
constexpr bool OverridesLateUpdate() {
    if constexpr (requires { &T::LateUpdate; })
        return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    else
        return true;
}

// A component's enabled flag, read and written as a bool; a change tells the component, so
// services need not look at components that are off.
class EnabledFlag {
public:
    explicit EnabledFlag(Component* owner) : owner_(owner) {}
    EnabledFlag(const EnabledFlag&) = delete;
    EnabledFlag& operator=(const EnabledFlag& o) { return *this = bool(o); }
    EnabledFlag& operator=(bool on);
    operator bool() const { return on_; }

private:
    friend class Component;
    Component* owner_;
    bool on_ = true;
};

class Component {
public:
    Component() = default;
    Component(const Component& o);
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    Engine& engine() const;
    EnabledFlag enabled{this};
    bool IsActiveAndEnabled() const;

    // Handlers, called by the engine at fixed points of the frame.
    virtual void OnCreate() {}
    virtual void Start() {}
    virtual void Update() { wantsUpdate_ = false; }
    virtual void LateUpdate() { wantsLateUpdate_ = false; }
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnContactStart(const Contact&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnPointerDown() {}
    virtual void OnDrag() {}
    virtual void OnPointerUp() {}
    // Delayed calls by name (Invoke) arrive here.
    virtual void OnInvoke(std::string_view /*name*/) {}
    // The application went to the background (true) or came back (false). No frames run
    // in between: what must show on return is set here.
    virtual void OnApplicationPause(bool /*paused*/) {}
    // `enabled` was just switched.
    virtual void OnEnabledChanged() {}

    // Cloning: a copy of this component, then re-point references into the cloned tree.
    virtual std::unique_ptr<Component> CloneComponent() const = 0;
    virtual void Remap(const CloneMap&) {}

    // Timed sequences owned by this component.
    void StartSequence(TimedSequence seq);
    void StopAllSequences();
    // Whether the every-frame handler has work: a component with nothing to do for a while
    // leaves the engine's update list, and joins it again when work comes.
    void SetUpdating(bool updating);
    // Calls OnInvoke(name) after `delay` seconds of game time; `name` must outlive the call.
    void Invoke(std::string_view name, float delay);
    void CancelInvoke();

protected:
    // For components that know whether they have the handlers; others find out at their
    // first call.
    Component(bool updates, bool lateUpdates)
        : wantsUpdate_(updates),
          wantsLateUpdate_(lateUpdates),
          updates_(updates),
          lateUpdates_(lateUpdates) {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_ = nullptr;
    bool created_ = false;
    bool started_ = false;
    bool wantsUpdate_ = true;
    bool wantsLateUpdate_ = true;
    bool updates_ = true, lateUpdates_ = true;        // what a fresh one wants
    bool listedUpdate_ = false, listedLate_ = false;  // in the engine's lists
    uint32_t index_ = 0;                              // among its object's components
};

// CRTP helper that gives a component its copy-based clone.
template <class T>
class Behaviour : public Component {
public:
    Behaviour() : Component(OverridesUpdate<T>(), OverridesLateUpdate<T>()) {}
    std::unique_ptr<Component> CloneComponent() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
};

class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    Tag tag{this};
    bool CompareTag(std::string_view t) const { return tag == t; }

    Engine& engine() const { return *engine_; }
    ObjectId Id() const { return id_; }
    bool IsTemplate() const { return template_; }
    bool IsDestroyed() const { return destroyed_; }

    // Transform. Local values are relative to the parent; world values are derived.
    Vector3 LocalPosition() const { return localPosition_; }
    float LocalRotation() const { return localRotation_; }  // degrees about z
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalPosition(Vector3 p);
    void SetLocalRotation(float deg);
    void SetLocalScale(Vector3 s);

    Vector3 Position() const;
    float Rotation() const;  // world degrees about z
    Quaternion RotationQ() const { return Quaternion::Euler(0, 0, Rotation()); }
    Vector3 LossyScale() const;
    void SetPosition(Vector3 p);
    void SetRotation(float deg);
    void SetRotation(Quaternion q) { SetRotation(q.EulerZ()); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    // Bumped by every transform write, here or above; lets physics see placements.
    uint32_t TransformVersion() const;

    GameObject* Parent() const { return parent_; }
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    const std::vector<GameObject*>& Children() const { return children_; }
    int ChildCount() const { return int(children_.size()); }
    GameObject* Child(int i) const { return children_[std::size_t(i)]; }
    GameObject* FindChild(std::string_view childName) const;

    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto* ch : children_) {
            if (!includeInactive && !ch->active_) continue;
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Engine;
    friend class Tag;
    GameObject(Engine* e, std::string n, bool isTemplate);
    void Attach(std::unique_ptr<Component> c);
    void Touch();
    // The chain's versions and the world pose below here: `add` more, or (Rechain) counted
    // again after a change of parent.
    void Moved(uint32_t add);
    void Rechain();
    // The world pose, derived once per change of this object or one above it.
    struct World {
        Vector3 position, scale;
        float rotation = 0;
        float cs = 1, sn = 0;    // of the rotation
        float ics = 1, isn = 0;  // of minus the rotation
        uint8_t have = 0;        // kPose | kTrig | kInverseTrig
    };
    static constexpr uint8_t kPose = 1, kTrig = 2, kInverseTrig = 4;
    const World& Pose() const;
    const World& Trig() const;
    const World& InverseTrig() const;
    void PropagateActive(bool nowActive);
    bool ComputeActive() const;

    Engine* engine_;
    ObjectId id_;
    uint64_t serial_ = 0;  // creation order
    uint32_t chain_ = 0;   // version_ summed over this object and those above it
    bool template_;
    bool active_ = true;
    bool activeInHierarchy_ = false;  // cached: active here and above, in play
    bool destroyed_ = false;
    bool persistent_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vector3 localPosition_;
    float localRotation_ = 0;
    Vector3 localScale_{1, 1, 1};
    uint32_t version_ = 0;
    mutable World world_;
};

// A weak reference to a component: null once its object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* c);  // NOLINT: implicit from a live component
    T* Get() const;
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    T* ptr_ = nullptr;
    ObjectId id_;
};

}  // namespace tira
