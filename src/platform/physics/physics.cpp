/*
 * Connects the physics components to the Box2D world and drives its steps. A component registers
 * at its first OnEnable and gets a record, reached through link_; later enables only unpark that
 * record. Physics turns frame time into fixed steps, each of which syncs the fields into the
 * world, steps it, reads the results back and then delivers the recorded events. Point queries
 * sync first too, so they see the current scene. Either side may go first: a dying component
 * unregisters itself, and a dying system resets all links.
 */
#include "physics/world.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"

namespace tira {

// ---- components ----

BodyType RigidBody::EffectiveType() const {
    // Static wins over isKinematic; a Dynamic body with isKinematic set counts as Kinematic.
    if (bodyType == BodyType::Static) return BodyType::Static;
    return isKinematic ? BodyType::Kinematic : bodyType;
}

void RigidBody::AddImpulse(Vector2 impulse) {
    if (EffectiveType() != BodyType::Dynamic) return;
    if (!Finite(impulse)) {
        log::Warn("RigidBody on \"%s\": impulse must be finite; ignored",
                  gameObject().name.c_str());
        return;
    }
    // An unusable mass falls back to the one in the record, or to 1 before there is a record. An
    // impulse of (4, 0) on mass 2 adds (2, 0) to the velocity.
    float m = mass > 0 && Finite(mass) ? mass : (link_.rec ? link_.rec->mass : 1.0f);
    velocity += impulse / m;
}

void RigidBody::Sleep() {
    velocity = {};
    angularVelocity = 0;
    // Sleep and WakeUp only leave a request, and each cancels the other; IsSleeping answers from a
    // pending request before it asks Box2D.
    sleepRequested_ = true;
    wakeRequested_ = false;
}

void RigidBody::WakeUp() {
    sleepRequested_ = false;
    wakeRequested_ = true;
}

bool RigidBody::IsSleeping() const {
    if (sleepRequested_) return true;
    if (wakeRequested_) return false;
    return link_.rec && link_.rec->body && !link_.rec->body->IsAwake();
}

void RigidBody::OnEnable() {
    // The link outlives OnDisable, so an object coming back keeps its record.
    if (link_.system) return link_.system->Unpark(this);
    if (auto* s = engine().GetSystem<PhysicsSystem>()) s->Register(this);
}

void RigidBody::OnDisable() {
    velocity = {};
    angularVelocity = 0;
}

RigidBody::~RigidBody() {
    if (link_.system) link_.system->Unregister(this);
}

RigidBody* Collider::attachedRigidbody() const {
    return gameObject().GetComponentInParent<RigidBody>();
}

bool Collider::IsSimulated() const {
    return link_.rec && !link_.rec->fixtures.empty();
}

void Collider::OnEnable() {
    if (link_.system) return link_.system->Unpark(this);
    if (auto* s = engine().GetSystem<PhysicsSystem>()) s->Register(this);
}

void Collider::OnEnabledChanged() {
    if (enabled && link_.system) link_.system->Unpark(this);
}

Collider::~Collider() {
    if (link_.system) link_.system->Unregister(this);
}

// ---- the system ----

PhysicsSystem::PhysicsSystem(Engine& engine)
    : engine_(engine), impl_(std::make_unique<Impl>(*this)) {
    engine_.AddSystem(this);
}

PhysicsSystem::~PhysicsSystem() {
    // Components may outlive the system; without a link their destructors do not call into it.
    for (auto& p : impl_->bodies) p->rb->link_.Reset();
    for (auto& p : impl_->colliders) p->c->link_.Reset();
    impl_->world->SetContactListener(nullptr);
    // The address is compared first, so an engine that is no longer current is not called.
    if (Engine::HasCurrent() && &Engine::Current() == &engine_) engine_.RemoveSystem(this);
}

void PhysicsSystem::Register(RigidBody* rb) {
    auto r = std::make_unique<BodyRec>();
    r->rb = rb;
    r->obj = &rb->gameObject();
    // Read before the push, so it is the record's slot in both `bodies` and `bodyParked`; Unpark
    // depends on the two staying parallel.
    r->index = impl_->bodies.size();
    rb->link_.system = this;
    rb->link_.rec = r.get();
    impl_->bodies.push_back(std::move(r));
    impl_->bodyParked.push_back(Impl::kLooked);
    impl_->anchorsDirty = true;  // it may adopt colliders below it
}

void PhysicsSystem::Register(Collider* c) {
    auto r = std::make_unique<ColliderRec>();
    r->c = c;
    r->serial = impl_->nextSerial++;
    r->index = impl_->colliders.size();
    c->link_.system = this;
    c->link_.rec = r.get();
    impl_->colliders.push_back(std::move(r));
    impl_->colliderParked.push_back(Impl::kLooked);
}

void PhysicsSystem::Unregister(RigidBody* rb) {
    BodyRec* r = rb->link_.rec;
    rb->link_.Reset();
    if (!r) return;
    impl_->DestroyBodyRec(*r);
    impl_->anchorsDirty = true;
    impl_->RemoveBody(*r);
}

void PhysicsSystem::Unregister(Collider* c) {
    ColliderRec* r = c->link_.rec;
    c->link_.Reset();
    if (!r) return;
    impl_->Detach(*r);
    // A handler may destroy a collider while events that name it are still waiting in Dispatch.
    impl_->ForgetEvents(r);
    impl_->RemoveCollider(*r);
}

void PhysicsSystem::Unpark(RigidBody* rb) {
    if (BodyRec* r = rb->link_.rec) impl_->bodyParked[r->index] = Impl::kLooked;
}

void PhysicsSystem::Unpark(Collider* c) {
    if (ColliderRec* r = c->link_.rec) impl_->colliderParked[r->index] = Impl::kLooked;
}

void PhysicsSystem::SetGravity(Vector2 g) {
    if (!Finite(g)) {
        log::Warn("gravity must be finite; keeping (%g, %g)", double(impl_->gravity.x),
                  double(impl_->gravity.y));
        return;
    }
    impl_->gravity = g;
    impl_->gravitySet = true;
    impl_->world->SetGravity(ToB2(g));
}

Vector2 PhysicsSystem::Gravity() const {
    return impl_->gravity;
}

void PhysicsSystem::Sync() {
    impl_->Sync();
}

void PhysicsSystem::StepBare(float dt) {
    // Without the listener this step records no events.
    impl_->world->SetContactListener(nullptr);
    impl_->world->Step(dt, kVelocityIterations, kPositionIterations);
    impl_->world->SetContactListener(impl_.get());
}

void PhysicsSystem::Physics(float scaledDt) {
    // Written as a negated test so that NaN is refused along with zero and negative time.
    if (!(scaledDt > 0) || !Finite(scaledDt)) return;
    float step = engine_.time.fixedDeltaTime;
    if (!(step > 0) || !Finite(step)) {
        if (!impl_->warnedStep)
            log::Warn("physics step %g is not a positive time; using 1/50 s", double(step));
        impl_->warnedStep = true;
        step = 1.0f / 50.0f;
    }
    accumulator_ += double(scaledDt);
    int n = 0;
    // With a step of 0.02 s, a 0.05 s frame runs two steps and carries 0.01 s over. A 1/3 s frame
    // stops at five, and the remaining 0.2333 s is cut to about 0.0133 s. The 1e-9 lets a sum that
    // rounding left just short still count as a full step.
    while (accumulator_ + 1e-9 >= double(step) && n < kMaxStepsPerFrame) {
        accumulator_ -= double(step);
        ++n;
        impl_->Sync();
        impl_->world->Step(step, kVelocityIterations, kPositionIterations);
        ++steps_;
        impl_->ReadBack();
        // Handlers run after ReadBack, outside the Box2D step, and what they change reaches the
        // world in the next Sync.
        impl_->Dispatch();
    }
    // A slow frame drops what it could not step rather than owing it to the next ones.
    if (accumulator_ >= double(step)) accumulator_ = std::fmod(accumulator_, double(step));
}

Collider* PhysicsSystem::OverlapPoint(Vector2 world) {
    if (!Finite(world)) return nullptr;
    impl_->Sync();
    struct Query : b2QueryCallback {
        b2Vec2 p;
        ColliderRec* best = nullptr;
        float bestZ = 0;
        bool ReportFixture(b2Fixture* f) override {
            auto* r = Impl::RecOf(f);
            // The box query finds candidates by bounding box only; TestPoint checks the real
            // shape. Returning true keeps the search going, as a later fixture may be nearer.
            if (!r || !f->TestPoint(p)) return true;
            float z = r->c->gameObject().Position().z;
            if (!best || z < bestZ || (z == bestZ && r->serial > best->serial)) {
                best = r;
                bestZ = z;
            }
            return true;
        }
    } q;
    q.p = ToB2(world);
    b2AABB box;
    box.lowerBound = q.p - b2Vec2(1e-3f, 1e-3f);
    box.upperBound = q.p + b2Vec2(1e-3f, 1e-3f);
    impl_->world->QueryAABB(&q, box);
    return q.best ? q.best->c : nullptr;
}

bool PhysicsSystem::PointerPress(Vector2 screen, GameObject*& target) {
    auto toWorld = [&](Vector2 p) { return screenToWorld ? screenToWorld(p) : p; };
    Collider* c = OverlapPoint(toWorld(screen));
    // Rings of growing radius around the press, eight directions each: the nearest wins.
    const float slop = pointerSlop * float(engine_.screen.height);
    for (int ring = 1; !c && ring <= 3 && slop > 0; ++ring) {
        float r = slop * float(ring) / 3.0f;
        for (int k = 0; k < 8 && !c; ++k) {
            float a = float(k) * kPi / 4.0f;
            c = OverlapPoint(toWorld(screen + Vector2{std::cos(a), std::sin(a)} * r));
        }
    }
    if (!c) return false;
    target = &c->gameObject();
    return true;
}

void PhysicsSystem::ObjectDestroyed(GameObject& obj) {
    for (auto& comp : obj.Components()) {
        if (auto* c = dynamic_cast<Collider*>(comp.get())) {
            // Unregistering resets the link, so the component's destructor does not do it a second
            // time.
            if (c->link_.system == this) Unregister(c);
        } else if (auto* rb = dynamic_cast<RigidBody*>(comp.get())) {
            if (rb->link_.system == this) Unregister(rb);
        }
    }
}

void PhysicsSystem::SceneLoaded() {
    // After a scene with its own gravity, a scene that sets none gets the default back, because
    // EndFrame has cleared the flag by then.
    if (!impl_->gravitySet) impl_->gravity = kDefaultGravity;
    impl_->gravitySet = false;
    impl_->Reset();
    // Left-over time from the previous scene must not step the new one.
    accumulator_ = 0;
}

void PhysicsSystem::EndFrame() {
    // A gravity set during play belongs to that scene; one set by a scene's builder survives
    // into SceneLoaded, which runs before this.
    impl_->gravitySet = false;
}

}  // namespace tira
