// Box2D's contact callbacks only record; the frame delivers the events afterwards, in
// collider order, so nothing changes inside a callback and a run is repeatable.
#include "physics/world.h"

#include <algorithm>
#include <utility>

#include "core/log.h"

namespace tira {

ColliderRec* PhysicsSystem::Impl::RecOf(b2Fixture* f) {
    // Box2D keeps user data as an integer, which holds the record's address; 0 gives null, and the
    // callbacks skip such fixtures.
    return reinterpret_cast<ColliderRec*>(f->GetUserData().pointer);
}

// The pair's counter lives with the lower-serial collider that has many pieces.
ColliderRec* PhysicsSystem::Impl::Owner(ColliderRec* a, ColliderRec* b, ColliderRec*& other) {
    // The choice does not depend on argument order, so BeginContact and EndContact find the same
    // counter. If both are multi with serials 4 and 7, 4 owns it either way.
    if (a->multi && (!b->multi || a->serial < b->serial)) {
        other = b;
        return a;
    }
    other = a;
    return b;
}

// True only for the first touching piece of a pair. A three-piece polygon landing on a circle
// counts 1, 2, 3 and reports once.
bool PhysicsSystem::Impl::PairBegins(ColliderRec* a, ColliderRec* b) {
    if (!a->multi && !b->multi) return true;
    ColliderRec* other;
    ColliderRec* owner = Owner(a, b, other);
    for (auto& p : owner->touching)
        if (p.other == other) return ++p.count == 1;
    owner->touching.push_back({other, 1});
    return true;
}

void PhysicsSystem::Impl::BeginContact(b2Contact* contact) {
    ColliderRec* a = RecOf(contact->GetFixtureA());
    ColliderRec* b = RecOf(contact->GetFixtureB());
    if (!a || !b || !PairBegins(a, b)) return;
    PendingEvent e;
    e.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    // Velocities are copied now because the solver changes them later in the same step.
    e.va = contact->GetFixtureA()->GetBody()->GetLinearVelocity();
    e.vb = contact->GetFixtureB()->GetBody()->GetLinearVelocity();
    const b2Manifold* m = contact->GetManifold();
    if (!e.trigger && m->pointCount > 0) {
        b2WorldManifold wm;
        wm.normal.SetZero();
        contact->GetWorldManifold(&wm);
        e.point = wm.points[0];
        e.normal = wm.normal;
        e.pointCount = m->pointCount;
    }
    e.a = a;
    e.b = b;
    // Puts the lower serial first, whatever fixture order Box2D chose. The normal is negated with
    // the swap, so it still points from e.a to e.b.
    if (a->serial > b->serial) {
        std::swap(e.a, e.b);
        std::swap(e.va, e.vb);
        e.normal = -e.normal;
    }
    events.push_back(e);
}

void PhysicsSystem::Impl::EndContact(b2Contact* contact) {
    ColliderRec* a = RecOf(contact->GetFixtureA());
    ColliderRec* b = RecOf(contact->GetFixtureB());
    // Pairs of single-piece colliders never had a counter.
    if (!a || !b || (!a->multi && !b->multi)) return;
    ColliderRec* other;
    ColliderRec* owner = Owner(a, b, other);
    for (std::size_t i = 0; i < owner->touching.size(); ++i) {
        if (owner->touching[i].other != other) continue;
        // At zero the entry goes, so the next touch reports again; the last entry fills the gap,
        // as order does not matter here.
        if (--owner->touching[i].count <= 0) {
            owner->touching[i] = owner->touching.back();
            owner->touching.pop_back();
        }
        return;
    }
}

// Earlier handlers may have destroyed, disabled or deactivated a side, or switched isTrigger,
// since the event was recorded; such an event is dropped.
bool PhysicsSystem::Impl::StillMeets(const PendingEvent& e) const {
    if (!e.a || !e.b) return false;
    const Collider& a = *e.a->c;
    const Collider& b = *e.b->c;
    return a.enabled && b.enabled && (a.isTrigger || b.isTrigger) == e.trigger &&
           a.gameObject().ActiveInHierarchy() && b.gameObject().ActiveInHierarchy();
}

void PhysicsSystem::Impl::Deliver(std::size_t i, bool sideA) {
    // A copy, since a handler can make ForgetEvents clear the stored event during the loop.
    const PendingEvent e = events[i];
    Collider* self = sideA ? e.a->c : e.b->c;
    Collider* other = sideA ? e.b->c : e.a->c;
    GameObject& o = self->gameObject();
    if (!o.ActiveInHierarchy()) return;
    Contact ct;
    ct.collider = self;
    ct.otherCollider = other;
    ct.other = &other->gameObject();
    // With va = (3, 0) and vb = (0, 0), side A sees (-3, 0) and side B sees (3, 0).
    ct.relativeVelocity = sideA ? FromB2(e.vb - e.va) : FromB2(e.va - e.vb);
    ct.point = FromB2(e.point);
    ct.normal = sideA ? -FromB2(e.normal) : FromB2(e.normal);
    ct.pointCount = e.pointCount;
    // Indexed, with the size read each time, because a handler may add components to this object.
    for (std::size_t k = 0; k < o.Components().size(); ++k) {
        Component* c = o.Components()[k].get();
        if (!c->IsActiveAndEnabled()) continue;
        if (e.trigger)
            c->OnTriggerEnter(*other);
        else
            c->OnContactStart(ct);
        if (Gone(i) || !o.ActiveInHierarchy()) return;
    }
}

void PhysicsSystem::Impl::Dispatch() {
    if (events.empty()) return;
    auto key = [](const ColliderRec* r) { return r ? r->serial : 0; };
    // Serial pairs (2, 5), (1, 9), (2, 3) are delivered as (1, 9), (2, 3), (2, 5).
    std::sort(events.begin(), events.end(), [&](const PendingEvent& x, const PendingEvent& y) {
        return key(x.a) != key(y.a) ? key(x.a) < key(y.a) : key(x.b) < key(y.b);
    });
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (!StillMeets(events[i])) continue;
        Deliver(i, true);
        if (!Gone(i)) Deliver(i, false);
    }
    events.clear();
}

// Clears both sides, so no pending event keeps a pointer to a record that is going away.
void PhysicsSystem::Impl::ForgetEvents(const ColliderRec* r) {
    for (auto& e : events)
        if (e.a == r || e.b == r) e.a = e.b = nullptr;
}

}  // namespace tira
