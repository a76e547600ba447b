// Colliders into Box2D fixtures: each collider's outline in its body's frame, split into
// pieces Box2D accepts, rebuilt only when the outline really changed.
#include "physics/world.h"

#include <algorithm>
#include <cstring>

#include "core/log.h"

namespace tira {

namespace {

// Collider-local points into the body's frame, with every scale on the way.
struct Mapper {
    const GameObject* obj = nullptr;
    // True when the collider sits on the body's own object: position and rotation then cancel out,
    // and scale is all that is left to apply.
    bool same = true;
    Vector2 scale;
    Vector2 bodyPos;
    float cs = 1, sn = 0;
    b2Vec2 operator()(Vector2 p) const {
        if (same) return {p.x * scale.x, p.y * scale.y};
        Vector3 w = obj->TransformPoint(Vector3(p));
        // Undoes the body's pose: shift by its position, then turn back by its angle. With the
        // body at (10, 0) turned 90 degrees (cs 0, sn 1), world point (10, 2) gives dx 0 and dy 2,
        // and lands at (2, 0).
        float dx = w.x - bodyPos.x, dy = w.y - bodyPos.y;
        return {cs * dx + sn * dy, -sn * dx + cs * dy};
    }
};

}  // namespace

// Leaves the record attached to its anchor, so BuildFixtures can fill it again at once; Detach is
// the one that also lets go of the body.
void PhysicsSystem::Impl::DestroyFixtures(ColliderRec& c) {
    if (c.anchor && c.anchor->body)
        for (b2Fixture* f : c.fixtures) c.anchor->body->DestroyFixture(f);
    // Box2D calls EndContact from inside DestroyFixture for pairs that still touch, so the
    // record's lists are emptied only after the loop.
    c.fixtures.clear();
    c.touching.clear();
    c.multi = false;
    if (c.anchor) c.anchor->massDirty = true;
}

void PhysicsSystem::Impl::Detach(ColliderRec& c) {
    // Has to come before the anchor is cleared, because the body is reached through it.
    DestroyFixtures(c);
    c.built = false;
    BodyRec* a = c.anchor;
    if (!a) return;
    c.anchor = nullptr;
    auto& list = a->colliders;
    list.erase(std::find(list.begin(), list.end(), &c));
    // A static body exists for its colliders alone, so the last one to leave takes it down. The
    // record of a RigidBody stays, even with no colliders.
    if (!a->rb && list.empty()) {
        if (a->body) world->DestroyBody(a->body);
        RetireStatic(*a);
    }
}

// Colliders of one object without a RigidBody share one static body: a sibling that is already
// anchored lends its record, and otherwise a new or spare one is set up.
BodyRec* PhysicsSystem::Impl::StaticAnchorFor(GameObject& o) {
    for (auto& comp : o.Components()) {
        auto* other = dynamic_cast<Collider*>(comp.get());
        if (other && other->link_.rec && other->link_.rec->anchor && !other->link_.rec->anchor->rb)
            return other->link_.rec->anchor;
    }
    std::unique_ptr<BodyRec> r;
    if (spareStatics.empty()) {
        r = std::make_unique<BodyRec>();
    } else {
        r = std::move(spareStatics.back());
        spareStatics.pop_back();
        std::vector<ColliderRec*> keep = std::move(r->colliders);  // and its room
        *r = BodyRec{};
        r->colliders = std::move(keep);
    }
    r->obj = &o;
    // The slot the record takes at push_back below; RetireStatic relies on it to find the entry.
    r->index = statics.size();
    // The body's user data keeps the record's address. The record lives on the heap, so that
    // address holds while `statics` grows or swaps its entries.
    CreateStaticBody(*r);
    statics.push_back(std::move(r));
    return statics.back().get();
}

// The nearest RigidBody on the object or above it carries the collider, which is how a child's
// shape becomes part of its parent's body.
BodyRec* PhysicsSystem::Impl::ResolveAnchor(Collider& c) {
    GameObject& o = c.gameObject();
    if (RigidBody* rb = o.GetComponentInParent<RigidBody>()) {
        if (!rb->link_.rec) sys.Register(rb);
        BodyRec* r = rb->link_.rec;
        // Sync's pass over the bodies may not have reached this one, for instance when it was
        // registered just above, and fixtures need a b2Body to hang on.
        if (!r->body) CreateBody(*r);
        return r;
    }
    return StaticAnchorFor(o);
}

// Bitwise, so a NaN that was refused once is not refused again every step.
template <class T>
bool PhysicsSystem::Impl::Differ(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) != 0;
}

bool PhysicsSystem::Impl::Differ(const std::vector<Vector2>& a, const std::vector<Vector2>& b) {
    return a.size() != b.size() ||
           (!a.empty() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Vector2)) != 0);
}

bool PhysicsSystem::Impl::ParamsDiffer(const ColliderRec& r, const Collider& c) const {
    if (r.trigger != c.isTrigger || Differ(r.offset, c.offset) || Differ(r.friction, c.friction) ||
        Differ(r.bounciness, c.bounciness))
        return true;
    switch (c.kind()) {
        case Collider::Kind::Circle:
            return Differ(r.dims.x, static_cast<const CircleCollider&>(c).radius);
        case Collider::Kind::Box:
            return Differ(r.dims, static_cast<const BoxCollider&>(c).size);
        case Collider::Kind::Polygon:
            return Differ(r.points, static_cast<const PolygonCollider&>(c).points);
        case Collider::Kind::Edge:
            return Differ(r.points, static_cast<const EdgeCollider&>(c).points);
    }
    return false;
}

// Has to copy the same fields that ParamsDiffer compares: one compared but not copied would make
// the collider look changed at each sync.
void PhysicsSystem::Impl::StoreParams(ColliderRec& r, const Collider& c) {
    r.trigger = c.isTrigger;
    r.offset = c.offset;
    r.friction = c.friction;
    r.bounciness = c.bounciness;
    switch (c.kind()) {
        case Collider::Kind::Circle:
            r.dims = {static_cast<const CircleCollider&>(c).radius, 0};
            break;
        case Collider::Kind::Box:
            r.dims = static_cast<const BoxCollider&>(c).size;
            break;
        case Collider::Kind::Polygon:
            r.points = static_cast<const PolygonCollider&>(c).points;
            break;
        case Collider::Kind::Edge:
            r.points = static_cast<const EdgeCollider&>(c).points;
            break;
    }
}

// Fills `geom` (and the radius) with the collider's body-local outline; false and a
// warning when the authored shape itself is unusable.
bool PhysicsSystem::Impl::Geometry(const Collider& c, const BodyRec& anchor, float& radius) {
    // Scale comes from the collider's own object in both cases, since the radius needs it even
    // when the points go through the world transform.
    const GameObject& o = c.gameObject();
    Mapper m;
    m.obj = &o;
    m.same = anchor.obj == &o;
    Vector3 s = o.LossyScale();
    m.scale = {s.x, s.y};
    if (!m.same) {
        Vector3 bp = anchor.obj->Position();
        m.bodyPos = {bp.x, bp.y};
        float a = anchor.obj->Rotation() * kDeg2Rad;
        m.cs = std::cos(a);
        m.sn = std::sin(a);
    }
    geom.clear();
    radius = 0;
    // Points may already have been added when a later one is refused, so the half-filled outline
    // is thrown away.
    auto bad = [&](const char* why) {
        log::Warn("collider on \"%s\": %s; it takes no part", o.name.c_str(), why);
        geom.clear();
        return false;
    };
    if (!Finite(c.offset)) return bad("offset is not finite");
    switch (c.kind()) {
        case Collider::Kind::Circle: {
            float r = static_cast<const CircleCollider&>(c).radius;
            // Written as a negated comparison so that NaN fails too; the second test catches
            // infinity.
            if (!(r >= 0) || !Finite(r)) return bad("radius must be zero or more");
            geom.push_back(m(c.offset));
            // Box2D has no ellipses, so the larger scale wins: radius 0.5 under scale (2, -3)
            // becomes 1.5.
            radius = r * std::max(std::fabs(s.x), std::fabs(s.y));
            break;
        }
        case Collider::Kind::Box: {
            Vector2 h = static_cast<const BoxCollider&>(c).size * 0.5f;
            if (!Finite(h) || h.x < 0 || h.y < 0) return bad("size must be zero or more");
            Vector2 o2 = c.offset;
            // Corners go round in order, as the area and convexity tests need. Size (2, 1) with
            // offset (0.5, 0) runs (-0.5, -0.5), (1.5, -0.5), (1.5, 0.5), (-0.5, 0.5) before
            // mapping.
            geom.push_back(m({o2.x - h.x, o2.y - h.y}));
            geom.push_back(m({o2.x + h.x, o2.y - h.y}));
            geom.push_back(m({o2.x + h.x, o2.y + h.y}));
            geom.push_back(m({o2.x - h.x, o2.y + h.y}));
            break;
        }
        case Collider::Kind::Polygon:
        case Collider::Kind::Edge: {
            const auto& pts = c.kind() == Collider::Kind::Polygon
                                  ? static_cast<const PolygonCollider&>(c).points
                                  : static_cast<const EdgeCollider&>(c).points;
            std::size_t need = c.kind() == Collider::Kind::Polygon ? 3 : 2;
            if (pts.size() < need)
                return bad(need == 3 ? "a polygon needs 3 points" : "an edge needs 2 points");
            for (Vector2 p : pts) {
                if (!Finite(p)) return bad("a point is not finite");
                geom.push_back(m(p + c.offset));
            }
            break;
        }
    }
    return true;
}

// Splits an outline into pieces Box2D accepts; false if it cannot be split.
bool PhysicsSystem::Impl::Triangulate(const std::vector<b2Vec2>& pts) {
    geometry::EarClipRules rules;
    rules.flat = kMinArea;  // a point on a straight stretch goes
    rules.extraPasses = 8;
    tris.clear();
    // `tris` receives index triples into `pts`. Triangles found before a failure are still added
    // below, so a false result can come with usable pieces.
    const bool ok = geometry::EarClip(pts.data(), int(pts.size()), rules, corners, tris);
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3)
        AddPolygonPiece(pts[std::size_t(tris[t])], pts[std::size_t(tris[t + 1])],
                        pts[std::size_t(tris[t + 2])]);
    return ok;
}

void PhysicsSystem::Impl::AddPolygonPiece(b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    Piece p;
    p.type = b2Shape::e_polygon;
    p.v[0] = a;
    p.v[1] = b;
    p.v[2] = c;
    p.n = 3;
    // A sliver that Box2D could not hull is dropped without making the whole split fail.
    if (HullSafe(p.v, 3)) pieces.push_back(p);
}

// `ok` turns false just for an outline that cannot be split. A shape too small or too flat gives
// no pieces and leaves it true, so SyncCollider stays quiet about it.
void PhysicsSystem::Impl::MakePieces(const Collider& c, float radius, bool& ok) {
    pieces.clear();
    ok = true;
    switch (c.kind()) {
        case Collider::Kind::Circle: {
            if (radius < kMinRadius) return;
            Piece p;
            p.type = b2Shape::e_circle;
            p.v[0] = geom[0];
            p.radius = radius;
            pieces.push_back(p);
            return;
        }
        case Collider::Kind::Box:
        case Collider::Kind::Polygon: {
            int n = int(geom.size());
            // One polygon is cheaper than several and has no inner seams. Boxes normally end here,
            // while a convex outline with more points than Box2D allows goes on to be cut into
            // triangles.
            if (n <= b2_maxPolygonVertices && Convex(geom.data(), n)) {
                Piece p;
                p.type = b2Shape::e_polygon;
                std::copy(geom.begin(), geom.end(), p.v);
                p.n = n;
                if (HullSafe(p.v, n)) pieces.push_back(p);
                return;
            }
            // Tested before the area, since the lobes of a figure eight can cancel to an area near
            // zero and would then pass for a merely flat shape.
            if (CrossesItself(geom)) {
                ok = false;
                return;
            }
            if (std::fabs(SignedArea(geom.data(), n)) <= kMinArea) return;
            ok = Triangulate(geom);
            return;
        }
        case Collider::Kind::Edge:
            // An open chain: n points give at most n - 1 segments, and the last point is not
            // joined to the first.
            for (std::size_t i = 0; i + 1 < geom.size(); ++i) {
                // Compares squares to spare a root. With a slop of 0.005, points 0.003 apart give
                // 0.000009 < 0.000025, and that segment is left out.
                if (b2DistanceSquared(geom[i], geom[i + 1]) < kWeld * kWeld) continue;
                Piece p;
                p.type = b2Shape::e_edge;
                p.v[0] = geom[i];
                p.v[1] = geom[i + 1];
                p.n = 2;
                pieces.push_back(p);
            }
            return;
    }
}

void PhysicsSystem::Impl::SetShape(b2Fixture* f, const Piece& p) {
    // Writes into the live shape, so the type of the piece must match the fixture's; BuildFixtures
    // checks that before coming here. The broad phase does not notice the change by itself.
    b2Shape* s = f->GetShape();
    if (p.type == b2Shape::e_circle) {
        auto* c = static_cast<b2CircleShape*>(s);
        c->m_p = p.v[0];
        c->m_radius = p.radius;
    } else if (p.type == b2Shape::e_polygon) {
        static_cast<b2PolygonShape*>(s)->Set(p.v, p.n);
    } else {
        static_cast<b2EdgeShape*>(s)->SetTwoSided(p.v[0], p.v[1]);
    }
}

void PhysicsSystem::Impl::BuildFixtures(ColliderRec& r) {
    Collider& c = *r.c;
    BodyRec& a = *r.anchor;
    // A collider that turns into a trigger (or back) is a new one: what it overlaps is
    // entered again.
    bool sameLayout = r.fixtures.size() == pieces.size();
    for (std::size_t i = 0; sameLayout && i < pieces.size(); ++i)
        sameLayout =
            r.fixtures[i]->GetType() == pieces[i].type && r.fixtures[i]->IsSensor() == c.isTrigger;
    if (sameLayout) {
        // Same pieces: reshape in place, so touching pairs stay touching (no new events
        // while a trigger grows).
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            SetShape(r.fixtures[i], pieces[i]);
            r.fixtures[i]->SetFriction(c.friction);
            r.fixtures[i]->SetRestitution(c.bounciness);
        }
        // Box2D still holds the old bounding boxes; Finish refreshes them once, after the
        // colliders have been synced.
        a.proxiesDirty = true;
    } else {
        DestroyFixtures(r);
        for (const Piece& p : pieces) {
            // CreateFixture clones the shape, so these locals need to last no longer than the
            // call.
            b2CircleShape circle;
            b2PolygonShape poly;
            b2EdgeShape edge;
            b2FixtureDef def;
            if (p.type == b2Shape::e_circle) {
                circle.m_p = p.v[0];
                circle.m_radius = p.radius;
                def.shape = &circle;
            } else if (p.type == b2Shape::e_polygon) {
                poly.Set(p.v, p.n);
                def.shape = &poly;
            } else {
                edge.SetTwoSided(p.v[0], p.v[1]);
                def.shape = &edge;
            }
            def.isSensor = c.isTrigger;
            // Triggers add no weight; a blast area must not shift a body's centre.
            def.density = c.isTrigger ? 0.0f : 1.0f;
            def.friction = c.friction;
            def.restitution = c.bounciness;
            // The way back from a Box2D fixture to this record, so the record must outlive its
            // fixtures.
            def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
            r.fixtures.push_back(a.body->CreateFixture(&def));
        }
        r.multi = r.fixtures.size() > 1;
    }
    a.massDirty = true;
    if (a.type == b2_staticBody)
        a.wakeOverlaps = true;
    else
        a.wake = true;
}

// Works from cheap tests to dear ones: in play or not, anchor, versions, parameters, outline, and
// fixtures last. The result goes into colliderParked, and anything but kLooked keeps the collider
// out of later syncs.
PhysicsSystem::Impl::Park PhysicsSystem::Impl::SyncCollider(ColliderRec& r) {
    Collider& c = *r.c;
    GameObject& o = c.gameObject();
    if (!c.enabled || !o.ActiveInHierarchy()) {
        if (r.anchor) Detach(r);
        // Enabling is a plain write, seen only by looking; coming into play calls Unpark.
        return c.enabled ? kOut : kDisabled;
    }
    // How far the object's version runs ahead of its body's. When both advance by the same amount
    // the difference stands still, and the unsigned subtraction survives wrap-around.
    auto relVersion = [&] {
        return r.anchor->obj == &o ? 0u : o.TransformVersion() - r.anchor->obj->TransformVersion();
    };
    bool moved = false;
    // The order matters: relVersion reads the anchor, so the null test has to come first.
    if (!r.anchor || anchorsDirty || relVersion() != r.relVersion) {
        BodyRec* a = ResolveAnchor(c);
        if (a != r.anchor) {
            Detach(r);
            r.anchor = a;
            a->colliders.push_back(&r);
        }
        // Taken again because the anchor, and with it the version subtracted, may have changed.
        r.relVersion = relVersion();
        moved = true;
    }
    // A write to the body's own transform can change scale without touching relVersion, so the
    // outline is worked out again; if it comes out equal, the fixtures are left alone.
    if (r.epoch != r.anchor->epoch) moved = true;
    bool changed = !r.built || ParamsDiffer(r, c);
    if (!moved && !changed) return kLooked;
    r.epoch = r.anchor->epoch;
    float radius = 0;
    bool valid = true;
    // Stored before the shape is checked, so a refused collider is not tried again while its
    // parameters, anchor and versions stay put.
    if (changed) StoreParams(r, c);
    if (!Geometry(c, *r.anchor, radius)) {
        DestroyFixtures(r);
        r.geom.clear();
        // Here `built` means that these parameters have been dealt with, though there are no
        // fixtures.
        r.built = true;
        return kLooked;
    }
    // Exact comparison is enough: the same inputs give the same floats, and a tiny difference
    // costs just one rebuild.
    if (r.built && !changed && geom == r.geom && radius == r.geomRadius) return kLooked;
    MakePieces(c, radius, valid);
    if (!valid)
        log::Warn(
            "polygon collider on \"%s\": its outline crosses itself or cannot be split; "
            "parts of it take no part",
            o.name.c_str());
    BuildFixtures(r);
    r.built = true;
    r.geom = geom;
    r.geomRadius = radius;
    return kLooked;
}

}  // namespace tira
