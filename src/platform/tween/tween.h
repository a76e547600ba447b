// Tweens and tween sequences on game time.
//
// One TweenSystem per engine. Create it right after the engine (so it goes first at
// teardown); it joins the frame by itself and advances in the tween phase, after the timed
// sequences. Game code reaches it through its engine:
//
//   TweenSystem& tw = TweenSystem::Of(engine());
//   tw.Move(honda, L.posicionHonda, 1.2f);
//   tw.Scale(label, {1, 1, 0}, 0.5f).SetLoops(2, LoopType::Yoyo).OnComplete([this] { Parent(); });
//   tw.Rotate(bird, 360, 0.5f, RotateMode::Beyond360).OnComplete([this] { Movimiento(); });
//   tw.DelayedCall(6.0f, [this, piece] { Return(piece); }, piece);
//
//   Sequence s = tw.NewSequence();
//   s.Append(tw.LocalMoveY(bird, y + r, 0.3f).SetLoops(2, LoopType::Yoyo))
//    .Insert(0, tw.Rotate(bird, 360, 0.3f, RotateMode::Beyond360))
//    .InsertCallback(0.5f, [this] { Blink(); })
//    .AppendInterval(1)
//    .SetId("a0")
//    .SetLoops(-1);
//   ...
//   tw.Pause("a0");
//   tw.Kill("a0");
//
// Timing rules:
// - A tween created at game time T has run s seconds in the first tween phase whose game time
//   is T + s (a tween made during a frame does not move in that frame; it moves from the next).
//   It completes in the first phase at or past T + delay + duration x loops.
// - A tween reads its start value when its delay is over; inside a sequence, when the
//   sequence first reaches it. Loops replay the same start and end.
// - Each frame, top-level tweens and sequences advance in creation order; completion and
//   sequence callbacks run as they are reached, so their order within a frame is stable.
// - Time scale 0 freezes everything: nothing starts, moves, completes or calls back.
// - Killing never runs a completion callback; a killed tween leaves its target as it is.
// - A tween (or sequence) whose owning object is destroyed is killed, silently, before it
//   would touch the object. Tweens keep running on inactive objects.
// - Two tweens on one property both write it; the later one in the frame's order wins.
//
// Handles (Tween, Sequence) are small values, weak like object ids: once their tween has
// completed or been killed every call on them does nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/engine.h"
#include "core/inline_callback.h"
#include "tween/easing.h"

namespace tira {

enum class LoopType : uint8_t {
    Restart,  // every loop plays from the start again
    Yoyo,     // every second loop plays backwards
};

enum class RotateMode : uint8_t {
    Shortest,   // to the target angle by the shorter way round
    Beyond360,  // from the current angle in [0, 360) to the target as given: 0 -> 360 is one turn
};

// Generic targets: plain functions and a context, so any property can be tweened without
// allocating. See TweenSystem::To, Property and Member.
template <class T>
using TweenGetter = T (*)(void* ctx);
template <class T>
using TweenSetter = void (*)(void* ctx, T value);

class TweenSystem;
struct TweenData;
struct SequenceData;

class Tween {
public:
    Tween() = default;

    // Seconds before the tween starts (and reads its start value).
    Tween SetDelay(float seconds) const;
    Tween SetEase(Ease ease) const;
    // loops: how many times it plays; -1 without end. 0 counts as 1.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    Tween SetId(std::string_view id) const;
    // Runs once, when the tween completes (never when it is killed).
    template <class F>
    Tween OnComplete(F&& f) const;

    void Pause() const;
    void Play() const;
    void Kill() const;
    bool IsActive() const;   // neither completed nor killed
    bool IsPlaying() const;  // active and not paused

private:
    friend class TweenSystem;
    friend class Sequence;
    Tween(TweenSystem* sys, uint32_t index, uint32_t generation)
        : sys_(sys), index_(index), generation_(generation) {}
    TweenData* Data() const;
    TweenSystem* sys_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

// Tweens and callbacks placed on one timeline. A sequence is at least as long as the latest
// time anything was placed at, so what is appended after `Insert(t, ...)` starts at t or later.
// Configure a tween fully before it goes into a sequence; from then on the sequence drives it
// (its own identifier, pause and loops no longer count; its completion callback runs each time
// the sequence plays past its end). A tween in a sequence whose object is destroyed drops out;
// the rest plays on.
class Sequence {
public:
    Sequence() = default;

    // After everything placed so far (the tween's own delay is a gap before it).
    Sequence Append(Tween tween) const;
    // At `at` seconds from the start of the sequence (plus the tween's own delay).
    Sequence Insert(float at, Tween tween) const;
    template <class F>
    Sequence AppendCallback(F&& f) const;
    template <class F>
    Sequence InsertCallback(float at, F&& f) const;
    // A pause at the end.
    Sequence AppendInterval(float seconds) const;

    Sequence SetDelay(float seconds) const;
    Sequence SetLoops(int loops, LoopType type = LoopType::Restart) const;
    Sequence SetId(std::string_view id) const;
    // Killed with this object.
    Sequence SetOwner(GameObject* owner) const;
    template <class F>
    Sequence OnComplete(F&& f) const;

    void Pause() const;
    void Play() const;
    void Kill() const;
    bool IsActive() const;
    bool IsPlaying() const;
    // One loop, in seconds.
    float Duration() const;

private:
    friend class TweenSystem;
    Sequence(TweenSystem* sys, uint32_t index, uint32_t generation)
        : sys_(sys), index_(index), generation_(generation) {}
    SequenceData* Data() const;
    TweenSystem* sys_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

namespace tween_detail {
template <class T>
struct Value;
template <>
struct Value<float> {
    static constexpr int kSize = 1;
    static void Store(float v, float* out) { out[0] = v; }
};
template <>
struct Value<Vector2> {
    static constexpr int kSize = 2;
    static void Store(Vector2 v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
    }
};
template <>
struct Value<Vector3> {
    static constexpr int kSize = 3;
    static void Store(Vector3 v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
    }
};
template <>
struct Value<Color> {
    static constexpr int kSize = 4;
    static void Store(Color v, float* out) {
        out[0] = v.r;
        out[1] = v.g;
        out[2] = v.b;
        out[3] = v.a;
    }
};

template <class M>
struct Getter;
template <class C, class R>
struct Getter<R (C::*)() const> {
    using Value = std::decay_t<R>;
};
template <class C, class R>
struct Getter<R (C::*)() const noexcept> {
    using Value = std::decay_t<R>;
};
template <class M>
struct Field;
template <class C, class V>
struct Field<V C::*> {
    using Value = V;
};

template <class C>
GameObject* OwnerOf(C* target) {
    if constexpr (std::is_base_of_v<Component, C>)
        return target ? &target->gameObject() : nullptr;
    else
        return nullptr;
}
}  // namespace tween_detail

class TweenSystem : public System {
public:
    explicit TweenSystem(Engine& engine);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The engine's tween system; one must have been created for it.
    static TweenSystem& Of(const Engine& engine);

    // Room for this many tweens and sequences at once (plus two callbacks per sequence), so
    // that play allocates nothing. Going past it grows the store and logs a warning once.
    void SetCapacity(int tweens, int sequences);

    // Transforms. The object owns the tween: destroying it kills the tween.
    Tween Move(GameObject* obj, Vector3 to, float duration);  // world position
    Tween LocalMove(GameObject* obj, Vector3 to, float duration);
    Tween MoveX(GameObject* obj, float to, float duration);
    Tween MoveY(GameObject* obj, float to, float duration);
    Tween LocalMoveX(GameObject* obj, float to, float duration);
    Tween LocalMoveY(GameObject* obj, float to, float duration);
    // Degrees about z.
    Tween Rotate(GameObject* obj, float toDegrees, float duration,
                 RotateMode mode = RotateMode::Shortest);
    Tween LocalRotate(GameObject* obj, float toDegrees, float duration,
                      RotateMode mode = RotateMode::Shortest);
    Tween Scale(GameObject* obj, Vector3 to, float duration);  // local scale
    // Shakes the scale by `punch` and back to where it was: `vibrato` swings with a fading
    // amplitude; elasticity 1 swings as far to the other side, 0 not past the start. Easing
    // does not apply.
    Tween PunchScale(GameObject* obj, Vector3 punch, float duration, int vibrato = 10,
                     float elasticity = 1);

    // Any float, Vector2, Vector3 or Color property through a getter and a setter. `owner`
    // (may be null) kills the tween when destroyed; `ctx` must live as long as the tween or
    // its owner.
    template <class T>
    Tween To(TweenGetter<T> get, TweenSetter<T> set, void* ctx, T to, float duration,
             GameObject* owner);

    // A property of a component through its getter and setter members; the component's
    // object owns the tween.
    //   tw.Property<&OrthoCamera::Size, &OrthoCamera::SetSize>(cam, 12.0f, 1.5f);
    template <auto Get, auto Set, class C>
    Tween Property(C* target, typename tween_detail::Getter<decltype(Get)>::Value to,
                   float duration, GameObject* owner = nullptr);
    // A public data member of a component.
    //   tw.Member<&AudioSource::volume>(music, 1.0f, 0.5f);
    template <auto Field, class C>
    Tween Member(C* target, typename tween_detail::Field<decltype(Field)>::Value to, float duration,
                 GameObject* owner = nullptr);

    Sequence NewSequence();
    // An empty sequence with the callback at `delay`: dies with KillAll like any tween.
    template <class F>
    Sequence DelayedCall(float delay, F&& f, GameObject* owner = nullptr);

    // By identifier: top-level tweens and sequences. Return how many were found.
    int Pause(std::string_view id);
    int Play(std::string_view id);
    int Kill(std::string_view id);
    void PauseAll();
    void PlayAll();
    void KillAll();
    // Resets the store of recycled tweens, so the next tweens are handed out as after a
    // fresh start; the reserved room is kept, so a restart allocates nothing.
    void ClearRecycled();
    // Pause all, kill all, clear the recycled store.
    void Halt();

    // Top-level tweens and sequences alive (playing or paused).
    int ActiveCount() const;

    void Tweens(float scaledDt) override;

private:
    friend class Tween;
    friend class Sequence;
    friend struct TweenData;
    template <class T>
    class Store;
    enum class Kind : uint8_t;

    Tween MakeTransform(Kind kind, GameObject* obj, const float* to, float duration);
    Tween MakeCustom(int size, void (*get)(), void (*set)(), void* ctx, const float* to,
                     float duration, GameObject* owner);
    TweenData* TweenAt(uint32_t index, uint32_t generation);
    SequenceData* SequenceAt(uint32_t index, uint32_t generation);
    InlineCallback* CompletionSlot(const Tween& t);
    InlineCallback* CompletionSlot(const Sequence& s);
    InlineCallback* NewCallbackStep(const Sequence& s, double at);
    bool AddStep(const Sequence& s, const Tween& t, double at, bool append);
    void LinkStep(uint32_t seq, uint32_t step);
    uint16_t Intern(std::string_view id);
    int FindId(std::string_view id) const;
    Tween NewTween(Kind kind, GameObject* owner, float duration);

    void UpdateTween(uint32_t index, float dt, double now);
    void UpdateSequence(uint32_t index, float dt, double now);
    bool Pass(uint32_t seq, double from, double to, bool backward);
    bool Rewind(uint32_t seq);
    void Goto(TweenData& t, double p, GameObject* target);
    void Capture(TweenData& t, GameObject* target);
    void Apply(TweenData& t, float x, GameObject* target);
    GameObject* Target(const TweenData& t) const;
    void CompleteTween(uint32_t index);
    void CompleteSequence(uint32_t index);
    void KillTween(uint32_t index);
    void KillSequence(uint32_t index);
    void KillSteps(uint32_t seq);
    void ReleaseTween(uint32_t index);
    void ReleaseSequence(uint32_t index);
    void Collect();
    template <class Fn>
    int ForEachTopLevel(int id, Fn&& fn);

    Engine& engine_;
    std::unique_ptr<Store<TweenData>> tweens_;
    std::unique_ptr<Store<SequenceData>> sequences_;
    std::vector<uint32_t> active_;  // top level, in creation order; sequences flagged
    std::vector<std::string> ids_;  // identifier n is ids_[n - 1]
    bool updating_ = false;
    bool dirty_ = false;  // something for Collect to do
};

// ---- inline templates ----

template <class F>
Tween Tween::OnComplete(F&& f) const {
    if (sys_)
        if (InlineCallback* slot = sys_->CompletionSlot(*this)) slot->Emplace(std::forward<F>(f));
    return *this;
}

template <class F>
Sequence Sequence::OnComplete(F&& f) const {
    if (sys_)
        if (InlineCallback* slot = sys_->CompletionSlot(*this)) slot->Emplace(std::forward<F>(f));
    return *this;
}

template <class F>
Sequence Sequence::InsertCallback(float at, F&& f) const {
    if (sys_)
        if (InlineCallback* slot = sys_->NewCallbackStep(*this, at < 0 ? 0.0 : double(at)))
            slot->Emplace(std::forward<F>(f));
    return *this;
}

template <class F>
Sequence Sequence::AppendCallback(F&& f) const {
    if (sys_)
        if (InlineCallback* slot = sys_->NewCallbackStep(*this, -1.0))
            slot->Emplace(std::forward<F>(f));
    return *this;
}

template <class T>
Tween TweenSystem::To(TweenGetter<T> get, TweenSetter<T> set, void* ctx, T to, float duration,
                      GameObject* owner) {
    float v[4] = {};
    tween_detail::Value<T>::Store(to, v);
    return MakeCustom(tween_detail::Value<T>::kSize, reinterpret_cast<void (*)()>(get),
                      reinterpret_cast<void (*)()>(set), ctx, v, duration, owner);
}

template <auto Get, auto Set, class C>
Tween TweenSystem::Property(C* target, typename tween_detail::Getter<decltype(Get)>::Value to,
                            float duration, GameObject* owner) {
    using V = typename tween_detail::Getter<decltype(Get)>::Value;
    TweenGetter<V> get = [](void* c) -> V { return (static_cast<C*>(c)->*Get)(); };
    TweenSetter<V> set = [](void* c, V v) { (static_cast<C*>(c)->*Set)(v); };
    return To<V>(get, set, target, to, duration, owner ? owner : tween_detail::OwnerOf(target));
}

template <auto Field, class C>
Tween TweenSystem::Member(C* target, typename tween_detail::Field<decltype(Field)>::Value to,
                          float duration, GameObject* owner) {
    using V = typename tween_detail::Field<decltype(Field)>::Value;
    TweenGetter<V> get = [](void* c) -> V { return static_cast<C*>(c)->*Field; };
    TweenSetter<V> set = [](void* c, V v) { static_cast<C*>(c)->*Field = v; };
    return To<V>(get, set, target, to, duration, owner ? owner : tween_detail::OwnerOf(target));
}

template <class F>
Sequence TweenSystem::DelayedCall(float delay, F&& f, GameObject* owner) {
    Sequence s = NewSequence();
    if (owner) s.SetOwner(owner);
    s.InsertCallback(delay, std::forward<F>(f));
    return s;
}

}  // namespace tira
