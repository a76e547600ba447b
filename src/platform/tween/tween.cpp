/*
 * Moves values over time: each frame the update walks one list of running tweens and sequences,
 * advances their clocks by the scaled frame time and writes eased values to game objects or
 * through setters. Entries live in recycled stores, and handles reach them by index and
 * generation, so a handle to a finished entry quietly finds nothing. A tween put into a sequence
 * leaves the list and is played by that sequence instead. Killing or finishing only marks an entry
 * dead; a later collection recycles it, put off while the update or a bulk kill walks the list,
 * because callbacks may be running from entries.
 */
#include "tween/tween.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "core/log.h"

namespace tira {

namespace {

constexpr uint32_t kNone = UINT32_MAX;
// Marks an entry of the active list as an index into the sequence store; without it the entry is a
// tween index.
constexpr uint32_t kSequenceBit = 0x80000000u;
// This value has the sequence bit set too, so each walk of the list must test for a tombstone
// before it tests the bit.
constexpr uint32_t kTombstone = UINT32_MAX;  // a slot of the active list left by Append
constexpr uint32_t kChunkShift = 6;          // entries never move: callbacks run in place
constexpr uint32_t kChunk = 1u << kChunkShift;
constexpr double kInfinite = std::numeric_limits<double>::infinity();
// Frame times add up with rounding; a microsecond of slack keeps 0.3 s of 1/100 s frames
// at thirty frames.
constexpr double kSlack = 1e-6;

// Free entries sit in a store's free list. Dead ones have finished or been killed, and keep their
// links and callback until they are released.
enum class Life : uint8_t { Free, Live, Dead };

// True up to a microsecond early: a clock at 0.2999999 has reached 0.3. Each test of time against
// a mark must use the same slack, or two neighbouring frames could both claim a step or both miss
// it.
bool Reached(double t, double mark) {
    return t + kSlack >= mark;
}
bool ReachedBack(double t, double mark) {
    return t - kSlack <= mark;
}

}  // namespace

// The kind decides what Capture reads and Apply writes. Single-axis and rotation kinds use only
// slot 0 of the from and to arrays.
enum class TweenSystem::Kind : uint8_t {
    Callback,  // a sequence step that only calls back
    Move,
    LocalMove,
    MoveX,
    MoveY,
    LocalMoveX,
    LocalMoveY,
    Rotate,
    LocalRotate,
    Scale,
    PunchScale,
    Custom,
};

// One entry serves as a top-level tween, which runs on its own clock, or as a step of a sequence,
// which is placed by its start time and leaves the clock unused.
struct TweenData {
    // Goes up when the entry dies and is kept through recycling, so old handles do not match the
    // next user of the slot.
    uint32_t generation = 1;
    uint32_t next = kNone;  // free list, or the next step of its sequence
    uint32_t prev = kNone;
    uint32_t parent = kNone;  // its sequence
    Life life = Life::Free;
    TweenSystem::Kind kind{};
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    RotateMode rotate = RotateMode::Shortest;
    bool paused = false;
    bool started = false;  // start value read
    // Cleared by the first update, which may have to count less than a whole frame.
    bool fresh = true;     // not yet advanced
    uint8_t size = 0;      // components of a custom value
    uint16_t id = 0;
    int loops = 1;
    int vibrato = 10;
    float duration = 0;
    float delay = 0;
    float elasticity = 1;
    double perSecond = 0;  // 1 / duration
    double clock = 0;      // seconds run, delay included
    double born = 0;       // game time at creation
    double at = 0;         // start within its sequence
    ObjectId owner;
    void* ctx = nullptr;
    // Getter and setter are stored without their types; the component count tells which type to
    // cast them back to before a call.
    void (*get)() = nullptr;
    void (*set)() = nullptr;
    float from[4] = {};
    // The end value, except for a punch, where it is the size of the swing added to the start
    // scale.
    float to[4] = {};
    InlineCallback callback;  // completion, or the step's call

    // Play time of all loops without the delay, infinite for endless ones: 0.5 s with 3 loops
    // gives 1.5.
    double Span() const { return loops < 0 ? kInfinite : double(duration) * loops; }
};

struct SequenceData {
    uint32_t generation = 1;
    uint32_t next = kNone;  // free list
    Life life = Life::Free;
    LoopType loopType = LoopType::Restart;
    bool paused = false;
    bool fresh = true;
    uint16_t id = 0;
    int loops = 1;
    // Loops finished so far; in a yoyo an odd count means the current loop runs backwards.
    int cycle = 0;
    float delay = 0;
    double duration = 0;  // one loop
    double clock = 0;
    double born = 0;
    double local = -1;  // position in the current loop; -1 before its start
    uint32_t first = kNone, last = kNone;
    ObjectId owner;
    InlineCallback callback;
};

// Recycled entries in fixed chunks: handing one out allocates nothing once reserved, and an
// entry stays put while its callback runs, even if the callback makes the store grow.
template <class T>
class TweenSystem::Store {
public:
    explicit Store(const char* what) : what_(what) {}

    // Splits the index into chunk and place: with 64 entries to a chunk, index 130 is entry 2 of
    // chunk 2.
    T& operator[](uint32_t i) { return chunks_[i >> kChunkShift][i & (kChunk - 1)]; }
    const T& operator[](uint32_t i) const { return chunks_[i >> kChunkShift][i & (kChunk - 1)]; }
    uint32_t Size() const { return uint32_t(chunks_.size()) * kChunk; }
    std::size_t Live() const { return live_; }

    // Adds whole chunks and never gives any back. A capacity of 300 makes five chunks, 320
    // entries, yet the warning comes with the 301st live entry. Setting the capacity arms the
    // warning again.
    void SetCapacity(std::size_t n) {
        capacity_ = n;
        warned_ = false;
        while (Size() < n) AddChunk();
    }

    // The entry comes back with its old contents apart from the link. The caller has to set it
    // live and reset its fields, but must leave the generation alone.
    uint32_t Acquire() {
        if (free_ == kNone) AddChunk();
        uint32_t i = free_;
        free_ = (*this)[i].next;
        (*this)[i].next = kNone;
        if (++live_ > capacity_ && !warned_) {
            warned_ = true;
            log::Warn("tweens: more than %zu %s at once; the store grows (raise SetCapacity)",
                      capacity_, what_);
        }
        return i;
    }

    void Release(uint32_t i) {
        (*this)[i].next = free_;
        free_ = i;
        --live_;
    }

    // Free entries handed out again from the lowest index up.
    void RebuildFreeList() {
        // Walks from the top down, pushing to the front, so the lowest free index ends up first.
        // Dead entries are passed over because their links still hold a sequence's steps together.
        free_ = kNone;
        for (uint32_t i = Size(); i-- > 0;) {
            T& e = (*this)[i];
            if (e.life != Life::Free) continue;
            e.next = free_;
            free_ = i;
        }
    }

private:
    void AddChunk() {
        // Read before the chunk is added, when the size is still the index of the new chunk's
        // first entry.
        uint32_t base = Size();
        chunks_.push_back(std::make_unique<T[]>(kChunk));
        // The new chunk goes in front of the entries already free. After five chunks have been
        // reserved in a row, the first index handed out is therefore 256, not 0.
        for (uint32_t k = kChunk; k-- > 0;) {
            (*this)[base + k].next = free_;
            free_ = base + k;
        }
    }

    std::vector<std::unique_ptr<T[]>> chunks_;
    uint32_t free_ = kNone;
    std::size_t live_ = 0;
    std::size_t capacity_ = 0;
    bool warned_ = false;
    const char* what_;
};

// ---- handles ----

TweenData* Tween::Data() const {
    // Each handle method goes through this lookup, so on an empty or outdated handle the setters
    // change nothing and still return the handle for chaining.
    return sys_ ? sys_->TweenAt(index_, generation_) : nullptr;
}

Tween Tween::SetDelay(float seconds) const {
    if (TweenData* t = Data()) {
        // Joining a sequence folds the delay into the step's start time, and a started tween has
        // already waited it out, so in both cases a new delay is refused.
        if (t->parent != kNone || t->started)
            log::Warn("tweens: SetDelay on a tween that has started or is in a sequence");
        else
            t->delay = seconds > 0 ? seconds : 0;
    }
    return *this;
}

Tween Tween::SetEase(Ease ease) const {
    if (TweenData* t = Data()) t->ease = ease;
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    if (TweenData* t = Data()) {
        // The sequence's length already includes this step's loops, so changing them now would
        // leave that length wrong.
        if (t->parent != kNone) {
            log::Warn("tweens: SetLoops on a tween inside a sequence");
        } else {
            // Negative counts become -1, endless, and 0 becomes 1: a tween plays at least once.
            t->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
            t->loopType = type;
        }
    }
    return *this;
}

Tween Tween::SetId(std::string_view id) const {
    if (TweenData* t = Data()) t->id = sys_->Intern(id);
    return *this;
}

void Tween::Pause() const {
    if (TweenData* t = Data()) t->paused = true;
}
void Tween::Play() const {
    if (TweenData* t = Data()) t->paused = false;
}
void Tween::Kill() const {
    if (Data()) sys_->KillTween(index_);
}
bool Tween::IsActive() const {
    return Data() != nullptr;
}
bool Tween::IsPlaying() const {
    TweenData* t = Data();
    return t && !t->paused;
}

SequenceData* Sequence::Data() const {
    return sys_ ? sys_->SequenceAt(index_, generation_) : nullptr;
}

Sequence Sequence::Append(Tween tween) const {
    // The time of 0 is ignored when appending; the step starts at the sequence's current end.
    if (sys_) sys_->AddStep(*this, tween, 0, true);
    return *this;
}

Sequence Sequence::Insert(float at, Tween tween) const {
    if (sys_) sys_->AddStep(*this, tween, at > 0 ? at : 0, false);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (SequenceData* s = Data())
        if (seconds > 0) s->duration += seconds;
    return *this;
}

Sequence Sequence::SetDelay(float seconds) const {
    if (SequenceData* s = Data()) s->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Sequence Sequence::SetLoops(int loops, LoopType type) const {
    if (SequenceData* s = Data()) {
        s->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        s->loopType = type;
    }
    return *this;
}

Sequence Sequence::SetId(std::string_view id) const {
    if (SequenceData* s = Data()) s->id = sys_->Intern(id);
    return *this;
}

Sequence Sequence::SetOwner(GameObject* owner) const {
    if (SequenceData* s = Data()) s->owner = owner ? owner->Id() : ObjectId{};
    return *this;
}

void Sequence::Pause() const {
    if (SequenceData* s = Data()) s->paused = true;
}
void Sequence::Play() const {
    if (SequenceData* s = Data()) s->paused = false;
}
void Sequence::Kill() const {
    if (Data()) sys_->KillSequence(index_);
}
bool Sequence::IsActive() const {
    return Data() != nullptr;
}
bool Sequence::IsPlaying() const {
    SequenceData* s = Data();
    return s && !s->paused;
}
float Sequence::Duration() const {
    SequenceData* s = Data();
    return s ? float(s->duration) : 0.0f;
}

// ---- the system ----

TweenSystem::TweenSystem(Engine& engine)
    : engine_(engine),
      tweens_(std::make_unique<Store<TweenData>>("tweens")),
      sequences_(std::make_unique<Store<SequenceData>>("sequences")) {
    SetCapacity(200, 50);
    ids_.reserve(64);
    engine_.AddSystem(this);
}

TweenSystem::~TweenSystem() {
    engine_.RemoveSystem(this);
}

TweenSystem& TweenSystem::Of(const Engine& engine) {
    TweenSystem* s = engine.GetSystem<TweenSystem>();
    assert(s && "create a TweenSystem for this engine first");
    return *s;
}

void TweenSystem::SetCapacity(int tweens, int sequences) {
    std::size_t t = std::size_t(std::max(tweens, 0)), s = std::size_t(std::max(sequences, 0));
    // Steps take entries from the tween store, so each sequence reserves two more there: 200
    // tweens and 50 sequences make 300. The active list needs one slot per top-level entry, 250 in
    // that case.
    tweens_->SetCapacity(t + 2 * s);
    sequences_->SetCapacity(s);
    if (active_.capacity() < t + s) active_.reserve(t + s);
}

TweenData* TweenSystem::TweenAt(uint32_t index, uint32_t generation) {
    // The size check comes first because an index outside the chunks must not be used to look one
    // up.
    if (index >= tweens_->Size()) return nullptr;
    TweenData& t = (*tweens_)[index];
    return t.life == Life::Live && t.generation == generation ? &t : nullptr;
}

SequenceData* TweenSystem::SequenceAt(uint32_t index, uint32_t generation) {
    if (index >= sequences_->Size()) return nullptr;
    SequenceData& s = (*sequences_)[index];
    return s.life == Life::Live && s.generation == generation ? &s : nullptr;
}

// Points into the entry itself, which is recycled some time after it dies, so the pointer is for
// immediate use and not for keeping.
InlineCallback* TweenSystem::CompletionSlot(const Tween& h) {
    TweenData* t = TweenAt(h.index_, h.generation_);
    return t ? &t->callback : nullptr;
}

InlineCallback* TweenSystem::CompletionSlot(const Sequence& h) {
    SequenceData* s = SequenceAt(h.index_, h.generation_);
    return s ? &s->callback : nullptr;
}

// Numbers are table positions plus one, which leaves 0 to mean no identifier. The table stops at
// 65535 names, as the last number must fit in 16 bits.
uint16_t TweenSystem::Intern(std::string_view id) {
    if (id.empty()) return 0;
    int found = FindId(id);
    if (found) return uint16_t(found);
    if (ids_.size() >= UINT16_MAX) {
        log::Error("tweens: too many distinct identifiers; \"%.*s\" ignored", int(id.size()),
                   id.data());
        return 0;
    }
    ids_.emplace_back(id);
    return uint16_t(ids_.size());
}

int TweenSystem::FindId(std::string_view id) const {
    for (std::size_t i = 0; i < ids_.size(); ++i)
        if (ids_[i] == id) return int(i + 1);
    return 0;
}

// Resets a recycled entry field by field. The callback is not among them because ReleaseTween has
// already cleared it, and from and to are left for the caller and Capture to fill.
Tween TweenSystem::NewTween(Kind kind, GameObject* owner, float duration) {
    uint32_t i = tweens_->Acquire();
    TweenData& t = (*tweens_)[i];
    uint32_t gen = t.generation;
    t.life = Life::Live;
    t.kind = kind;
    t.ease = kDefaultEase;
    t.loopType = LoopType::Restart;
    t.rotate = RotateMode::Shortest;
    t.paused = t.started = false;
    t.fresh = true;
    t.size = 0;
    t.id = 0;
    t.loops = 1;
    t.vibrato = 10;
    t.duration = duration > 0 ? duration : 0;  // also turns NaN into 0
    // A duration of 0 gets a rate of 0 rather than a division by zero; Goto handles that case
    // before it uses the rate.
    t.perSecond = t.duration > 0 ? 1.0 / double(t.duration) : 0;
    t.delay = 0;
    t.elasticity = 1;
    t.clock = 0;
    t.born = engine_.time.time;
    t.at = 0;
    t.owner = owner ? owner->Id() : ObjectId{};
    t.ctx = nullptr;
    t.get = t.set = nullptr;
    t.next = t.prev = t.parent = kNone;
    // A callback step belongs to a sequence from the start, so it never enters the active list.
    // Other tweens run at top level until they join a sequence.
    if (kind != Kind::Callback) active_.push_back(i);
    return Tween(this, i, gen);
}

Tween TweenSystem::MakeTransform(Kind kind, GameObject* obj, const float* to, float duration) {
    if (!obj || obj->IsDestroyed()) {
        log::Error("tweens: a transform tween needs a live object");
        return {};
    }
    Tween h = NewTween(kind, obj, duration);
    TweenData& t = (*tweens_)[h.index_];
    // Reads three floats whatever the kind, so single-axis callers pad their array with zeros.
    std::copy(to, to + 3, t.to);
    return h;
}

Tween TweenSystem::MakeCustom(int size, void (*get)(), void (*set)(), void* ctx, const float* to,
                              float duration, GameObject* owner) {
    // A null owner is allowed and means that the tween is tied to no object's life. A destroyed
    // owner gives an empty handle without a log entry.
    if (!get || !set || !ctx) {
        log::Error("tweens: a property tween needs a getter, a setter and a context");
        return {};
    }
    if (owner && owner->IsDestroyed()) return {};
    Tween h = NewTween(Kind::Custom, owner, duration);
    TweenData& t = (*tweens_)[h.index_];
    t.size = uint8_t(size);
    t.get = get;
    t.set = set;
    t.ctx = ctx;
    // Reads four floats even for a value with one component, so the array must have that many.
    std::copy(to, to + 4, t.to);
    return h;
}

Tween TweenSystem::Move(GameObject* obj, Vector3 to, float duration) {
    float v[3] = {to.x, to.y, to.z};
    return MakeTransform(Kind::Move, obj, v, duration);
}
Tween TweenSystem::LocalMove(GameObject* obj, Vector3 to, float duration) {
    float v[3] = {to.x, to.y, to.z};
    return MakeTransform(Kind::LocalMove, obj, v, duration);
}
Tween TweenSystem::MoveX(GameObject* obj, float to, float duration) {
    float v[3] = {to, 0, 0};
    return MakeTransform(Kind::MoveX, obj, v, duration);
}
Tween TweenSystem::MoveY(GameObject* obj, float to, float duration) {
    // The target goes in slot 0 for the y axis as well; the kind picks the axis, not the slot.
    float v[3] = {to, 0, 0};
    return MakeTransform(Kind::MoveY, obj, v, duration);
}
Tween TweenSystem::LocalMoveX(GameObject* obj, float to, float duration) {
    float v[3] = {to, 0, 0};
    return MakeTransform(Kind::LocalMoveX, obj, v, duration);
}
Tween TweenSystem::LocalMoveY(GameObject* obj, float to, float duration) {
    float v[3] = {to, 0, 0};
    return MakeTransform(Kind::LocalMoveY, obj, v, duration);
}
Tween TweenSystem::Rotate(GameObject* obj, float toDegrees, float duration, RotateMode mode) {
    float v[3] = {toDegrees, 0, 0};
    Tween h = MakeTransform(Kind::Rotate, obj, v, duration);
    // The lookup finds nothing when the object was refused, so an empty handle passes through
    // untouched.
    if (TweenData* t = h.Data()) t->rotate = mode;
    return h;
}
Tween TweenSystem::LocalRotate(GameObject* obj, float toDegrees, float duration, RotateMode mode) {
    float v[3] = {toDegrees, 0, 0};
    Tween h = MakeTransform(Kind::LocalRotate, obj, v, duration);
    if (TweenData* t = h.Data()) t->rotate = mode;
    return h;
}
Tween TweenSystem::Scale(GameObject* obj, Vector3 to, float duration) {
    float v[3] = {to.x, to.y, to.z};
    return MakeTransform(Kind::Scale, obj, v, duration);
}
Tween TweenSystem::PunchScale(GameObject* obj, Vector3 punch, float duration, int vibrato,
                              float elasticity) {
    float v[3] = {punch.x, punch.y, punch.z};
    Tween h = MakeTransform(Kind::PunchScale, obj, v, duration);
    if (TweenData* t = h.Data()) {
        // At least one full swing, since with none the sine would stay at 0 and nothing would
        // move.
        t->vibrato = std::max(vibrato, 1);
        t->elasticity = mathf::Clamp01(elasticity);
    }
    return h;
}

Sequence TweenSystem::NewSequence() {
    uint32_t i = sequences_->Acquire();
    SequenceData& s = (*sequences_)[i];
    uint32_t gen = s.generation;
    s.life = Life::Live;
    s.loopType = LoopType::Restart;
    s.paused = false;
    s.fresh = true;
    s.id = 0;
    s.loops = 1;
    s.cycle = 0;
    s.delay = 0;
    s.duration = 0;
    s.clock = 0;
    s.born = engine_.time.time;
    s.local = -1;
    s.first = s.last = kNone;
    s.owner = {};
    active_.push_back(i | kSequenceBit);
    return Sequence(this, i, gen);
}

// Steps are kept sorted by start time (equal times in the order they were added), so one
// walk plays them in time order and a later tween on a shared property writes last.
void TweenSystem::LinkStep(uint32_t seq, uint32_t i) {
    Store<TweenData>& store = *tweens_;
    SequenceData& s = (*sequences_)[seq];
    TweenData& t = store[i];
    // Searching from the end makes an append cheap. With steps at 0, 1 and 1, a new one at 1 goes
    // last and one at 0.5 goes after the first; the strict comparison keeps equal times in order.
    uint32_t after = s.last;
    while (after != kNone && store[after].at > t.at) after = store[after].prev;
    t.prev = after;
    t.next = after == kNone ? s.first : store[after].next;
    if (t.next != kNone)
        store[t.next].prev = i;
    else
        s.last = i;
    if (after != kNone)
        store[after].next = i;
    else
        s.first = i;
}

bool TweenSystem::AddStep(const Sequence& sh, const Tween& th, double at, bool append) {
    SequenceData* s = SequenceAt(sh.index_, sh.generation_);
    TweenData* t = TweenAt(th.index_, th.generation_);
    if (!s) return false;
    // The clock is tested as well because a tween still waiting out its delay has not started but
    // has already run at top level.
    if (!t || t->parent != kNone || t->started || t->clock > 0) {
        log::Warn("tweens: only a new tween that is not in a sequence can join one");
        return false;
    }
    // Has to come before the span is used, or the sequence would become infinitely long.
    if (t->loops < 0) {
        log::Warn("tweens: an endless tween inside a sequence plays once");
        t->loops = 1;
    }
    // It leaves the top level: its slot in the active list becomes a tombstone (searched
    // from the back, where a tween made just now sits).
    for (std::size_t k = active_.size(); k-- > 0;)
        if (active_[k] == th.index_) {
            active_[k] = kTombstone;
            dirty_ = true;
            break;
        }
    t->parent = sh.index_;
    t->id = 0;
    // Onto a sequence of 1 s, a tween of 1 s with a delay of 0.5 and 2 loops is appended at 1.5,
    // and the sequence grows to 3.5. An insert that ends earlier leaves the length alone.
    t->at = (append ? s->duration : at) + t->delay;
    s->duration = std::max(s->duration, t->at + t->Span());
    LinkStep(sh.index_, th.index_);
    return true;
}

InlineCallback* TweenSystem::NewCallbackStep(const Sequence& sh, double at) {
    SequenceData* s = SequenceAt(sh.index_, sh.generation_);
    if (!s) return nullptr;
    Tween h = NewTween(Kind::Callback, nullptr, 0);
    TweenData& t = (*tweens_)[h.index_];
    s = SequenceAt(sh.index_, sh.generation_);  // still there: stores never move
    t.parent = sh.index_;
    // A negative time means append. The callback takes no time itself, but one placed past the end
    // stretches the sequence up to it.
    t.at = at < 0 ? s->duration : at;
    s->duration = std::max(s->duration, t.at);
    LinkStep(sh.index_, h.index_);
    return &t.callback;
}

// ---- identifiers and the halt ----

template <class Fn>
int TweenSystem::ForEachTopLevel(int id, Fn&& fn) {
    int n = 0;
    for (uint32_t a : active_) {
        if (a == kTombstone) continue;
        if (a & kSequenceBit) {
            SequenceData& s = (*sequences_)[a & ~kSequenceBit];
            if (s.life == Life::Live && (id < 0 || s.id == id)) {
                fn(&s, nullptr, a & ~kSequenceBit);
                ++n;
            }
        } else {
            TweenData& t = (*tweens_)[a];
            if (t.life == Life::Live && t.parent == kNone && (id < 0 || t.id == id)) {
                fn(nullptr, &t, a);
                ++n;
            }
        }
    }
    return n;
}

int TweenSystem::Pause(std::string_view id) {
    int n = FindId(id);
    // An unknown identifier has to stop here: going on with 0 would match the entries that have no
    // identifier.
    if (!n) return 0;
    return ForEachTopLevel(n, [](SequenceData* s, TweenData* t, uint32_t) {
        if (s) s->paused = true;
        if (t) t->paused = true;
    });
}

int TweenSystem::Play(std::string_view id) {
    int n = FindId(id);
    if (!n) return 0;
    return ForEachTopLevel(n, [](SequenceData* s, TweenData* t, uint32_t) {
        if (s) s->paused = false;
        if (t) t->paused = false;
    });
}

int TweenSystem::Kill(std::string_view id) {
    int n = FindId(id);
    if (!n) return 0;
    bool wasUpdating = updating_;
    // Also keeps Collect from compacting the list while it is being walked. The old value is put
    // back afterwards, so a kill made from a callback still leaves collection to the running
    // update.
    updating_ = true;  // one collection at the end, not one per kill
    int found = ForEachTopLevel(n, [this](SequenceData* s, TweenData*, uint32_t i) {
        if (s)
            KillSequence(i);
        else
            KillTween(i);
    });
    updating_ = wasUpdating;
    if (!updating_) Collect();
    return found;
}

void TweenSystem::PauseAll() {
    ForEachTopLevel(-1, [](SequenceData* s, TweenData* t, uint32_t) {
        if (s) s->paused = true;
        if (t) t->paused = true;
    });
}

void TweenSystem::PlayAll() {
    ForEachTopLevel(-1, [](SequenceData* s, TweenData* t, uint32_t) {
        if (s) s->paused = false;
        if (t) t->paused = false;
    });
}

void TweenSystem::KillAll() {
    bool wasUpdating = updating_;
    updating_ = true;
    ForEachTopLevel(-1, [this](SequenceData* s, TweenData*, uint32_t i) {
        if (s)
            KillSequence(i);
        else
            KillTween(i);
    });
    updating_ = wasUpdating;
    if (!updating_) Collect();
}

void TweenSystem::ClearRecycled() {
    // During an update the dead entries stay until its end, and only those already free are put in
    // order.
    if (!updating_) Collect();
    tweens_->RebuildFreeList();
    sequences_->RebuildFreeList();
}

void TweenSystem::Halt() {
    PauseAll();
    KillAll();
    ClearRecycled();
}

int TweenSystem::ActiveCount() const {
    int n = 0;
    for (uint32_t a : active_) {
        if (a == kTombstone) continue;
        if (a & kSequenceBit)
            n += (*sequences_)[a & ~kSequenceBit].life == Life::Live;
        else
            n += (*tweens_)[a].life == Life::Live && (*tweens_)[a].parent == kNone;
    }
    return n;
}

// ---- killing and releasing ----

void TweenSystem::KillTween(uint32_t i) {
    TweenData& t = (*tweens_)[i];
    if (t.life != Life::Live) return;
    // No completion callback is called for a kill. With the generation raised, handles stop
    // working at once, although the entry stays in the store.
    t.life = Life::Dead;
    ++t.generation;
    dirty_ = true;
    // A step stays linked until its sequence goes; a top-level tween goes at collection.
    if (t.parent == kNone && !updating_) Collect();
}

// The links stay intact, so a walk in progress can go on and ReleaseSequence can find the steps
// later.
void TweenSystem::KillSteps(uint32_t seq) {
    for (uint32_t j = (*sequences_)[seq].first; j != kNone; j = (*tweens_)[j].next) {
        TweenData& t = (*tweens_)[j];
        if (t.life == Life::Live) {
            t.life = Life::Dead;
            ++t.generation;
        }
    }
}

void TweenSystem::KillSequence(uint32_t i) {
    SequenceData& s = (*sequences_)[i];
    if (s.life != Life::Live) return;
    s.life = Life::Dead;
    ++s.generation;
    dirty_ = true;
    // Steps die with their sequence, so handles to them go out of date as well.
    KillSteps(i);
    if (!updating_) Collect();
}

// Expects a dead entry whose generation has already been raised; raising it again is not done
// here.
void TweenSystem::ReleaseTween(uint32_t i) {
    TweenData& t = (*tweens_)[i];
    t.callback.Reset();
    t.life = Life::Free;
    t.ctx = nullptr;
    t.parent = t.prev = kNone;
    tweens_->Release(i);
}

void TweenSystem::ReleaseSequence(uint32_t i) {
    SequenceData& s = (*sequences_)[i];
    for (uint32_t j = s.first; j != kNone;) {
        // Read before the release, which reuses the same link for the free list.
        uint32_t next = (*tweens_)[j].next;
        ReleaseTween(j);
        j = next;
    }
    s.first = s.last = kNone;
    s.callback.Reset();
    s.life = Life::Free;
    sequences_->Release(i);
}

// Finished and killed entries go back to the store here, never while a callback may still be
// running from them.
void TweenSystem::Collect() {
    if (!dirty_) return;
    dirty_ = false;
    // Survivors move down in place and keep their order, which is also the order in which they are
    // updated each frame.
    std::size_t w = 0;
    for (std::size_t r = 0; r < active_.size(); ++r) {
        uint32_t a = active_[r];
        if (a == kTombstone) continue;
        if (a & kSequenceBit) {
            if ((*sequences_)[a & ~kSequenceBit].life == Life::Dead) {
                ReleaseSequence(a & ~kSequenceBit);
                continue;
            }
        } else if ((*tweens_)[a].life == Life::Dead) {
            ReleaseTween(a);
            continue;
        }
        active_[w++] = a;
    }
    active_.resize(w);
}

// ---- playing ----

GameObject* TweenSystem::Target(const TweenData& t) const {
    if (t.owner.IsNull()) return nullptr;
    GameObject* o = engine_.Resolve(t.owner);
    return o && !o->IsDestroyed() ? o : nullptr;
}

// Goto calls this once, when the tween first plays. A delayed tween or a later step thus starts
// from where its target is by then, not from where it was at creation.
void TweenSystem::Capture(TweenData& t, GameObject* o) {
    switch (t.kind) {
        case Kind::Callback:
            break;
        case Kind::Move: {
            Vector3 p = o->Position();
            t.from[0] = p.x, t.from[1] = p.y, t.from[2] = p.z;
            break;
        }
        case Kind::LocalMove: {
            Vector3 p = o->LocalPosition();
            t.from[0] = p.x, t.from[1] = p.y, t.from[2] = p.z;
            break;
        }
        case Kind::MoveX:
            t.from[0] = o->Position().x;
            break;
        case Kind::MoveY:
            t.from[0] = o->Position().y;
            break;
        case Kind::LocalMoveX:
            t.from[0] = o->LocalPosition().x;
            break;
        case Kind::LocalMoveY:
            t.from[0] = o->LocalPosition().y;
            break;
        case Kind::Rotate:
        case Kind::LocalRotate: {
            float cur = t.kind == Kind::Rotate ? o->Rotation() : o->LocalRotation();
            if (t.rotate == RotateMode::Shortest) {
                t.from[0] = cur;
                // The end is rewritten relative to the current angle: from 350 to 10 the
                // difference is 20, so it becomes 370 and the turn crosses 360 instead of going
                // back 340 degrees. This relies on running once.
                t.to[0] = cur + mathf::DeltaAngle(cur, t.to[0]);
            } else {
                // The target stays as given, so values beyond one turn make extra turns: from 30
                // to 750 is two full rounds.
                t.from[0] = mathf::Repeat360(cur);
            }
            break;
        }
        case Kind::Scale:
        case Kind::PunchScale: {
            Vector3 s = o->LocalScale();
            t.from[0] = s.x, t.from[1] = s.y, t.from[2] = s.z;
            break;
        }
        case Kind::Custom:
            switch (t.size) {
                case 1:
                    tween_detail::Value<float>::Store(
                        reinterpret_cast<TweenGetter<float>>(t.get)(t.ctx), t.from);
                    break;
                case 2:
                    tween_detail::Value<Vector2>::Store(
                        reinterpret_cast<TweenGetter<Vector2>>(t.get)(t.ctx), t.from);
                    break;
                case 3:
                    tween_detail::Value<Vector3>::Store(
                        reinterpret_cast<TweenGetter<Vector3>>(t.get)(t.ctx), t.from);
                    break;
                default:
                    tween_detail::Value<Color>::Store(
                        reinterpret_cast<TweenGetter<Color>>(t.get)(t.ctx), t.from);
                    break;
            }
            break;
    }
}

namespace {
// Fading swings: `vibrato` full swings, the far side scaled by the elasticity.
float Punch(float x, int vibrato, float elasticity) {
    float w = std::sin(2 * kPi * float(vibrato) * x);
    if (w < 0) w *= elasticity;
    return w * (1 - x);
}
}  // namespace

void TweenSystem::Apply(TweenData& t, float x, GameObject* o) {
    const float e = Evaluate(t.ease, x);
    // The ends are written exactly: a yoyo comes back to where it was, bit for bit.
    auto at = [&](int k) { return e == 1 ? t.to[k] : t.from[k] + (t.to[k] - t.from[k]) * e; };
    switch (t.kind) {
        case Kind::Callback:
            break;
        case Kind::Move:
            o->SetPosition({at(0), at(1), at(2)});
            break;
        case Kind::LocalMove:
            o->SetLocalPosition({at(0), at(1), at(2)});
            break;
        // The other axes are read afresh on each write, so tweens on x and y of the same object
        // can run together without undoing each other.
        case Kind::MoveX: {
            Vector3 p = o->Position();
            p.x = at(0);
            o->SetPosition(p);
            break;
        }
        case Kind::MoveY: {
            Vector3 p = o->Position();
            p.y = at(0);
            o->SetPosition(p);
            break;
        }
        case Kind::LocalMoveX: {
            Vector3 p = o->LocalPosition();
            p.x = at(0);
            o->SetLocalPosition(p);
            break;
        }
        case Kind::LocalMoveY: {
            Vector3 p = o->LocalPosition();
            p.y = at(0);
            o->SetLocalPosition(p);
            break;
        }
        case Kind::Rotate:
            o->SetRotation(at(0));
            break;
        case Kind::LocalRotate:
            o->SetLocalRotation(at(0));
            break;
        case Kind::Scale:
            o->SetLocalScale({at(0), at(1), at(2)});
            break;
        case Kind::PunchScale: {
            // Takes the plain progress x, so the ease has no effect on a punch.
            float w = Punch(x, t.vibrato, t.elasticity);
            o->SetLocalScale(
                {t.from[0] + t.to[0] * w, t.from[1] + t.to[1] * w, t.from[2] + t.to[2] * w});
            break;
        }
        case Kind::Custom:
            switch (t.size) {
                case 1:
                    reinterpret_cast<TweenSetter<float>>(t.set)(t.ctx, at(0));
                    break;
                case 2:
                    reinterpret_cast<TweenSetter<Vector2>>(t.set)(t.ctx, {at(0), at(1)});
                    break;
                case 3:
                    reinterpret_cast<TweenSetter<Vector3>>(t.set)(t.ctx, {at(0), at(1), at(2)});
                    break;
                default:
                    reinterpret_cast<TweenSetter<Color>>(t.set)(t.ctx,
                                                                {at(0), at(1), at(2), at(3)});
                    break;
            }
            break;
    }
}

// Puts the tween at `p` seconds into its play (delay excluded, loops included).
void TweenSystem::Goto(TweenData& t, double p, GameObject* o) {
    // The start value is read once and kept, so later loops, rewinds and backward passes all go
    // back to the same place.
    if (!t.started) {
        Capture(t, o);
        t.started = true;
    }
    float x;
    int cycle;
    const double span = t.Span();
    if (t.duration <= 0 || Reached(p, span)) {
        // The end falls in the last loop: in a yoyo, 3 loops give cycle 2 and finish at the end
        // value, while 2 loops give cycle 1, which turns x into 0 and finishes at the start value.
        cycle = t.loops < 0 ? 0 : t.loops - 1;
        x = 1;
    } else {
        // With a duration of 2 and 3 loops, 5 seconds give 2.5 loops: 2 whole ones, so an even
        // cycle running forwards, and x = 0.5.
        const double loopsRun = std::max(p, 0.0) * t.perSecond;
        const int64_t whole = int64_t(loopsRun);  // not negative: truncation is the floor
        cycle = int(whole & 1);                   // only odd or even matters from here
        x = float(loopsRun - double(whole));
    }
    if (t.loopType == LoopType::Yoyo && (cycle & 1)) x = 1 - x;
    Apply(t, x, o);
}

void TweenSystem::CompleteTween(uint32_t i) {
    TweenData& t = (*tweens_)[i];
    // Marked dead before the callback runs, so in there the tween's own handle is already inactive
    // and killing it does nothing. The entry keeps its contents until collection.
    t.life = Life::Dead;
    ++t.generation;
    dirty_ = true;
    if (t.callback) t.callback();
}

void TweenSystem::CompleteSequence(uint32_t i) {
    SequenceData& s = (*sequences_)[i];
    s.life = Life::Dead;
    ++s.generation;
    dirty_ = true;
    // Steps are ended before the completion callback, which therefore sees no handle of this
    // sequence still active.
    KillSteps(i);
    if (s.callback) s.callback();
}

void TweenSystem::UpdateTween(uint32_t i, float dt, double now) {
    TweenData& t = (*tweens_)[i];
    if (t.life != Life::Live || t.parent != kNone || t.paused) return;
    // A tween made earlier in this same frame was born at the current time, so it advances by 0
    // and does not get time from before it existed. After that the full frame counts.
    double adv = t.fresh ? std::min(double(dt), now - t.born) : double(dt);
    t.fresh = false;
    GameObject* o = Target(t);
    if (!o && !t.owner.IsNull()) {
        KillTween(i);
        return;
    }
    t.clock += adv;
    // While the delay runs nothing is read or written, so the object can still be moved by others.
    if (!Reached(t.clock, t.delay)) return;
    const double p = std::max(0.0, t.clock - t.delay);
    const bool done = Reached(p, t.Span());
    // A finished tween is placed at exactly its span, whatever the frame overshot, so it lands on
    // its final value before the callback runs.
    Goto(t, done ? t.Span() : p, o);
    if (done) CompleteTween(i);
}

// Plays the sequence's steps from `from` to `to` within one loop; backwards for the second
// half of a yoyo. False once the sequence has been killed by a callback.
bool TweenSystem::Pass(uint32_t si, double from, double to, bool backward) {
    auto alive = [&] { return (*sequences_)[si].life == Life::Live; };
    const SequenceData& s = (*sequences_)[si];
    if (!backward) {
        for (uint32_t j = s.first; j != kNone;) {
            TweenData& t = (*tweens_)[j];
            // The next link is taken before any callback runs.
            j = t.next;
            // The steps are sorted, so the rest start later still.
            if (!Reached(to, t.at)) break;
            if (t.life != Life::Live) continue;
            if (t.kind == Kind::Callback) {
                // Calls when the step's time lies after `from` and up to `to`. If one frame ends
                // at 0.5, a callback at 0.5 runs then, and the next frame, starting from 0.5,
                // leaves it out.
                if (from < 0 || !Reached(from, t.at)) {
                    t.callback();
                    if (!alive()) return false;
                }
                continue;
            }
            const double end = t.at + t.Span();
            // A step that had finished before this window is not written again, so it does not
            // overwrite a later step on the same property.
            if (from >= 0 && Reached(from, end)) continue;
            GameObject* o = Target(t);
            if (!o && !t.owner.IsNull()) {
                t.life = Life::Dead;  // its object is gone; the rest plays on
                ++t.generation;
                continue;
            }
            const bool ends = Reached(to, end);
            Goto(t, ends ? t.Span() : std::clamp(to - t.at, 0.0, t.Span()), o);
            // The step stays live, as the sequence may loop; its completion callback runs each
            // time a forward pass reaches its end, and backward passes do not call it.
            if (ends && t.callback) {
                t.callback();
                if (!alive()) return false;
            }
        }
        return true;
    }
    // Backwards: `from` and `to` count from the end of the loop.
    const double hi = s.duration - from, lo = s.duration - to;
    for (uint32_t j = s.last; j != kNone;) {
        TweenData& t = (*tweens_)[j];
        j = t.prev;
        if (t.life != Life::Live) continue;
        if (t.kind == Kind::Callback) {
            // The mirror of the forward test: the time must be at or above the low mark and below
            // the high one, so a callback is not repeated in the next window.
            if (ReachedBack(lo, t.at) && !ReachedBack(hi, t.at)) {
                t.callback();
                if (!alive()) return false;
            }
            continue;
        }
        const double end = t.at + t.Span();
        // Skips steps the way back has not yet entered and those it has already left through their
        // start.
        if (!ReachedBack(lo, end) || ReachedBack(hi, t.at)) continue;
        GameObject* o = Target(t);
        if (!o && !t.owner.IsNull()) {
            t.life = Life::Dead;
            ++t.generation;
            continue;
        }
        // A window that passes the step's start is clamped to 0, which puts the step back at its
        // start value.
        Goto(t, std::clamp(lo - t.at, 0.0, t.Span()), o);
    }
    return true;
}

// Back to the start values, latest step first, before a loop plays again from the start.
bool TweenSystem::Rewind(uint32_t si) {
    // The order matters when steps share a property: after moves from 0 to 5 and 5 to 8, undoing
    // the second gives 5, then undoing the first gives 0.
    for (uint32_t j = (*sequences_)[si].last; j != kNone;) {
        TweenData& t = (*tweens_)[j];
        j = t.prev;
        // A step that has not started has no start value to return to, and going to it would read
        // one too early.
        if (t.life != Life::Live || t.kind == Kind::Callback || !t.started) continue;
        GameObject* o = Target(t);
        if (!o && !t.owner.IsNull()) continue;
        Goto(t, 0, o);
    }
    return true;
}

void TweenSystem::UpdateSequence(uint32_t si, float dt, double now) {
    SequenceData& s = (*sequences_)[si];
    if (s.life != Life::Live || s.paused) return;
    double adv = s.fresh ? std::min(double(dt), now - s.born) : double(dt);
    s.fresh = false;
    if (!s.owner.IsNull()) {
        GameObject* o = engine_.Resolve(s.owner);
        if (!o || o->IsDestroyed()) {
            KillSequence(si);
            return;
        }
    }
    // Taken before the clock moves, so only time after the delay is played: with a delay of 1,
    // going from 0.9 to 1.2 leaves 0.2.
    const double before = std::max(0.0, s.clock - s.delay);
    s.clock += adv;
    if (!Reached(s.clock, s.delay)) return;
    double remaining = std::max(0.0, s.clock - s.delay) - before;

    const double length = s.duration;
    // Loops are ignored here, because an endless sequence without length would never leave the
    // loop below.
    if (length <= kSlack) {  // nothing to wait for: one pass and done
        if (Pass(si, -1, length, false)) CompleteSequence(si);
        return;
    }
    // One long frame can cover several loops. With a length of 1, a position of 0.5 and 2.2 s to
    // play, a restarting sequence finishes two loops and stops at 0.7 in the third, if its loop
    // count allows.
    for (;;) {
        const double from = s.local;
        // Before the loop begins the position is -1, which Pass must see, while the arithmetic has
        // to count from 0.
        const double base = std::max(from, 0.0);
        const bool backward = s.loopType == LoopType::Yoyo && (s.cycle & 1);
        if (!Reached(base + remaining, length)) {
            s.local = base + remaining;
            Pass(si, from, s.local, backward);
            return;
        }
        remaining = std::max(0.0, remaining - (length - base));
        // After a callback has killed the sequence, neither the next loop nor its completion may
        // follow.
        if (!Pass(si, from, length, backward)) return;
        ++s.cycle;
        if (s.loops >= 0 && s.cycle >= s.loops) {
            CompleteSequence(si);
            return;
        }
        if (s.loopType == LoopType::Restart) {
            Rewind(si);
            s.local = -1;
        } else {
            // Starting from 0 instead of -1 marks the turning point as already played. In a 2 s
            // yoyo, a callback at 2 runs at the end of the forward pass and is not run again as
            // the way back begins.
            s.local = 0;
        }
    }
}

void TweenSystem::Tweens(float scaledDt) {
    // Written as a negation so that NaN is turned away as well.
    if (!(scaledDt > 0)) return;  // time stands still: nothing starts, moves or calls back
    const double now = engine_.time.time;
    updating_ = true;
    // By index: callbacks may add tweens (they play from the next frame) or grow the list.
    for (std::size_t k = 0; k < active_.size(); ++k) {
        uint32_t a = active_[k];
        if (a == kTombstone) continue;
        if (a & kSequenceBit)
            UpdateSequence(a & ~kSequenceBit, scaledDt, now);
        else
            UpdateTween(a, scaledDt, now);
    }
    // From here on a kill collects at once again; entries that died during the walk are recycled
    // now that no callback is running.
    updating_ = false;
    Collect();
}

}  // namespace tira
