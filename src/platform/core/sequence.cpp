/*
 * Runs coroutines against game time and recycles memory blocks by size. Start resumes a sequence
 * at once up to its first wait, the wait records a wake time in the promise, and Run resumes those
 * that are due. Stopping only marks an entry; Compact destroys it once runDepth_ is back to zero,
 * so a coroutine can stop itself or others while running.
 */
#include "core/sequence.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "core/engine.h"

namespace tira {

namespace frame_pool {
namespace {
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are recycled
struct FreeNode {
    FreeNode* next;
};
FreeNode* g_free[kClasses] = {};
}  // namespace

void* Allocate(std::size_t size) {
    // Rounds up to whole granules: 100 bytes fall in class 2 and get 128, so any block on a list
    // fits any request of its class.
    std::size_t cls = (size + kGranule - 1) / kGranule;
    if (cls >= kClasses) return ::operator new(size);
    if (FreeNode* n = g_free[cls]) {
        g_free[cls] = n->next;
        return n;
    }
    return ::operator new(cls* kGranule);
}

// The size must match the one given to Allocate, since it alone picks the list. The link is
// written over the block's own first bytes.
void Free(void* p, std::size_t size) {
    std::size_t cls = (size + kGranule - 1) / kGranule;
    if (cls >= kClasses) {
        ::operator delete(p);
        return;
    }
    auto* n = static_cast<FreeNode*>(p);
    n->next = g_free[cls];
    g_free[cls] = n;
}
}  // namespace frame_pool

// Counts from the time of the latest Run: with now at 2.0, a wait of 0.5 wakes at 2.4999999.
void Wait::await_suspend(TimedSequence::Handle h) const noexcept {
    // Waits compare against the frame's game time; a hair of slack keeps 144 steps of 1/144
    // equal to one second.
    h.promise().wakeAt = Engine::Current().sequences.now + double(seconds) - 1e-7;
}

Scheduler::Scheduler() {
    entries_.reserve(256);
}

Scheduler::~Scheduler() {
    for (auto& e : entries_)
        if (e.h) e.h.destroy();
}

void Scheduler::Start(TimedSequence seq, Component* owner, ObjectId ownerObject) {
    TimedSequence::Handle h = seq.Release();
    if (!h) return;
    entries_.push_back({h, owner, ownerObject, false});
    // An index, not a reference, because the first run may start further sequences and make
    // entries_ reallocate.
    std::size_t idx = entries_.size() - 1;
    ++runDepth_;
    h.resume();
    --runDepth_;
    // The first run may have stopped it or finished it.
    if (h.done() && !entries_[idx].stopped) entries_[idx].stopped = true;
    if (runDepth_ == 0) Compact();
}

void Scheduler::StopAll(const Component* owner) {
    for (auto& e : entries_)
        if (e.owner == owner) e.stopped = true;
    if (runDepth_ == 0) Compact();
}

void Scheduler::StopAllOfObject(ObjectId obj) {
    for (auto& e : entries_)
        if (e.object == obj) e.stopped = true;
    if (runDepth_ == 0) Compact();
}

void Scheduler::StopEverything() {
    for (auto& e : entries_) e.stopped = true;
    if (runDepth_ == 0) Compact();
}

void Scheduler::Run(double t) {
    now = t;
    ++runDepth_;
    // Sequences started during this pass wait for the next frame.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (entries_[i].stopped) continue;
        TimedSequence::Handle h = entries_[i].h;
        if (h.promise().wakeAt > now) continue;
        // The handle stays valid afterwards, even if the sequence stopped itself, because the
        // raised runDepth_ holds Compact back.
        h.resume();
        if (h.done()) entries_[i].stopped = true;
    }
    --runDepth_;
    if (runDepth_ == 0) Compact();
}

// Must not run while a sequence is being resumed: it destroys coroutine frames and shifts the
// indices that Start and Run hold.
void Scheduler::Compact() {
    auto it = std::remove_if(entries_.begin(), entries_.end(), [](Entry& e) {
        if (!e.stopped) return false;
        e.h.destroy();
        return true;
    });
    entries_.erase(it, entries_.end());
}

std::size_t Scheduler::Running() const {
    std::size_t c = 0;
    for (const auto& e : entries_) c += e.stopped ? 0 : 1;
    return c;
}

}  // namespace tira
