/*
 * Keeps the tree of game objects and moves it forward one frame at a time. Objects are held by raw
 * pointer in objects_ or templates_, while code that must remember one across handlers keeps an
 * ObjectId, which Resolve turns into null once the object is gone. Frame sets the clock, then runs
 * physics, pointer events, Start, Update, delayed calls, sequences, tweens and LateUpdate. Queued
 * destructions and a requested scene load wait until after these, so handlers do not lose live
 * objects under their feet. While inFrame_ is set, freed objects leave null holes in the lists,
 * which are closed in one go later.
 */
#include "core/engine.h"

#include <algorithm>
#include <cassert>

#include "core/log.h"

namespace tira {

namespace {
Engine* g_current = nullptr;
// Taken off the due time of a delayed call, so rounding in the summed frame times does not cost it
// a frame: a call due at 1.0 still runs when the clock shows 0.99999995.
constexpr double kTimeSlack = 1e-7;
}  // namespace

// Needs a living engine; HasCurrent is the way to ask first. The engine built last is the current
// one.
Engine& Engine::Current() {
    assert(g_current);
    return *g_current;
}
bool Engine::HasCurrent() {
    return g_current != nullptr;
}

Engine::Engine() {
    g_current = this;
    objects_.reserve(4096);
    pendingStart_.reserve(1024);
    invokes_.reserve(64);
    slots_.reserve(4096);
}

Engine::~Engine() {
    // Handlers may still run during teardown (OnDestroy); keep the engine reachable.
    std::vector<GameObject*> roots;
    // Roots are enough, since DestroyNow takes the whole subtree. They are gathered first because
    // DestroyNow writes into the list being walked.
    for (auto* o : objects_)
        if (o && !o->parent_) roots.push_back(o);
    for (auto* o : templates_)
        if (o && !o->parent_) roots.push_back(o);
    inFrame_ = true;  // compact once, below
    for (auto* o : roots) DestroyNow(o);
    objects_.clear();
    templates_.clear();
    sequences.StopEverything();
    // A newer engine may have taken over the pointer; then it must stay.
    if (g_current == this) g_current = nullptr;
}

// Below a template everything is a template, whatever the caller asked for. The serial number
// grows with each object and is not reused, unlike the slot, so it can stand for creation order in
// the update lists.
GameObject* Engine::NewObject(std::string name, GameObject* parent, bool isTemplate) {
    if (parent && parent->IsTemplate()) isTemplate = true;
    auto* o = new GameObject(this, std::move(name), isTemplate);
    uint32_t idx;
    if (!freeSlots_.empty()) {
        idx = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        idx = uint32_t(slots_.size());
        slots_.push_back({});
    }
    slots_[idx].obj = o;
    // The slot's generation was raised when its last object was freed, so ids of that object do
    // not match this one.
    o->id_ = {idx, slots_[idx].generation};
    o->serial_ = ++serials_;
    (isTemplate ? templates_ : objects_).push_back(o);
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
        o->chain_ = parent->chain_;
    }
    // Worked out after the parent is linked, because it depends on the parent's state.
    o->activeInHierarchy_ = o->ComputeActive();
    Changed();
    return o;
}

GameObject* Engine::Create(std::string name, GameObject* parent) {
    return NewObject(std::move(name), parent, false);
}

GameObject* Engine::CreateTemplate(std::string name, GameObject* parent) {
    return NewObject(std::move(name), parent, true);
}

// Only copies: no creation handler runs here. `map` records which copy belongs to which original
// for Remap, and `made` lists parents before their children, the order in which Clone later calls
// the handlers.
GameObject* Engine::CloneTree(const GameObject& src, GameObject* parent, CloneMap& map,
                              std::vector<GameObject*>& made) {
    GameObject* o = NewObject(src.name, parent, false);
    o->tag = src.tag;
    o->active_ = src.active_;
    // NewObject worked this out before active_ was copied. It must be right before the components
    // are listed and the children are cloned, as both depend on it.
    o->activeInHierarchy_ = o->ComputeActive();
    Changed();
    o->localPosition_ = src.localPosition_;
    o->localRotation_ = src.localRotation_;
    o->localScale_ = src.localScale_;
    o->world_.have = 0;
    map.Add(&src, o);
    made.push_back(o);
    for (auto& c : src.components_) {
        auto copy = c->CloneComponent();
        copy->owner_ = o;
        copy->created_ = copy->started_ = false;
        // Starts from updates_, not from the original's current wish, so a component that had
        // switched its updates off with SetUpdating gets a copy that begins afresh.
        copy->wantsUpdate_ = copy->updates_;
        copy->wantsLateUpdate_ = copy->lateUpdates_;
        // The copied flags speak of the original's list entries. Left set, they would make List
        // skip the copy, and it would not be updated.
        copy->listedUpdate_ = copy->listedLate_ = false;
        copy->index_ = uint32_t(o->components_.size());
        map.Add(c.get(), copy.get());
        Component* raw = copy.get();
        o->components_.push_back(std::move(copy));
        // Comes after owner_ and index_ are set, since List builds the sort key from them.
        List(*raw);
    }
    for (auto* ch : src.children_) CloneTree(*ch, o, map, made);
    return o;
}

GameObject* Engine::Clone(const GameObject& original, GameObject* parent) {
    // NewObject would turn a child of a template into a template itself, so the copy becomes a
    // root instead.
    if (parent && parent->IsTemplate()) parent = nullptr;
    CloneMap map;
    std::vector<GameObject*> made;
    GameObject* root = CloneTree(original, parent, map, made);
    // A separate pass, because a component may refer to an object that is cloned after it and is
    // not in the map until the tree is complete.
    for (auto* o : made)
        for (auto& c : o->components_) c->Remap(map);
    // Creation handlers run once the whole tree exists and points at itself.
    for (auto* o : made) {
        if (!o->ActiveInHierarchy()) continue;
        // By index, because a handler may add components and move the vector's storage. Components
        // of inactive objects are passed over and keep created_ false.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            c->created_ = true;
            c->OnCreate();
        }
    }
    // A second pass, so each OnEnable in the tree can count on the OnCreate calls being done.
    // Activity is tested again because a handler may have changed it.
    for (auto* o : made) {
        if (!o->ActiveInHierarchy()) continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            c->OnEnable();
            pendingStart_.push_back({o->id_, c});
        }
    }
    return root;
}

GameObject* Engine::Clone(const GameObject& original, Vector3 position, float rotation,
                          GameObject* parent) {
    // Place before the creation handlers run, so they see the final pose.
    bool wasActive = original.active_;
    // Switching the original off for a moment makes the copy inactive, so the inner Clone runs no
    // handlers. The flag is put back before the pose is set, and SetActive below brings the copy
    // to life at its final place.
    const_cast<GameObject&>(original).active_ = false;
    GameObject* o = Clone(original, parent);
    const_cast<GameObject&>(original).active_ = wasActive;
    o->SetPosition(position);
    o->SetRotation(rotation);
    if (wasActive) o->SetActive(true);
    return o;
}

// A live object is only queued and stays usable until DestroyMarked runs at the end of the frame.
// A template goes at once.
void Engine::Destroy(GameObject* obj) {
    if (!obj || obj->destroyed_) return;
    if (obj->template_) {
        if (obj->parent_) {
            auto& sib = obj->parent_->children_;
            // DestroyNow does not unlink the top of the tree, so without this the parent would
            // keep a pointer to freed memory.
            sib.erase(std::find(sib.begin(), sib.end(), obj));
            obj->parent_ = nullptr;
            obj->Rechain();
        }
        DestroyNow(obj);
        return;
    }
    destroyQueue_.push_back(obj);
}

void Engine::DestroyMarked() {
    if (destroyQueue_.empty()) return;
    std::vector<GameObject*> queue;
    // A handler may call Destroy while this batch is worked off; its request goes into the emptied
    // queue and waits for the next DestroyMarked.
    queue.swap(destroyQueue_);
    for (auto* o : queue) {
        if (o->destroyed_) continue;
        if (o->parent_) {
            auto& sib = o->parent_->children_;
            sib.erase(std::find(sib.begin(), sib.end(), o));
            o->parent_ = nullptr;
            o->Rechain();
        }
        DestroyNow(o);
    }
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    templates_.erase(std::remove(templates_.begin(), templates_.end(), nullptr), templates_.end());
}

// Expects an object with no parent. Handlers run for the whole tree before the first object is
// freed, so an OnDestroy may still look at its parent, children and siblings.
void Engine::DestroyNow(GameObject* o) {
    // Children first are still attached; mark the whole subtree before any handler runs.
    std::vector<GameObject*> tree{o};
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (auto* ch : tree[i]->children_) tree.push_back(ch);
    for (auto* t : tree) {
        t->destroyed_ = true;
        t->activeInHierarchy_ = false;
    }
    Changed();
    for (auto* t : tree) {
        // A component that did not get its OnCreate gets no OnDestroy either.
        for (auto& c : t->components_)
            if (c->created_) c->OnDestroy();
        for (auto* s : systems_) s->ObjectDestroyed(*t);
        sequences.StopAllOfObject(t->id_);
        invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                      [&](const InvokeEntry& e) { return e.obj == t->id_; }),
                       invokes_.end());
    }
    for (auto* t : tree) {
        Slot& s = slots_[t->id_.index];
        s.obj = nullptr;
        // From here on Resolve returns null for old ids: with the slot at generation 2, id {5, 2}
        // stops matching once it is 3, even when slot 5 is used again. Entries left in the update
        // lists are recognised the same way.
        ++s.generation;
        freeSlots_.push_back(t->id_.index);
        auto& list = t->template_ ? templates_ : objects_;
        auto it = std::find(list.begin(), list.end(), t);
        // A hole instead of an erase, so the positions of the others do not move under a loop that
        // is walking the list. Searches such as Find skip nulls for this reason.
        if (it != list.end()) *it = nullptr;
        delete t;
    }
    if (!inFrame_) {
        objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
        templates_.erase(std::remove(templates_.begin(), templates_.end(), nullptr),
                         templates_.end());
    }
}

void Engine::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // LoadSceneNow looks at persistent_ on roots alone, so a child would still go down with its
    // parent.
    if (obj->parent_) obj->SetParent(nullptr, true);
    obj->persistent_ = true;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    // Remembers one answer, a failed search included, and trusts it as long as changes_ stands
    // where it was and the tag is the same. Otherwise the first active match in creation order is
    // looked up again.
    if (tagAnswer_.at == changes_ && tagAnswer_.tag == tag) return tagAnswer_.found;
    GameObject* found = nullptr;
    for (auto* o : objects_)
        if (o && o->tag == tag && o->ActiveInHierarchy()) {
            found = o;
            break;
        }
    tagAnswer_.at = changes_;
    tagAnswer_.tag.assign(tag);
    tagAnswer_.found = found;
    return found;
}

// Adds to `out` without clearing it. Templates and inactive objects are not found.
void Engine::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    for (auto* o : objects_)
        if (o && o->tag == tag && o->ActiveInHierarchy()) out.push_back(o);
}

GameObject* Engine::Find(std::string_view name) const {
    for (auto* o : objects_)
        if (o && o->name == name && o->ActiveInHierarchy()) return o;
    return nullptr;
}

GameObject* Engine::Resolve(ObjectId id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.obj : nullptr;
}

void Engine::AddScene(std::string name, SceneBuilder build) {
    scenes_.push_back({std::move(name), std::move(build)});
}

int Engine::SceneIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return int(i);
    return -1;
}

void Engine::LoadScene(std::string_view name) {
    int idx = SceneIndexOf(name);
    if (idx < 0) {
        // A string_view need not end in a null character, so its length is passed along.
        log::Error("no scene named \"%.*s\"", int(name.size()), name.data());
        return;
    }
    LoadScene(idx);
}

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= int(scenes_.size())) {
        log::Error("no scene at build index %d", buildIndex);
        return;
    }
    // During a frame the request is only noted, and a later one replaces it; Frame loads the scene
    // once the handlers are done.
    if (inFrame_)
        pendingScene_ = buildIndex;
    else
        LoadSceneNow(buildIndex);
}

void Engine::LoadSceneNow(int buildIndex) {
    std::vector<GameObject*> roots;
    // Persistent objects stay, with all that hangs below them. Templates are all removed, as the
    // new scene builds its own.
    for (auto* o : objects_)
        if (o && !o->parent_ && !o->persistent_) roots.push_back(o);
    for (auto* o : templates_)
        if (o && !o->parent_) roots.push_back(o);
    bool wasInFrame = inFrame_;
    inFrame_ = true;  // compact once below, not after every root
    for (auto* o : roots) DestroyNow(o);
    inFrame_ = wasInFrame;
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    templates_.erase(std::remove(templates_.begin(), templates_.end(), nullptr), templates_.end());
    pointerTarget_ = {};
    // Set before the builder runs, so SceneName already gives the new scene inside it.
    sceneIndex_ = buildIndex;
    scenes_[std::size_t(buildIndex)].build(*this);
    for (auto* s : systems_) s->SceneLoaded();
}

std::string Engine::SceneName() const {
    return sceneIndex_ >= 0 ? scenes_[std::size_t(sceneIndex_)].name : std::string();
}

void Engine::AddSystem(System* s) {
    systems_.push_back(s);
    // Stable, so systems with equal Order keep the order they were added in. This order also
    // decides who is offered a pointer press first. The engine does not delete systems, but calls
    // them while destroying objects, so one must be removed before it dies.
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](System* a, System* b) { return a->Order() < b->Order(); });
}

void Engine::RemoveSystem(System* s) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), s), systems_.end());
}

// Counts in scaled time, so calls wait while timeScale is 0.
void Engine::Invoke(Component* c, std::string_view name, float delay) {
    invokes_.push_back({c->gameObject().Id(), c, name, time.time + double(delay) - kTimeSlack});
}

void Engine::CancelInvoke(Component* c) {
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                  [&](const InvokeEntry& e) { return e.c == c; }),
                   invokes_.end());
}

bool Engine::IsInvoking(const Component* c) const {
    for (const auto& e : invokes_)
        if (e.c == c) return true;
    return false;
}

void Engine::RunInvokes() {
    // Due calls are taken out first: a call may schedule or cancel others.
    for (std::size_t i = 0; i < invokes_.size();) {
        if (invokes_[i].at > time.time) {
            ++i;
            continue;
        }
        // Copied before the erase, which also moves the next entry to position i; that is why i
        // stays put. A call scheduled by a handler without delay lands at the end and still runs
        // in this pass.
        InvokeEntry e = invokes_[i];
        invokes_.erase(invokes_.begin() + std::ptrdiff_t(i));
        if (Resolve(e.obj)) e.c->OnInvoke(e.name);
    }
}

void Engine::PointerPhase() {
    if (input.GetMouseButtonDown()) {
        pointerTarget_ = {};
        for (auto* s : systems_) {
            GameObject* target = nullptr;
            // The first system to return true takes the press, even when it names no target or an
            // inactive one; those after it are not asked.
            if (!s->PointerPress(input.MousePosition(), target)) continue;
            if (target && target->ActiveInHierarchy()) {
                pointerTarget_ = target->Id();
                for (std::size_t i = 0; i < target->components_.size(); ++i) {
                    Component* c = target->components_[i].get();
                    if (c->enabled && c->created_) c->OnPointerDown();
                }
            }
            break;
        }
    }
    GameObject* t = Resolve(pointerTarget_);
    if (!t) return;
    bool held = input.GetMouseButton(), up = input.GetMouseButtonUp();
    // Covers a release that was not delivered, for example because the target was inactive at the
    // time.
    if (!held && !up) {
        pointerTarget_ = {};
        return;
    }
    if (!t->ActiveInHierarchy()) return;
    for (std::size_t i = 0; i < t->components_.size(); ++i) {
        Component* c = t->components_[i].get();
        if (!c->enabled || !c->created_) continue;
        if (held) c->OnDrag();
        // After OnDrag, so in a frame with both the target sees the last movement before the
        // release.
        if (up) c->OnPointerUp();
    }
    if (up) pointerTarget_ = {};
}

void Engine::UpdateList::Add(const Listed& l) {
    // Mostly a new object: at the end.
    auto it = items.end();
    if (!items.empty() && items.back().key > l.key)
        it = std::upper_bound(items.begin(), items.end(), l.key,
                              [](uint64_t k, const Listed& e) { return k < e.key; });
    // One that joins behind the walk waits for the next frame, one ahead of it is visited
    // in its turn, as a walk over every object would.
    if (walking && std::size_t(it - items.begin()) <= cursor) ++cursor;
    items.insert(it, l);
}

void Engine::List(Component& c) {
    GameObject& o = *c.owner_;
    if (!o.activeInHierarchy_) return;
    // Sorts by creation order, then by place in the object: serial 3 with component index 2 gives
    // 3 * 4096 + 2 = 12290.
    const Listed l{(o.serial_ << 12) | (c.index_ & 0xfff), o.id_, &c};
    if (c.wantsUpdate_ && !c.listedUpdate_) {
        c.listedUpdate_ = true;
        update_.Add(l);
    }
    if (c.wantsLateUpdate_ && !c.listedLate_) {
        c.listedLate_ = true;
        late_.Add(l);
    }
}

void Component::SetUpdating(bool updating) {
    if (wantsUpdate_ == updating) return;
    wantsUpdate_ = updating;
    // Switching off only clears the wish, and RunList drops the entry when it next meets it. If
    // updates are switched on again before that, the listed flag keeps List from adding a second
    // one.
    if (updating && owner_) owner_->engine().List(*this);
}

void Engine::RunList(UpdateList& list, bool late) {
    list.walking = true;
    bool gone = false;
    for (list.cursor = 0; list.cursor < list.items.size(); ++list.cursor) {
        // A copy, since Update may add entries and move the vector's storage.
        const Listed l = list.items[list.cursor];
        if (!l.c) continue;
        // A freed object's slot has moved on: its component is not touched. An inactive
        // object's components join again when it is activated.
        GameObject* o = Resolve(l.obj);
        if (!o || !o->activeInHierarchy_ || !(late ? l.c->wantsLateUpdate_ : l.c->wantsUpdate_)) {
            // The flag lies in the component, so it may be touched only while the object is alive.
            // Clearing it lets List add the component again later.
            if (o) (late ? l.c->listedLate_ : l.c->listedUpdate_) = false;
            list.items[list.cursor].c = nullptr;
            gone = true;
            continue;
        }
        // A disabled component, or one that has not started, keeps its entry and carries on
        // without being listed again.
        if (!l.c->enabled || !l.c->started_) continue;
        if (late)
            l.c->LateUpdate();
        else
            l.c->Update();
    }
    list.walking = false;
    if (gone)
        list.items.erase(std::remove_if(list.items.begin(), list.items.end(),
                                        [](const Listed& l) { return l.c == nullptr; }),
                         list.items.end());
}

void Engine::SetApplicationPaused(bool paused) {
    if (app.paused == paused) return;
    app.paused = paused;
    // By id: a handler may create or destroy objects.
    std::vector<ObjectId> ids;
    ids.reserve(objects_.size());
    for (auto* o : objects_) ids.push_back(o->Id());
    // Objects that a handler creates are not in the copied ids, so this round does not reach them.
    for (ObjectId id : ids) {
        GameObject* o = Resolve(id);
        if (!o || o->destroyed_ || !o->ActiveInHierarchy()) continue;
        for (std::size_t k = 0; k < o->components_.size(); ++k) {
            Component* c = o->components_[k].get();
            if (c->enabled && c->created_) c->OnApplicationPause(paused);
        }
    }
}

void Engine::Frame(float unscaledDt) {
    inFrame_ = true;
    time.unscaledDeltaTime = unscaledDt;
    // With timeScale 0 scaled time stands still, while frames and unscaledTime go on.
    time.deltaTime = unscaledDt * time.timeScale;
    time.time += double(time.deltaTime);
    time.unscaledTime += double(unscaledDt);
    sequences.now = time.time;

    for (auto* s : systems_) s->Physics(time.deltaTime);
    PointerPhase();

    // Start before the first frame of each new component.
    if (!pendingStart_.empty()) {
        std::vector<PendingStart> batch;
        // Start may clone objects, which adds to pendingStart_; those wait for the next frame, and
        // the loop is not disturbed.
        batch.swap(pendingStart_);
        for (auto& p : batch) {
            GameObject* o = Resolve(p.obj);
            if (!o || o->destroyed_ || p.c->started_ || !p.c->enabled || !o->ActiveInHierarchy())
                continue;
            p.c->started_ = true;
            p.c->Start();
        }
        if (pendingStart_.empty()) {
            batch.clear();
            pendingStart_.swap(batch);  // keep the capacity
        }
    }

    RunList(update_, false);

    RunInvokes();
    sequences.Run(time.time);
    for (auto* s : systems_) s->Tweens(time.deltaTime);

    RunList(late_, true);

    DestroyMarked();
    inFrame_ = false;
    // Runs after inFrame_ is cleared and the queued objects are gone. The request is reset before
    // the load so that it is carried out once.
    if (pendingScene_ >= 0) {
        int idx = pendingScene_;
        pendingScene_ = -1;
        LoadSceneNow(idx);
    }
    for (auto* s : systems_) s->EndFrame();
    // Last, so the systems' EndFrame can still read this frame's input.
    input.EndFrame();
    ++time.frameCount;
}

}  // namespace tira
