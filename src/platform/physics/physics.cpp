#include "physics/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "core/geometry.h"
#include "core/log.h"

namespace tira {

namespace {

using geometry::Convex;
using geometry::CrossesItself;
using geometry::SignedArea;

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kMinRadius = 1e-4f;
constexpr float kMinArea = 16 * FLT_EPSILON;
// Box2D welds points closer than half a slop; stay clear of that.
constexpr float kWeld = b2_linearSlop;

bool Finite(float v) {
    return std::isfinite(v);
}
bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
Vector2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}
b2BodyType ToB2(BodyType t) {
    switch (t) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

// Box2D asserts on outlines it cannot hull; keep those away from it.
bool HullSafe(const b2Vec2* v, int n) {
    if (n < 3 || n > b2_maxPolygonVertices) return false;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (b2DistanceSquared(v[i], v[j]) < kWeld * kWeld) return false;
    return std::fabs(SignedArea(v, n)) > kMinArea;
}

}  // namespace

namespace detail {

struct PairCount {
    ColliderRec* other;
    int count;
};

struct BodyRec {
    b2Body* body = nullptr;
    GameObject* obj = nullptr;
    RigidBody* rb = nullptr;  // null: the static body of a body-less collider's object
    std::vector<ColliderRec*> colliders;
    std::size_t index = 0;
    uint32_t version = 0;  // the object's transform version as physics last left it
    uint32_t epoch = 0;    // counts transform writes from outside physics
    b2Vec2 writtenPos{0, 0};
    float writtenAngle = 0;
    // The component's fields as Box2D holds them.
    Vector2 vel;
    float angVel = 0, mass = 1, gravityScale = 1, linearDamping = 0, angularDamping = 0;
    b2BodyType type = b2_dynamicBody;
    bool fixedRot = false;
    bool massDirty = true;
    bool proxiesDirty = false;
    bool wake = false;
    bool wakeOverlaps = false;
};

struct Piece {
    b2Shape::Type type = b2Shape::e_circle;
    b2Vec2 v[b2_maxPolygonVertices];
    int n = 0;
    float radius = 0;
};

struct ColliderRec {
    Collider* c = nullptr;
    BodyRec* anchor = nullptr;
    std::vector<b2Fixture*> fixtures;
    std::vector<PairCount> touching;  // per other collider, when this one has many pieces
    std::size_t index = 0;
    uint64_t serial = 0;
    bool multi = false;
    bool built = false;  // fixtures match the parameters below
    uint32_t relVersion = 0;
    uint32_t epoch = 0;
    // Parameters of the last build.
    bool trigger = false;
    Vector2 dims, offset;
    float friction = 0, bounciness = 0;
    std::vector<Vector2> points;
    // Body-local geometry of the last build, to tell a real change from a mere move.
    std::vector<b2Vec2> geom;
    float geomRadius = 0;
};

}  // namespace detail

using detail::BodyRec;
using detail::ColliderRec;
using detail::Piece;

struct PendingEvent {
    ColliderRec* a = nullptr;  // the lower serial
    ColliderRec* b = nullptr;
    bool trigger = false;
    b2Vec2 va{0, 0}, vb{0, 0};
    b2Vec2 point{0, 0}, normal{0, 0};  // normal from a toward b
    int pointCount = 0;
};

struct PhysicsSystem::Impl : b2ContactListener {
    PhysicsSystem& sys;
    std::unique_ptr<b2World> world;
    std::vector<std::unique_ptr<BodyRec>> bodies;   // one per RigidBody
    std::vector<std::unique_ptr<BodyRec>> statics;  // one per object with body-less colliders
    std::vector<std::unique_ptr<ColliderRec>> colliders;
    std::vector<PendingEvent> events;
    std::vector<Piece> pieces;       // scratch
    std::vector<b2Vec2> geom;        // scratch
    std::vector<int> corners, tris;  // scratch for ear clipping
    Vector2 gravity = kDefaultGravity;
    bool gravitySet = false;
    bool anchorsDirty = false;
    bool sleepAllowed = true;
    bool warnedStep = false;
    uint64_t nextSerial = 1;

    explicit Impl(PhysicsSystem& s) : sys(s) {
        events.reserve(256);
        pieces.reserve(16);
        geom.reserve(16);
        NewWorld();
    }

    void NewWorld() {
        world = std::make_unique<b2World>(ToB2(gravity));
        world->SetContactListener(this);
        world->SetAllowSleeping(sleepAllowed);
    }

    // ---- events from Box2D: only recorded here ----

    static ColliderRec* RecOf(b2Fixture* f) {
        return reinterpret_cast<ColliderRec*>(f->GetUserData().pointer);
    }
    // The pair's counter lives with the lower-serial collider that has many pieces.
    static ColliderRec* Owner(ColliderRec* a, ColliderRec* b, ColliderRec*& other) {
        if (a->multi && (!b->multi || a->serial < b->serial)) {
            other = b;
            return a;
        }
        other = a;
        return b;
    }
    static bool PairBegins(ColliderRec* a, ColliderRec* b) {
        if (!a->multi && !b->multi) return true;
        ColliderRec* other;
        ColliderRec* owner = Owner(a, b, other);
        for (auto& p : owner->touching)
            if (p.other == other) return ++p.count == 1;
        owner->touching.push_back({other, 1});
        return true;
    }
    void BeginContact(b2Contact* contact) override {
        ColliderRec* a = RecOf(contact->GetFixtureA());
        ColliderRec* b = RecOf(contact->GetFixtureB());
        if (!a || !b || !PairBegins(a, b)) return;
        PendingEvent e;
        e.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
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
        if (a->serial > b->serial) {
            std::swap(e.a, e.b);
            std::swap(e.va, e.vb);
            e.normal = -e.normal;
        }
        events.push_back(e);
    }
    void EndContact(b2Contact* contact) override {
        ColliderRec* a = RecOf(contact->GetFixtureA());
        ColliderRec* b = RecOf(contact->GetFixtureB());
        if (!a || !b || (!a->multi && !b->multi)) return;
        ColliderRec* other;
        ColliderRec* owner = Owner(a, b, other);
        for (std::size_t i = 0; i < owner->touching.size(); ++i) {
            if (owner->touching[i].other != other) continue;
            if (--owner->touching[i].count <= 0) {
                owner->touching[i] = owner->touching.back();
                owner->touching.pop_back();
            }
            return;
        }
    }

    // ---- bodies ----

    void CreateBody(BodyRec& r) {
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
        if (rb.sleepRequested_) rb.velocity = {}, rb.angularVelocity = 0;
        def.linearVelocity = ToB2(rb.velocity);
        def.angularVelocity = rb.angularVelocity * kDeg2Rad;
        def.gravityScale = rb.gravityScale;
        def.fixedRotation = rb.freezeRotation;
        def.linearDamping = std::max(0.0f, rb.linearDamping);
        def.angularDamping = std::max(0.0f, rb.angularDamping);
        def.awake = !rb.sleepRequested_;
        def.enabled = true;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
        r.body = world->CreateBody(&def);
        rb.sleepRequested_ = rb.wakeRequested_ = false;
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
        ++r.epoch;
        r.massDirty = true;
    }

    void CreateStaticBody(BodyRec& r) {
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
    void FollowTransform(BodyRec& r) {
        uint32_t v = r.obj->TransformVersion();
        if (v == r.version) return;
        r.version = v;
        ++r.epoch;
        Vector3 p = r.obj->Position();
        b2Vec2 pos(p.x, p.y);
        float angle = r.obj->Rotation() * kDeg2Rad;
        // Equal up to the degree round trip: leave Box2D's own angle alone.
        if (std::fabs(mathf::DeltaAngle(angle * kRad2Deg, r.writtenAngle * kRad2Deg)) < 1e-4f)
            angle = r.body->GetAngle();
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

    void Warn(const RigidBody& rb, const char* what, float got, float kept) {
        log::Warn("RigidBody on \"%s\": %s (got %g); keeping %g", rb.gameObject().name.c_str(),
                  what, double(got), double(kept));
    }

    void SyncFields(BodyRec& r) {
        RigidBody& rb = *r.rb;
        b2Body* b = r.body;
        b2BodyType t = ToB2(rb.EffectiveType());
        if (t != r.type) {
            b->SetType(t);
            r.type = t;
            r.massDirty = true;
            if (t == b2_staticBody)
                r.vel = {}, r.angVel = 0, rb.velocity = {}, rb.angularVelocity = 0;
        }
        if (rb.freezeRotation != r.fixedRot) {
            b->SetFixedRotation(rb.freezeRotation);
            r.fixedRot = rb.freezeRotation;
            r.massDirty = true;
        }
        if (rb.mass != r.mass) {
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
                if (rb.gravityScale != 0) b->SetAwake(true);
            } else {
                Warn(rb, "gravity scale must be finite", rb.gravityScale, r.gravityScale);
                rb.gravityScale = r.gravityScale;
            }
        }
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
        if (rb.sleepRequested_) {
            rb.sleepRequested_ = false;
            b->SetAwake(false);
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
                b->SetAngularVelocity(rb.angularVelocity * kDeg2Rad);
                r.angVel = rb.angularVelocity;
            } else {
                Warn(rb, "angular velocity must be finite", rb.angularVelocity, r.angVel);
                rb.angularVelocity = r.angVel;
            }
        }
    }

    void ApplyMass(BodyRec& r) {
        r.massDirty = false;
        if (r.type != b2_dynamicBody) return;
        r.body->ResetMassData();
        b2MassData md;
        r.body->GetMassData(&md);
        if (md.mass > 0) {
            md.I *= r.mass / md.mass;
        } else {
            md.center.SetZero();
            md.I = 0;
        }
        md.mass = r.mass;
        r.body->SetMassData(&md);
    }

    void DestroyBodyRec(BodyRec& r) {
        for (ColliderRec* c : r.colliders) {
            DestroyFixtures(*c);
            c->anchor = nullptr;
            c->built = false;
        }
        r.colliders.clear();
        if (r.body) world->DestroyBody(r.body);
        r.body = nullptr;
    }

    static void RemoveAt(std::vector<std::unique_ptr<BodyRec>>& list, BodyRec& r) {
        std::size_t i = r.index;
        list[i] = std::move(list.back());
        list[i]->index = i;
        list.pop_back();
    }

    // ---- colliders ----

    void DestroyFixtures(ColliderRec& c) {
        if (c.anchor && c.anchor->body)
            for (b2Fixture* f : c.fixtures) c.anchor->body->DestroyFixture(f);
        c.fixtures.clear();
        c.touching.clear();
        c.multi = false;
        if (c.anchor) c.anchor->massDirty = true;
    }

    void Detach(ColliderRec& c) {
        DestroyFixtures(c);
        c.built = false;
        BodyRec* a = c.anchor;
        if (!a) return;
        c.anchor = nullptr;
        auto& list = a->colliders;
        list.erase(std::find(list.begin(), list.end(), &c));
        if (!a->rb && list.empty()) {
            if (a->body) world->DestroyBody(a->body);
            RemoveAt(statics, *a);
        }
    }

    BodyRec* StaticAnchorFor(GameObject& o) {
        for (auto& comp : o.Components()) {
            auto* other = dynamic_cast<Collider*>(comp.get());
            if (other && other->link_.rec && other->link_.rec->anchor &&
                !other->link_.rec->anchor->rb)
                return other->link_.rec->anchor;
        }
        auto r = std::make_unique<BodyRec>();
        r->obj = &o;
        r->index = statics.size();
        CreateStaticBody(*r);
        statics.push_back(std::move(r));
        return statics.back().get();
    }

    BodyRec* ResolveAnchor(Collider& c) {
        GameObject& o = c.gameObject();
        if (RigidBody* rb = o.GetComponentInParent<RigidBody>()) {
            if (!rb->link_.rec) sys.Register(rb);
            BodyRec* r = rb->link_.rec;
            if (!r->body) CreateBody(*r);
            return r;
        }
        return StaticAnchorFor(o);
    }

    // Bitwise, so a NaN that was refused once is not refused again every step.
    template <class T>
    static bool Differ(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) != 0;
    }
    static bool Differ(const std::vector<Vector2>& a, const std::vector<Vector2>& b) {
        return a.size() != b.size() ||
               (!a.empty() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Vector2)) != 0);
    }
    bool ParamsDiffer(const ColliderRec& r, const Collider& c) const {
        if (r.trigger != c.isTrigger || Differ(r.offset, c.offset) ||
            Differ(r.friction, c.friction) || Differ(r.bounciness, c.bounciness))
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

    void StoreParams(ColliderRec& r, const Collider& c) {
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

    // Collider-local points into the body's frame, with every scale on the way.
    struct Mapper {
        const GameObject* obj = nullptr;
        bool same = true;
        Vector2 scale;
        Vector2 bodyPos;
        float cs = 1, sn = 0;
        b2Vec2 operator()(Vector2 p) const {
            if (same) return {p.x * scale.x, p.y * scale.y};
            Vector3 w = obj->TransformPoint(Vector3(p));
            float dx = w.x - bodyPos.x, dy = w.y - bodyPos.y;
            return {cs * dx + sn * dy, -sn * dx + cs * dy};
        }
    };

    // Fills `geom` (and the radius) with the collider's body-local outline; false and a
    // warning when the authored shape itself is unusable.
    bool Geometry(const Collider& c, const BodyRec& anchor, float& radius) {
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
        auto bad = [&](const char* why) {
            log::Warn("collider on \"%s\": %s; it takes no part", o.name.c_str(), why);
            geom.clear();
            return false;
        };
        if (!Finite(c.offset)) return bad("offset is not finite");
        switch (c.kind()) {
            case Collider::Kind::Circle: {
                float r = static_cast<const CircleCollider&>(c).radius;
                if (!(r >= 0) || !Finite(r)) return bad("radius must be zero or more");
                geom.push_back(m(c.offset));
                radius = r * std::max(std::fabs(s.x), std::fabs(s.y));
                break;
            }
            case Collider::Kind::Box: {
                Vector2 h = static_cast<const BoxCollider&>(c).size * 0.5f;
                if (!Finite(h) || h.x < 0 || h.y < 0) return bad("size must be zero or more");
                Vector2 o2 = c.offset;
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
    bool Triangulate(const std::vector<b2Vec2>& pts) {
        geometry::EarClipRules rules;
        rules.flat = kMinArea;  // a point on a straight stretch goes
        rules.extraPasses = 8;
        tris.clear();
        const bool ok = geometry::EarClip(pts.data(), int(pts.size()), rules, corners, tris);
        for (std::size_t t = 0; t + 2 < tris.size(); t += 3)
            AddPolygonPiece(pts[std::size_t(tris[t])], pts[std::size_t(tris[t + 1])],
                            pts[std::size_t(tris[t + 2])]);
        return ok;
    }

    void AddPolygonPiece(b2Vec2 a, b2Vec2 b, b2Vec2 c) {
        Piece p;
        p.type = b2Shape::e_polygon;
        p.v[0] = a;
        p.v[1] = b;
        p.v[2] = c;
        p.n = 3;
        if (HullSafe(p.v, 3)) pieces.push_back(p);
    }

    void MakePieces(const Collider& c, float radius, bool& ok) {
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
                if (n <= b2_maxPolygonVertices && Convex(geom.data(), n)) {
                    Piece p;
                    p.type = b2Shape::e_polygon;
                    std::copy(geom.begin(), geom.end(), p.v);
                    p.n = n;
                    if (HullSafe(p.v, n)) pieces.push_back(p);
                    return;
                }
                if (CrossesItself(geom)) {
                    ok = false;
                    return;
                }
                if (std::fabs(SignedArea(geom.data(), n)) <= kMinArea) return;
                ok = Triangulate(geom);
                return;
            }
            case Collider::Kind::Edge:
                for (std::size_t i = 0; i + 1 < geom.size(); ++i) {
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

    static void SetShape(b2Fixture* f, const Piece& p) {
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

    void BuildFixtures(ColliderRec& r) {
        Collider& c = *r.c;
        BodyRec& a = *r.anchor;
        // A collider that turns into a trigger (or back) is a new one: what it overlaps is
        // entered again.
        bool sameLayout = r.fixtures.size() == pieces.size();
        for (std::size_t i = 0; sameLayout && i < pieces.size(); ++i)
            sameLayout = r.fixtures[i]->GetType() == pieces[i].type &&
                         r.fixtures[i]->IsSensor() == c.isTrigger;
        if (sameLayout) {
            // Same pieces: reshape in place, so touching pairs stay touching (no new events
            // while a trigger grows).
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                SetShape(r.fixtures[i], pieces[i]);
                r.fixtures[i]->SetFriction(c.friction);
                r.fixtures[i]->SetRestitution(c.bounciness);
            }
            a.proxiesDirty = true;
        } else {
            DestroyFixtures(r);
            for (const Piece& p : pieces) {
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

    void SyncCollider(ColliderRec& r) {
        Collider& c = *r.c;
        GameObject& o = c.gameObject();
        if (!c.enabled || !o.ActiveInHierarchy()) {
            if (r.anchor) Detach(r);
            return;
        }
        auto relVersion = [&] {
            return r.anchor->obj == &o ? 0u
                                       : o.TransformVersion() - r.anchor->obj->TransformVersion();
        };
        bool moved = false;
        if (!r.anchor || anchorsDirty || relVersion() != r.relVersion) {
            BodyRec* a = ResolveAnchor(c);
            if (a != r.anchor) {
                Detach(r);
                r.anchor = a;
                a->colliders.push_back(&r);
            }
            r.relVersion = relVersion();
            moved = true;
        }
        if (r.epoch != r.anchor->epoch) moved = true;
        bool changed = !r.built || ParamsDiffer(r, c);
        if (!moved && !changed) return;
        r.epoch = r.anchor->epoch;
        float radius = 0;
        bool valid = true;
        if (changed) StoreParams(r, c);
        if (!Geometry(c, *r.anchor, radius)) {
            DestroyFixtures(r);
            r.geom.clear();
            r.built = true;
            return;
        }
        if (r.built && !changed && geom == r.geom && radius == r.geomRadius) return;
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
    }

    static bool WakeOverlap(b2Fixture* f) {
        if (f->GetBody()->GetType() != b2_staticBody) f->GetBody()->SetAwake(true);
        return true;
    }
    struct WakeQuery : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override { return WakeOverlap(f); }
    };

    void Finish(BodyRec& r) {
        if (r.massDirty && r.rb) ApplyMass(r);
        r.massDirty = false;
        if (r.proxiesDirty) {
            r.proxiesDirty = false;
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

    void Sync() {
        if (world->GetAllowSleeping() != sys.allowSleep) world->SetAllowSleeping(sys.allowSleep);
        for (auto& p : bodies) {
            BodyRec& r = *p;
            if (!r.obj->ActiveInHierarchy()) {
                if (r.body && r.body->IsEnabled()) r.body->SetEnabled(false);
                continue;
            }
            if (!r.body) {
                CreateBody(r);
                continue;
            }
            if (!r.body->IsEnabled()) r.body->SetEnabled(true);
            SyncFields(r);
            FollowTransform(r);
        }
        for (auto& p : statics) FollowTransform(*p);
        for (auto& p : colliders) SyncCollider(*p);
        anchorsDirty = false;
        for (auto& p : bodies)
            if (p->body && (p->massDirty || p->proxiesDirty || p->wake || p->wakeOverlaps))
                Finish(*p);
        for (auto& p : statics)
            if (p->proxiesDirty || p->wake || p->wakeOverlaps) Finish(*p);
    }

    // Bodies write their objects' transforms and their components' velocities.
    void ReadBack() {
        for (auto& p : bodies) {
            BodyRec& r = *p;
            b2Body* b = r.body;
            if (!b || !b->IsEnabled() || r.type == b2_staticBody) continue;
            RigidBody& rb = *r.rb;
            r.vel = rb.velocity = FromB2(b->GetLinearVelocity());
            r.angVel = rb.angularVelocity = b->GetAngularVelocity() * kRad2Deg;
            const b2Vec2& pos = b->GetPosition();
            float angle = b->GetAngle();
            if (pos == r.writtenPos && angle == r.writtenAngle) continue;
            GameObject& o = *r.obj;
            if (!o.Parent()) {
                o.SetLocalPosition({pos.x, pos.y, o.LocalPosition().z});
                if (angle != r.writtenAngle) o.SetLocalRotation(angle * kRad2Deg);
            } else {
                o.SetPosition({pos.x, pos.y, o.Position().z});
                if (angle != r.writtenAngle) o.SetRotation(angle * kRad2Deg);
            }
            r.writtenPos = pos;
            r.writtenAngle = angle;
            r.version = o.TransformVersion();
        }
    }

    bool StillMeets(const PendingEvent& e) const {
        if (!e.a || !e.b) return false;
        const Collider& a = *e.a->c;
        const Collider& b = *e.b->c;
        return a.enabled && b.enabled && (a.isTrigger || b.isTrigger) == e.trigger &&
               a.gameObject().ActiveInHierarchy() && b.gameObject().ActiveInHierarchy();
    }

    // Handlers may change anything, a scene load included: the event is looked at again
    // after every handler, and given up once either collider is gone.
    bool Gone(std::size_t i) const { return i >= events.size() || !events[i].a || !events[i].b; }

    void Deliver(std::size_t i, bool sideA) {
        const PendingEvent e = events[i];
        Collider* self = sideA ? e.a->c : e.b->c;
        Collider* other = sideA ? e.b->c : e.a->c;
        GameObject& o = self->gameObject();
        if (!o.ActiveInHierarchy()) return;
        Contact ct;
        ct.collider = self;
        ct.otherCollider = other;
        ct.other = &other->gameObject();
        ct.relativeVelocity = sideA ? FromB2(e.vb - e.va) : FromB2(e.va - e.vb);
        ct.point = FromB2(e.point);
        ct.normal = sideA ? -FromB2(e.normal) : FromB2(e.normal);
        ct.pointCount = e.pointCount;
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

    void Dispatch() {
        if (events.empty()) return;
        auto key = [](const ColliderRec* r) { return r ? r->serial : 0; };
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

    void ForgetEvents(const ColliderRec* r) {
        for (auto& e : events)
            if (e.a == r || e.b == r) e.a = e.b = nullptr;
    }

    // The world goes; every component keeps its fields and is built again at the next sync.
    void Reset() {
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
};

// ---- components ----

BodyType RigidBody::EffectiveType() const {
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
    float m = mass > 0 && Finite(mass) ? mass : (link_.rec ? link_.rec->mass : 1.0f);
    velocity += impulse / m;
}

void RigidBody::Sleep() {
    velocity = {};
    angularVelocity = 0;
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
    if (link_.system) return;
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
    if (link_.system) return;
    if (auto* s = engine().GetSystem<PhysicsSystem>()) s->Register(this);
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
    for (auto& p : impl_->bodies) p->rb->link_.Reset();
    for (auto& p : impl_->colliders) p->c->link_.Reset();
    impl_->world->SetContactListener(nullptr);
    if (Engine::HasCurrent() && &Engine::Current() == &engine_) engine_.RemoveSystem(this);
}

void PhysicsSystem::Register(RigidBody* rb) {
    auto r = std::make_unique<BodyRec>();
    r->rb = rb;
    r->obj = &rb->gameObject();
    r->index = impl_->bodies.size();
    rb->link_.system = this;
    rb->link_.rec = r.get();
    impl_->bodies.push_back(std::move(r));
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
}

void PhysicsSystem::Unregister(RigidBody* rb) {
    BodyRec* r = rb->link_.rec;
    rb->link_.Reset();
    if (!r) return;
    impl_->DestroyBodyRec(*r);
    impl_->anchorsDirty = true;
    Impl::RemoveAt(impl_->bodies, *r);
}

void PhysicsSystem::Unregister(Collider* c) {
    ColliderRec* r = c->link_.rec;
    c->link_.Reset();
    if (!r) return;
    impl_->Detach(*r);
    impl_->ForgetEvents(r);
    std::size_t i = r->index;
    auto& list = impl_->colliders;
    list[i] = std::move(list.back());
    list[i]->index = i;
    list.pop_back();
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
    impl_->world->SetContactListener(nullptr);
    impl_->world->Step(dt, kVelocityIterations, kPositionIterations);
    impl_->world->SetContactListener(impl_.get());
}

void PhysicsSystem::Physics(float scaledDt) {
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
    while (accumulator_ + 1e-9 >= double(step) && n < kMaxStepsPerFrame) {
        accumulator_ -= double(step);
        ++n;
        impl_->Sync();
        impl_->world->Step(step, kVelocityIterations, kPositionIterations);
        ++steps_;
        impl_->ReadBack();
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
            if (c->link_.system == this) Unregister(c);
        } else if (auto* rb = dynamic_cast<RigidBody*>(comp.get())) {
            if (rb->link_.system == this) Unregister(rb);
        }
    }
}

void PhysicsSystem::SceneLoaded() {
    if (!impl_->gravitySet) impl_->gravity = kDefaultGravity;
    impl_->gravitySet = false;
    impl_->Reset();
    accumulator_ = 0;
}

void PhysicsSystem::EndFrame() {
    // A gravity set during play belongs to that scene; one set by a scene's builder survives
    // into SceneLoaded, which runs before this.
    impl_->gravitySet = false;
}

void PhysicsSystem::DebugShapes(std::vector<DebugShape>& out) const {
    for (const b2Body* b = impl_->world->GetBodyList(); b; b = b->GetNext()) {
        if (!b->IsEnabled()) continue;
        Color body = b->GetType() == b2_staticBody      ? kStaticColor
                     : b->GetType() == b2_kinematicBody ? kKinematicColor
                     : b->IsAwake()                     ? kDynamicColor
                                                        : kSleepingColor;
        const b2Transform& xf = b->GetTransform();
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            Color col = f->IsSensor() ? kTriggerColor : body;
            const b2Shape* s = f->GetShape();
            switch (s->GetType()) {
                case b2Shape::e_circle: {
                    auto* c = static_cast<const b2CircleShape*>(s);
                    b2Vec2 centre = b2Mul(xf, c->m_p);
                    b2Vec2 rim = centre + c->m_radius * xf.q.GetXAxis();
                    out.push_back({DebugShape::Kind::Circle, FromB2(centre), {}, c->m_radius, col});
                    out.push_back({DebugShape::Kind::Line, FromB2(centre), FromB2(rim), 0, col});
                    break;
                }
                case b2Shape::e_polygon: {
                    auto* p = static_cast<const b2PolygonShape*>(s);
                    for (int i = 0; i < p->m_count; ++i) {
                        b2Vec2 u = b2Mul(xf, p->m_vertices[i]);
                        b2Vec2 v = b2Mul(xf, p->m_vertices[(i + 1) % p->m_count]);
                        out.push_back({DebugShape::Kind::Line, FromB2(u), FromB2(v), 0, col});
                    }
                    break;
                }
                case b2Shape::e_edge: {
                    auto* e = static_cast<const b2EdgeShape*>(s);
                    out.push_back({DebugShape::Kind::Line, FromB2(b2Mul(xf, e->m_vertex1)),
                                   FromB2(b2Mul(xf, e->m_vertex2)), 0, col});
                    break;
                }
                default:
                    break;
            }
        }
    }
    for (const b2Contact* c = impl_->world->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor())
            continue;
        int n = c->GetManifold()->pointCount;
        if (n <= 0) continue;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        for (int i = 0; i < n; ++i)
            out.push_back({DebugShape::Kind::Point, FromB2(wm.points[i]), {}, 0, kContactColor});
    }
}

}  // namespace tira
