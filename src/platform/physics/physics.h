// Rigid bodies, colliders, contact and trigger events, over one Box2D world per scene.
//
// Bodies and colliders are plain components with public fields; the physics system reads
// the fields before every step and writes velocities and transforms back after it, so game
// code never touches Box2D and may change anything at any time (handlers included).
//
// Which pairs produce events (Box2D needs a dynamic body in every contact):
//
//   pair (A with B)                          solid/solid: contact   any trigger: trigger
//   dynamic   with dynamic                   yes                    yes
//   dynamic   with kinematic                 yes                    yes
//   dynamic   with static                    yes                    yes
//   kinematic with kinematic                 no                     no
//   kinematic with static                    no                     no
//   static    with static                    no                     no
//
// "static" is a body of type Static or a collider with no body above it. A trigger takes
// the kind of the body it belongs to: a trigger on a static or kinematic object reaches only
// dynamic bodies, so a blast area that must reach kinematic blocks needs a dynamic body
// (gravity scale 0 keeps it in place). Triggers also see other triggers. A sleeping dynamic
// body counts as dynamic: moving, growing or enabling a trigger wakes what it overlaps.
// Each side of a pair gets the event once: contact start while both are solid, trigger
// enter when either is a trigger; a collider made of several pieces (a concave polygon, an
// edge chain) reports once per other collider.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/engine.h"
#include "core/math.h"
#include "core/object.h"

namespace tira {

class PhysicsSystem;
class RigidBody;

namespace detail {
struct BodyRec;
struct ColliderRec;
// A component's tie to the live world. Copies (clones) start untied.
template <class Rec>
struct PhysicsLink {
    PhysicsSystem* system = nullptr;
    Rec* rec = nullptr;
    PhysicsLink() = default;
    PhysicsLink(const PhysicsLink&) {}
    PhysicsLink& operator=(const PhysicsLink&) { return *this; }
    void Reset() { system = nullptr, rec = nullptr; }
};
}  // namespace detail

enum class BodyType { Dynamic, Kinematic, Static };

// A 2D rigid body on its object. It takes part while its object is active.
class RigidBody : public Behaviour<RigidBody> {
public:
    BodyType bodyType = BodyType::Dynamic;
    // Moved only by its velocity and by transform writes, never by forces or gravity.
    // Overrides a Dynamic bodyType; switching keeps the velocity.
    bool isKinematic = false;
    Vector2 velocity;           // world units per second
    float angularVelocity = 0;  // degrees per second
    float mass = 1;             // fixed, whatever the colliders' sizes
    float gravityScale = 1;
    bool freezeRotation = false;
    float linearDamping = 0;
    float angularDamping = 0;

    // An instant change of momentum: velocity changes by impulse / mass (dynamic bodies).
    void AddImpulse(Vector2 impulse);
    // Stops its motion; it stays put until touched, pushed or given a velocity.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    BodyType EffectiveType() const;

    RigidBody() = default;
    RigidBody(const RigidBody&) = default;
    ~RigidBody() override;
    void OnEnable() override;
    // Leaving play stops it: a pooled object comes back at rest.
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    detail::PhysicsLink<detail::BodyRec> link_;
    bool sleepRequested_ = false;
    bool wakeRequested_ = false;
};

// The shape of a collider; each follows its object's world scale.
class Collider : public Component {
public:
    enum class Kind { Circle, Box, Polygon, Edge };

    bool isTrigger = false;
    Vector2 offset;  // in the object's local units
    float friction = 0.4f;
    float bounciness = 0;

    Kind kind() const { return kind_; }
    // The body this collider moves with: its own object's, or the nearest one above it;
    // null for a static collider (or while it takes no part).
    RigidBody* attachedRigidbody() const;
    // It takes part in the world now (enabled, active, valid shape, system present).
    bool IsSimulated() const;

    Collider(const Collider&) = default;
    ~Collider() override;
    void OnEnable() override;
    void OnEnabledChanged() override;

protected:
    // Colliders have no every-frame handlers.
    explicit Collider(Kind k) : Component(false, false), kind_(k) {}

private:
    friend class PhysicsSystem;
    Kind kind_;
    detail::PhysicsLink<detail::ColliderRec> link_;
};

template <class T, Collider::Kind K>
class ColliderOf : public Collider {
public:
    ColliderOf() : Collider(K) {}
    std::unique_ptr<Component> CloneComponent() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
};

class CircleCollider : public ColliderOf<CircleCollider, Collider::Kind::Circle> {
public:
    float radius = 0.5f;
};

class BoxCollider : public ColliderOf<BoxCollider, Collider::Kind::Box> {
public:
    Vector2 size{1, 1};
};

// A closed outline in local units; concave outlines are split into triangles.
class PolygonCollider : public ColliderOf<PolygonCollider, Collider::Kind::Polygon> {
public:
    std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

// An open line of segments, solid from both sides.
class EdgeCollider : public ColliderOf<EdgeCollider, Collider::Kind::Edge> {
public:
    std::vector<Vector2> points{{-0.5f, 0}, {0.5f, 0}};
};

// What one side of a contact start sees.
struct Contact {
    Collider* collider = nullptr;       // this side's collider
    Collider* otherCollider = nullptr;  // the one it touched
    GameObject* other = nullptr;        // otherCollider's object
    // The other body's velocity minus this one's, as they met (before the solver pushed
    // them apart). Impact tests compare relativeVelocity.SqrMagnitude().
    Vector2 relativeVelocity;
    Vector2 point;   // world position of the first contact point
    Vector2 normal;  // unit, from the other collider toward this one
    int pointCount = 0;
};

// One line, circle or point of the debug view, in world units.
struct DebugShape {
    enum class Kind { Line, Circle, Point };
    Kind kind = Kind::Line;
    Vector2 a, b;  // line ends; a is the centre of a circle or the point
    float radius = 0;
    Color color;
};

class PhysicsSystem : public System {
public:
    static constexpr Vector2 kDefaultGravity{0, -9.81f};
    static constexpr int kMaxStepsPerFrame = 5;
    static constexpr int kOrder = 100;  // after the UI, which takes presses first

    // Adds itself to the engine; add it before the scene's objects are built.
    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // Screen point to world point for presses; the camera's wiring sets it.
    std::function<Vector2(Vector2)> screenToWorld;
    // A press that misses every collider by less than this share of the screen height still
    // takes the nearest one: a fingertip covers more than a small bird on a phone.
    float pointerSlop = 0.04f;
    bool allowSleep = true;

    // Gravity of this scene's world. A scene that sets none gets kDefaultGravity.
    void SetGravity(Vector2 g);
    Vector2 Gravity() const;

    // The collider (triggers included) under a world point; the nearest to the camera
    // (lowest z) when several overlap, the newest on a tie.
    Collider* OverlapPoint(Vector2 world);

    // Every collider (colour by body state), plus the touching contact points:
    // dynamic awake green, dynamic asleep grey, kinematic blue, static white, triggers
    // yellow, contact points red. Circles come with a line from the centre that shows the
    // body's turn.
    void DebugShapes(std::vector<DebugShape>& out) const;

    static constexpr Color kDynamicColor{0.4f, 0.9f, 0.4f, 1};
    static constexpr Color kSleepingColor{0.6f, 0.6f, 0.6f, 1};
    static constexpr Color kKinematicColor{0.4f, 0.6f, 1.0f, 1};
    static constexpr Color kStaticColor{0.9f, 0.9f, 0.9f, 1};
    static constexpr Color kTriggerColor{1.0f, 0.85f, 0.2f, 1};
    static constexpr Color kContactColor{1.0f, 0.25f, 0.25f, 1};

    // Brings the world up to date with the scene (runs before every step and query).
    void Sync();
    uint64_t StepCount() const { return steps_; }
    // One Box2D step alone, without sync or events: the baseline of the frame benchmark.
    void StepBare(float dt);

    void Physics(float scaledDt) override;
    bool PointerPress(Vector2 screen, GameObject*& target) override;
    void ObjectDestroyed(GameObject& obj) override;
    void SceneLoaded() override;
    void EndFrame() override;
    int Order() const override { return kOrder; }

private:
    friend class RigidBody;
    friend class Collider;
    struct Impl;
    void Register(RigidBody* rb);
    void Register(Collider* c);
    void Unregister(RigidBody* rb);
    void Unregister(Collider* c);
    // An object that comes back into play is looked at again by the sync.
    void Unpark(RigidBody* rb);
    void Unpark(Collider* c);

    Engine& engine_;
    std::unique_ptr<Impl> impl_;
    double accumulator_ = 0;
    uint64_t steps_ = 0;
};

}  // namespace tira
