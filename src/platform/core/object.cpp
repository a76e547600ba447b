/*
 * Keeps a tree of objects whose world poses and active flags are cached, and tells components when
 * their object goes in or out of play. A transform write ends in Touch, which raises the version
 * sums and drops cached poses down the subtree; the next read rebuilds a pose through the parents.
 * Activity is pushed instead of pulled: ComputeActive trusts the parent's cached flag, and
 * PropagateActive carries a change downward, calling handlers on the way. SetParent disturbs both
 * caches, so its steps depend on their order.
 */
#include "core/object.h"

#include <algorithm>

#include "core/engine.h"

namespace tira {

EnabledFlag& EnabledFlag::operator=(bool on) {
    if (on == on_) return *this;
    // Stored before the call, so the handler already reads the new value.
    on_ = on;
    owner_->OnEnabledChanged();
    return *this;
}

Component::Component(const Component& o)
    : owner_(o.owner_),
      created_(o.created_),
      started_(o.started_),
      wantsUpdate_(o.wantsUpdate_),
      wantsLateUpdate_(o.wantsLateUpdate_),
      updates_(o.updates_),
      lateUpdates_(o.lateUpdates_),
      listedUpdate_(o.listedUpdate_),
      listedLate_(o.listedLate_),
      index_(o.index_) {
    // The flag object itself is built by its default initializer and so points at the copy, not at
    // the source. Writing on_ directly carries the state over without calling OnEnabledChanged on
    // a half-built component.
    enabled.on_ = o.enabled.on_;
}

// A freshly built component has a null owner_ until Attach sets it, so its constructor must not
// use anything that goes through here.
Engine& Component::engine() const {
    return owner_->engine();
}

bool Component::IsActiveAndEnabled() const {
    return enabled && owner_->ActiveInHierarchy();
}

void Component::StartSequence(TimedSequence seq) {
    engine().sequences.Start(std::move(seq), this, owner_->Id());
}

void Component::StopAllSequences() {
    engine().sequences.StopAll(this);
}

void Component::Invoke(std::string_view name, float delay) {
    engine().Invoke(this, name, delay);
}

void Component::CancelInvoke() {
    engine().CancelInvoke(this);
}

Tag& Tag::operator=(std::string_view t) {
    if (value_ == t) return *this;
    value_.assign(t);
    owner_->engine_->Changed();
    return *this;
}

GameObject::GameObject(Engine* e, std::string n, bool isTemplate)
    : name(std::move(n)), engine_(e), template_(isTemplate) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    Component* raw = c.get();
    raw->index_ = uint32_t(components_.size());
    components_.push_back(std::move(c));
    engine_->List(*raw);
    if (ActiveInHierarchy()) {
        // Set before OnCreate, so that a handler which switches the object off and on again does
        // not get a second OnCreate through PropagateActive. On an inactive object this whole step
        // is left to the first activation.
        raw->created_ = true;
        raw->OnCreate();
        raw->OnEnable();
        engine_->pendingStart_.push_back({id_, raw});
    }
}

// Keeps chain_ equal to the sum of version_ from the root down to here. With a parent at version 2
// and a child at 3, the child's chain_ is 5; a write to the parent makes them 3 and 6, while the
// child's own version_ stays 3.
void GameObject::Touch() {
    ++version_;
    ++chain_;
    world_.have = 0;
    for (GameObject* c : children_) c->Moved(1);
}

void GameObject::Moved(uint32_t add) {
    chain_ += add;
    world_.have = 0;
    for (GameObject* c : children_) c->Moved(add);
}

void GameObject::Rechain() {
    // Reads the parent's sum, so the parent must be right first; recursing after this line keeps
    // that true all the way down.
    chain_ = (parent_ ? parent_->chain_ : 0) + version_;
    world_.have = 0;
    for (GameObject* c : children_) c->Rechain();
}

uint32_t GameObject::TransformVersion() const {
    return chain_;
}

void GameObject::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
}
void GameObject::SetLocalRotation(float deg) {
    localRotation_ = deg;
    Touch();
}
void GameObject::SetLocalScale(Vector3 s) {
    localScale_ = s;
    Touch();
}

const GameObject::World& GameObject::Pose() const {
    if (world_.have & kPose) return world_;
    // The rotation summed upward from here, as one sum, not from the parent's wrapped one.
    float r = localRotation_;
    for (const GameObject* o = parent_; o; o = o->parent_) r += o->localRotation_;
    world_.rotation = mathf::Repeat360(r);
    world_.scale = parent_ ? Vector3::Scale(parent_->Pose().scale, localScale_) : localScale_;
    // TransformPoint asks for the parent's trig and thus its pose, so one read fills the caches of
    // the whole chain above, and siblings read later reuse them.
    world_.position = parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
    world_.have |= kPose;
    return world_;
}

const GameObject::World& GameObject::Trig() const {
    if (world_.have & kTrig) return world_;
    const float r = Pose().rotation * kDeg2Rad;
    world_.cs = std::cos(r);
    world_.sn = std::sin(r);
    world_.have |= kTrig;
    return world_;
}

const GameObject::World& GameObject::InverseTrig() const {
    if (world_.have & kInverseTrig) return world_;
    const float r = -Pose().rotation * kDeg2Rad;
    world_.ics = std::cos(r);
    world_.isn = std::sin(r);
    world_.have |= kInverseTrig;
    return world_;
}

Vector3 GameObject::Position() const {
    return parent_ ? Pose().position : localPosition_;
}

float GameObject::Rotation() const {
    // Even without a parent this takes the Repeat360 value from Pose, so it can differ from
    // LocalRotation, unlike Position and LossyScale, which return a root's local values directly.
    return Pose().rotation;
}

Vector3 GameObject::LossyScale() const {
    return parent_ ? Pose().scale : localScale_;
}

// Scales, then rotates about z, then translates. With scale 2, rotation 90 and position (1, 0),
// the point (1, 0) becomes (2, 0), then (0, 2), then (1, 2).
Vector3 GameObject::TransformPoint(Vector3 p) const {
    const World& w = Trig();
    const Vector3 s = w.scale;
    const float c = w.cs, sn = w.sn;
    float x = p.x * s.x, y = p.y * s.y;
    const Vector3 o = w.position;
    return {o.x + c * x - sn * y, o.y + sn * x + c * y, o.z + p.z * s.z};
}

// Undoes TransformPoint in reverse order: (1, 2) in the same example gives (0, 2), then (2, 0),
// then (1, 0). An axis scaled to zero cannot be undone and yields 0 instead of a division by zero.
Vector3 GameObject::InverseTransformPoint(Vector3 w) const {
    const World& t = InverseTrig();
    const Vector3 s = t.scale;
    const float c = t.ics, sn = t.isn;
    Vector3 d = w - t.position;
    float x = c * d.x - sn * d.y, y = sn * d.x + c * d.y;
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(x, s.x), div(y, s.y), div(d.z, s.z)};
}

void GameObject::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void GameObject::SetRotation(float deg) {
    SetLocalRotation(parent_ ? deg - parent_->Rotation() : deg);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    for (GameObject* a = parent; a; a = a->parent_)
        if (a == this) return;  // would make a cycle
    const uint32_t oldChain = chain_;
    bool wasActive = ActiveInHierarchy();
    // World values must be read before parent_ changes, since they are derived through it.
    Vector3 wp = Position(), ws = LossyScale();
    float wr = Rotation();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::find(sib.begin(), sib.end(), this));
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    Rechain();
    if (worldPositionStays) {
        if (parent_) {
            Vector3 ps = parent_->LossyScale();
            auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
            // The local fields are written directly and the single Touch below covers all three. A
            // world scale of 6 under a parent scaled by 2 becomes a local 3.
            localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
            localRotation_ = wr - parent_->Rotation();
            localPosition_ = parent_->InverseTransformPoint(wp);
        } else {
            localScale_ = ws;
            localRotation_ = wr;
            localPosition_ = wp;
        }
    }
    Touch();
    // The new chain's sum may equal the old one by chance; the move must still show.
    if (chain_ == oldChain) Touch();
    bool nowActive = ComputeActive();
    if (wasActive != nowActive) PropagateActive(nowActive);
}

GameObject* GameObject::FindChild(std::string_view childName) const {
    for (auto* c : children_)
        if (c->name == childName) return c;
    return nullptr;
}

bool GameObject::ComputeActive() const {
    return !template_ && !destroyed_ && active_ && (!parent_ || parent_->activeInHierarchy_);
}

void GameObject::SetActive(bool active) {
    if (active == active_) return;
    bool was = ActiveInHierarchy();
    active_ = active;
    bool now = ComputeActive();
    // Below an inactive parent both values are false: only active_ changes, and handlers wait
    // until the parent is activated.
    if (was != now) PropagateActive(now);
}

void GameObject::PropagateActive(bool nowActive) {
    if (template_) return;
    // Written before any handler or child runs, because ComputeActive in a child reads this flag.
    activeInHierarchy_ = nowActive;
    engine_->Changed();
    // Handlers may add components or children; index loops stay valid.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (nowActive) {
            if (!c->created_) {
                c->created_ = true;
                c->OnCreate();
            }
            c->OnEnable();
            // started_ is still false until the first Start, so a later activation before then
            // queues the component again.
            if (!c->started_) engine_->pendingStart_.push_back({id_, c});
            engine_->List(*c);
        } else if (c->created_) {
            c->OnDisable();
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        GameObject* ch = children_[i];
        // A child switched off by itself was inactive already and stays so, and its subtree with
        // it.
        if (ch->active_) ch->PropagateActive(nowActive);
    }
}

}  // namespace tira
