// The physics world's own records, shared by the files that keep it: world_sync.cpp (bodies,
// the world), shapes.cpp (colliders into Box2D fixtures), contacts.cpp (Box2D's contact
// callbacks into the frame's events) and physics.cpp (the components and the system).
// Only the physics includes it.
#pragma once

#include <box2d/box2d.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

#include "core/geometry.h"
#include "physics/physics.h"

namespace tira {

namespace detail {

using geometry::Convex;
using geometry::CrossesItself;
using geometry::SignedArea;

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kMinRadius = 1e-4f;
constexpr float kMinArea = 16 * FLT_EPSILON;
// Box2D welds points closer than half a slop; stay clear of that.
constexpr float kWeld = b2_linearSlop;

inline bool Finite(float v) {
    return std::isfinite(v);
}
inline bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}
inline b2BodyType ToB2(BodyType t) {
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
inline bool HullSafe(const b2Vec2* v, int n) {
    if (n < 3 || n > b2_maxPolygonVertices) return false;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (b2DistanceSquared(v[i], v[j]) < kWeld * kWeld) return false;
    return std::fabs(SignedArea(v, n)) > kMinArea;
}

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

using namespace detail;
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
    // Records of statics gone out of play, kept for the next: pooled objects come and go.
    std::vector<std::unique_ptr<BodyRec>> spareStatics;
    std::vector<std::unique_ptr<ColliderRec>> colliders;
    // Per entry of `bodies` and `colliders`, kept apart so the sync steps over what has
    // nothing to do without touching its records: see Park.
    std::vector<uint8_t> bodyParked, colliderParked;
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

    explicit Impl(PhysicsSystem& s);
    void NewWorld();

    // ---- world sync (world_sync.cpp) ----

    // Brings the world up to date with the scene.
    void Sync();
    // Bodies write their objects' transforms and their components' velocities.
    void ReadBack();
    // The world goes; every component keeps its fields and is built again at the next sync.
    void Reset();
    void CreateBody(BodyRec& r);
    void CreateStaticBody(BodyRec& r);
    // A transform write from outside moves the body there.
    void FollowTransform(BodyRec& r);
    void Warn(const RigidBody& rb, const char* what, float got, float kept);
    void SyncFields(BodyRec& r);
    void ApplyMass(BodyRec& r);
    void Finish(BodyRec& r);
    void DestroyBodyRec(BodyRec& r);
    static void RemoveAt(std::vector<std::unique_ptr<BodyRec>>& list, BodyRec& r);
    void RemoveBody(BodyRec& r);
    void RetireStatic(BodyRec& r);
    void RemoveCollider(ColliderRec& r);

    // ---- shapes (shapes.cpp) ----

    enum Park : uint8_t {
        kLooked = 0,    // looked at every sync
        kOut = 1,       // out of play, nothing in the world: until Unpark
        kLeaving = 2,   // a body that left play in this sync
        kDisabled = 3,  // a disabled collider with nothing in the world: until it is enabled
                        // (its flag tells)
    };
    Park SyncCollider(ColliderRec& r);
    void DestroyFixtures(ColliderRec& c);
    void Detach(ColliderRec& c);
    BodyRec* StaticAnchorFor(GameObject& o);
    BodyRec* ResolveAnchor(Collider& c);
    // Bitwise, so a NaN that was refused once is not refused again every step.
    template <class T>
    static bool Differ(const T& a, const T& b);
    static bool Differ(const std::vector<Vector2>& a, const std::vector<Vector2>& b);
    bool ParamsDiffer(const ColliderRec& r, const Collider& c) const;
    void StoreParams(ColliderRec& r, const Collider& c);
    // Fills `geom` (and the radius) with the collider's body-local outline; false and a
    // warning when the authored shape itself is unusable.
    bool Geometry(const Collider& c, const BodyRec& anchor, float& radius);
    void MakePieces(const Collider& c, float radius, bool& ok);
    // Splits an outline into pieces Box2D accepts; false if it cannot be split.
    bool Triangulate(const std::vector<b2Vec2>& pts);
    void AddPolygonPiece(b2Vec2 a, b2Vec2 b, b2Vec2 c);
    static void SetShape(b2Fixture* f, const Piece& p);
    void BuildFixtures(ColliderRec& r);

    // ---- contacts (contacts.cpp): Box2D's callbacks only record ----

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    static ColliderRec* RecOf(b2Fixture* f);
    // The pair's counter lives with the lower-serial collider that has many pieces.
    static ColliderRec* Owner(ColliderRec* a, ColliderRec* b, ColliderRec*& other);
    static bool PairBegins(ColliderRec* a, ColliderRec* b);
    // Delivers the step's events to both colliders' components, in serial order.
    void Dispatch();
    bool StillMeets(const PendingEvent& e) const;
    // Handlers may change anything, a scene load included: the event is looked at again
    // after every handler, and given up once either collider is gone.
    bool Gone(std::size_t i) const { return i >= events.size() || !events[i].a || !events[i].b; }
    void Deliver(std::size_t i, bool sideA);
    void ForgetEvents(const ColliderRec* r);
};

}  // namespace tira
