// The world follows the scene: bodies made, moved and tuned from their components before a
// step, and their objects moved after it.
#include "physics/world.h"

#include <algorithm>

#include "core/log.h"

namespace tira {

namespace {

// Static bodies never sleep or wake, so they are passed over. Returning true tells Box2D to carry
// on with the query.
bool WakeOverlap(b2Fixture* f) {
    if (f->GetBody()->GetType() != b2_staticBody) f->GetBody()->SetAwake(true);
    return true;
}

// QueryAABB goes by the broad phase's enlarged boxes, so a body that is merely close may be woken
// as well.
struct WakeQuery : b2QueryCallback {
    bool ReportFixture(b2Fixture* f) override { return WakeOverlap(f); }
};

}  // namespace

PhysicsSystem::Impl::Impl(PhysicsSystem& s) : sys(s) {
    events.reserve(256);
    pieces.reserve(16);
    geom.reserve(16);
    NewWorld();
}

// Serves the constructor and Reset alike, so what a fresh world needs is kept in Impl and not in
// the world itself.
void PhysicsSystem::Impl::NewWorld() {
    world = std::make_unique<b2World>(ToB2(gravity));
    world->SetContactListener(this);
    world->SetAllowSleeping(sleepAllowed);
}

// Unusable values are replaced by defaults without a warning, as there is no earlier good value to
// return to. SyncFields, which has one, warns and restores it.
void PhysicsSystem::Impl::CreateBody(BodyRec& r) {
    RigidBody& rb = *r.rb;
    GameObject& o = *r.obj;
    b2BodyDef def;
    r.type = def.type = ToB2(rb.EffectiveType());
    Vector3 p = o.Position();
    def.position.Set(p.x, p.y);
    def.angle = o.Rotation() * kDeg2Rad;
    if (!Finite(rb.velocity)) rb.velocity = {};
    if (!Finite(rb.angularVelocity)) rb.angularVelocity = 0;
    if (!(rb.mass > 0) || !Finite(rb.mass)) rb.mass = 1;
    if (!Finite(rb.gravityScale)) rb.gravityScale = 1;
    // Box2D clears the velocity of a body put to sleep; doing the same here keeps component and
    // body in agreement from the start.
    if (rb.sleepRequested_) rb.velocity = {}, rb.angularVelocity = 0;
    def.linearVelocity = ToB2(rb.velocity);
    def.angularVelocity = rb.angularVelocity * kDeg2Rad;
    def.gravityScale = rb.gravityScale;
    def.fixedRotation = rb.freezeRotation;
    // With zero as the first argument, std::max also turns NaN into 0. The component keeps its own
    // value: an authored -1 gives 0 here, and the next SyncFields sees the difference, warns and
    // writes 0 back.
    def.linearDamping = std::max(0.0f, rb.linearDamping);
    def.angularDamping = std::max(0.0f, rb.angularDamping);
    def.awake = !rb.sleepRequested_;
    def.enabled = true;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
    r.body = world->CreateBody(&def);
    rb.sleepRequested_ = rb.wakeRequested_ = false;
    // These copies record what Box2D now holds; SyncFields finds later edits by comparing against
    // them.
    r.vel = rb.velocity;
    r.angVel = rb.angularVelocity;
    r.mass = rb.mass;
    r.gravityScale = rb.gravityScale;
    r.linearDamping = def.linearDamping;
    r.angularDamping = def.angularDamping;
    r.fixedRot = rb.freezeRotation;
    r.writtenPos = def.position;
    r.writtenAngle = def.angle;
    r.version = o.TransformVersion();
    // Makes colliders that remember an older epoch check their outline against this body again.
    ++r.epoch;
    r.massDirty = true;
}

void PhysicsSystem::Impl::CreateStaticBody(BodyRec& r) {
    b2BodyDef def;
    def.type = b2_staticBody;
    Vector3 p = r.obj->Position();
    def.position.Set(p.x, p.y);
    def.angle = r.obj->Rotation() * kDeg2Rad;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
    r.body = world->CreateBody(&def);
    r.type = b2_staticBody;
    r.version = r.obj->TransformVersion();
    r.writtenPos = def.position;
    r.writtenAngle = def.angle;
}

// A transform write from outside moves the body there.
void PhysicsSystem::Impl::FollowTransform(BodyRec& r) {
    uint32_t v = r.obj->TransformVersion();
    // ReadBack stores the version after its own writes, so a difference here means that something
    // other than physics wrote the transform.
    if (v == r.version) return;
    r.version = v;
    // Counted even if position and angle turn out equal, because a scale change alone also has to
    // reach the colliders.
    ++r.epoch;
    Vector3 p = r.obj->Position();
    b2Vec2 pos(p.x, p.y);
    float angle = r.obj->Rotation() * kDeg2Rad;
    // Equal up to the degree round trip: leave Box2D's own angle alone.
    if (std::fabs(mathf::DeltaAngle(angle * kRad2Deg, r.writtenAngle * kRad2Deg)) < 1e-4f)
        angle = r.body->GetAngle();
    // SetTransform does not wake anything by itself. A static body has no sleep to leave, so the
    // bodies around it are woken instead.
    if (pos != r.body->GetPosition() || angle != r.body->GetAngle()) {
        r.body->SetTransform(pos, angle);
        if (r.type == b2_staticBody)
            r.wakeOverlaps = true;
        else
            r.wake = true;
    }
    r.writtenPos = pos;
    r.writtenAngle = angle;
}

void PhysicsSystem::Impl::Warn(const RigidBody& rb, const char* what, float got, float kept) {
    log::Warn("RigidBody on \"%s\": %s (got %g); keeping %g", rb.gameObject().name.c_str(), what,
              double(got), double(kept));
}

// Pushes just the fields that differ from the record, since several of these setters wake the body
// or redo its mass. A refused value is overwritten with the last good one, so it warns once and
// not at each step.
void PhysicsSystem::Impl::SyncFields(BodyRec& r) {
    RigidBody& rb = *r.rb;
    b2Body* b = r.body;
    b2BodyType t = ToB2(rb.EffectiveType());
    if (t != r.type) {
        b->SetType(t);
        r.type = t;
        r.massDirty = true;
        // Box2D stops a body that becomes static; record and component follow, or the velocity
        // tests below would see a difference.
        if (t == b2_staticBody) r.vel = {}, r.angVel = 0, rb.velocity = {}, rb.angularVelocity = 0;
    }
    if (rb.freezeRotation != r.fixedRot) {
        b->SetFixedRotation(rb.freezeRotation);
        r.fixedRot = rb.freezeRotation;
        r.massDirty = true;
    }
    if (rb.mass != r.mass) {
        // The new mass is only noted here. ApplyMass needs the final fixtures, and those are not
        // settled until the colliders have been synced.
        if (rb.mass > 0 && Finite(rb.mass)) {
            r.mass = rb.mass;
            r.massDirty = true;
        } else {
            Warn(rb, "mass must be positive", rb.mass, r.mass);
            rb.mass = r.mass;
        }
    }
    if (rb.gravityScale != r.gravityScale) {
        if (Finite(rb.gravityScale)) {
            b->SetGravityScale(rb.gravityScale);
            r.gravityScale = rb.gravityScale;
            // SetGravityScale leaves a sleeping body asleep, and it would hang in the air under
            // its new gravity.
            if (rb.gravityScale != 0) b->SetAwake(true);
        } else {
            Warn(rb, "gravity scale must be finite", rb.gravityScale, r.gravityScale);
            rb.gravityScale = r.gravityScale;
        }
    }
    // The two dampings are accepted or refused together: linear 0.5 with angular -1 puts both back
    // to their former values.
    if (rb.linearDamping != r.linearDamping || rb.angularDamping != r.angularDamping) {
        if (rb.linearDamping >= 0 && rb.angularDamping >= 0 && Finite(rb.linearDamping) &&
            Finite(rb.angularDamping)) {
            b->SetLinearDamping(rb.linearDamping);
            b->SetAngularDamping(rb.angularDamping);
            r.linearDamping = rb.linearDamping;
            r.angularDamping = rb.angularDamping;
        } else {
            Warn(rb, "damping must be zero or more", rb.linearDamping, r.linearDamping);
            rb.linearDamping = r.linearDamping;
            rb.angularDamping = r.angularDamping;
        }
    }
    // Sleep is handled before wake, so when both were requested the body ends up awake.
    if (rb.sleepRequested_) {
        rb.sleepRequested_ = false;
        b->SetAwake(false);
        // With the record at zero, a nonzero velocity still in the component counts as a new write
        // below, and setting it wakes the body again.
        r.vel = {};
        r.angVel = 0;
    }
    if (rb.wakeRequested_) {
        rb.wakeRequested_ = false;
        b->SetAwake(true);
    }
    if (rb.velocity != r.vel) {
        if (Finite(rb.velocity)) {
            b->SetLinearVelocity(ToB2(rb.velocity));
            r.vel = rb.velocity;
        } else {
            log::Warn("RigidBody on \"%s\": velocity must be finite; keeping (%g, %g)",
                      rb.gameObject().name.c_str(), double(r.vel.x), double(r.vel.y));
            rb.velocity = r.vel;
        }
    }
    if (rb.angularVelocity != r.angVel) {
        if (Finite(rb.angularVelocity)) {
            // Components use degrees per second and Box2D radians; the record keeps degrees, so
            // the comparison above stays exact.
            b->SetAngularVelocity(rb.angularVelocity * kDeg2Rad);
            r.angVel = rb.angularVelocity;
        } else {
            Warn(rb, "angular velocity must be finite", rb.angularVelocity, r.angVel);
            rb.angularVelocity = r.angVel;
        }
    }
}

void PhysicsSystem::Impl::ApplyMass(BodyRec& r) {
    r.massDirty = false;
    if (r.type != b2_dynamicBody) return;
    // Gives the mass, centre and inertia that follow from the fixtures at density 1; the rest
    // keeps the centre and scales to the wanted mass.
    r.body->ResetMassData();
    b2MassData md;
    r.body->GetMassData(&md);
    if (md.mass > 0) {
        // Inertia grows in step with mass. A solid 2 by 1 box weighs 2 at density 1, so a wanted
        // mass of 6 multiplies its inertia by 3.
        md.I *= r.mass / md.mass;
    } else {
        // Nothing here has weight, as with triggers alone: the body still gets its mass, but zero
        // inertia means that torque does not turn it.
        md.center.SetZero();
        md.I = 0;
    }
    md.mass = r.mass;
    r.body->SetMassData(&md);
}

// Lets the colliders go without Detach, which would erase from the list being walked. They find a
// new anchor at their next sync. The record itself remains for the caller.
void PhysicsSystem::Impl::DestroyBodyRec(BodyRec& r) {
    for (ColliderRec* c : r.colliders) {
        DestroyFixtures(*c);
        c->anchor = nullptr;
        c->built = false;
    }
    r.colliders.clear();
    if (r.body) world->DestroyBody(r.body);
    r.body = nullptr;
}

void PhysicsSystem::Impl::RemoveAt(std::vector<std::unique_ptr<BodyRec>>& list, BodyRec& r) {
    // Copied out first: unless `r` is the last entry, the next line frees it.
    std::size_t i = r.index;
    list[i] = std::move(list.back());
    list[i]->index = i;
    list.pop_back();
}

void PhysicsSystem::Impl::RemoveBody(BodyRec& r) {
    // Flags share their index with `bodies`, so they make the same swap, and before RemoveAt frees
    // the record that holds the index.
    bodyParked[r.index] = bodyParked.back();
    bodyParked.pop_back();
    RemoveAt(bodies, r);
}

void PhysicsSystem::Impl::RetireStatic(BodyRec& r) {
    const std::size_t i = r.index;
    spareStatics.push_back(std::move(statics[i]));
    // The entry was moved out above. If it was also the last, back() is now null and there is
    // nothing to put in its place.
    if (i + 1 != statics.size()) {
        statics[i] = std::move(statics.back());
        statics[i]->index = i;
    }
    statics.pop_back();
}

void PhysicsSystem::Impl::RemoveCollider(ColliderRec& r) {
    std::size_t i = r.index;
    colliders[i] = std::move(colliders.back());
    colliders[i]->index = i;
    colliders.pop_back();
    // The same swap as above, so each flag stays beside its collider.
    colliderParked[i] = colliderParked.back();
    colliderParked.pop_back();
}

// Runs once per body at the end of a sync, so any number of field and shape changes cost one mass
// update and one proxy refresh.
void PhysicsSystem::Impl::Finish(BodyRec& r) {
    if (r.massDirty && r.rb) ApplyMass(r);
    r.massDirty = false;
    if (r.proxiesDirty) {
        r.proxiesDirty = false;
        // Setting the body to where it already is makes Box2D recompute its fixtures' bounding
        // boxes. It has to precede the overlap query below, which reads them.
        r.body->SetTransform(r.body->GetPosition(), r.body->GetAngle());
    }
    if (r.wake) {
        r.wake = false;
        r.body->SetAwake(true);
    }
    if (r.wakeOverlaps) {
        r.wakeOverlaps = false;
        WakeQuery q;
        for (b2Fixture* f = r.body->GetFixtureList(); f; f = f->GetNext())
            for (int i = 0; i < f->GetShape()->GetChildCount(); ++i)
                world->QueryAABB(&q, f->GetAABB(i));
    }
}

// The order carries the data: bodies first, so that colliders find current epochs and something to
// attach to; then colliders, which raise the dirty flags; then Finish, which settles them.
void PhysicsSystem::Impl::Sync() {
    if (world->GetAllowSleeping() != sys.allowSleep) world->SetAllowSleeping(sys.allowSleep);
    // Pooled objects out of play and the spare shapes of the pieces are most of a scene:
    // each is looked at once when it stops taking part, and again when it may take part.
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        if (bodyParked[i]) continue;
        BodyRec& r = *bodies[i];
        if (!r.obj->ActiveInHierarchy()) {
            if (r.body && r.body->IsEnabled()) r.body->SetEnabled(false);
            // Not yet kOut, because its colliders detach in the pass below and mark the mass
            // dirty; the last pass finishes the body once more and then parks it.
            bodyParked[i] = kLeaving;
            continue;
        }
        if (!r.body) {
            // The new body takes its fields and pose straight from the scene, so there is nothing
            // left to sync for it.
            CreateBody(r);
            continue;
        }
        if (!r.body->IsEnabled()) r.body->SetEnabled(true);
        SyncFields(r);
        FollowTransform(r);
    }
    for (auto& p : statics) FollowTransform(*p);
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        if (colliderParked[i] != kLooked) continue;
        colliderParked[i] = SyncCollider(*colliders[i]);
    }
    // Cleared after the whole pass, so that each collider looked at has resolved its anchor again.
    // Parked ones hold no anchor and resolve it when they return.
    anchorsDirty = false;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        if (bodyParked[i] == kOut) continue;
        BodyRec& r = *bodies[i];
        if (r.body && (r.massDirty || r.proxiesDirty || r.wake || r.wakeOverlaps)) Finish(r);
        if (bodyParked[i] == kLeaving) bodyParked[i] = kOut;
    }
    // The mass flag is not asked about here, since a static body has no mass to apply.
    for (auto& p : statics)
        if (p->proxiesDirty || p->wake || p->wakeOverlaps) Finish(*p);
}

// Bodies write their objects' transforms and their components' velocities.
void PhysicsSystem::Impl::ReadBack() {
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        if (bodyParked[i]) continue;
        BodyRec& r = *bodies[i];
        b2Body* b = r.body;
        if (!b || !b->IsEnabled() || r.type == b2_staticBody) continue;
        RigidBody& rb = *r.rb;
        // Record and component get the same value, so the next SyncFields does not take the result
        // of the step for a user's edit.
        r.vel = rb.velocity = FromB2(b->GetLinearVelocity());
        r.angVel = rb.angularVelocity = b->GetAngularVelocity() * kRad2Deg;
        const b2Vec2& pos = b->GetPosition();
        float angle = b->GetAngle();
        // A body at rest writes nothing, which keeps its object's transform version still and
        // spares the next sync any work.
        if (pos == r.writtenPos && angle == r.writtenAngle) continue;
        GameObject& o = *r.obj;
        if (!o.Parent()) {
            // Without a parent, local and world coordinates are the same. Depth is kept, as Box2D
            // knows only x and y.
            o.SetLocalPosition({pos.x, pos.y, o.LocalPosition().z});
            // Left alone when unchanged, so that conversions between radians and degrees do not
            // make the rotation creep.
            if (angle != r.writtenAngle) o.SetLocalRotation(angle * kRad2Deg);
        } else {
            o.SetPosition({pos.x, pos.y, o.Position().z});
            if (angle != r.writtenAngle) o.SetRotation(angle * kRad2Deg);
        }
        r.writtenPos = pos;
        r.writtenAngle = angle;
        // Read after the writes above, or FollowTransform would take them for a move from outside.
        r.version = o.TransformVersion();
    }
}

// The world goes; every component keeps its fields and is built again at the next sync.
void PhysicsSystem::Impl::Reset() {
    // Fixtures and bodies are forgotten, not destroyed one by one, because they go with the world.
    // Colliders drop their anchors before `statics` frees the records they point to.
    for (auto& p : colliders) {
        p->anchor = nullptr;
        p->fixtures.clear();
        p->touching.clear();
        p->multi = false;
        p->built = false;
    }
    for (auto& p : bodies) {
        p->body = nullptr;
        p->colliders.clear();
    }
    statics.clear();
    events.clear();
    world.reset();
    NewWorld();
}

}  // namespace tira
