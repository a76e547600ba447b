// Timed sequences: coroutines that wait seconds of game time between their steps.
//
//   TimedSequence Respawn() {
//       co_await Wait(3.5f);
//       ...
//   }
//   StartSequence(Respawn());
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

#include "core/coro.h"
#include "core/handle.h"

namespace tira {

class Component;

// Recycles coroutine frames by size class, so a warm game starts sequences without the heap.
namespace frame_pool {
void* Allocate(std::size_t size);
void Free(void* p, std::size_t size);
}  // namespace frame_pool

class TimedSequence {
public:
    struct promise_type {
        double wakeAt = 0;  // game time at which to resume
        TimedSequence get_return_object() {
            return TimedSequence(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        static void* operator new(std::size_t n) { return frame_pool::Allocate(n); }
        static void operator delete(void* p, std::size_t n) { frame_pool::Free(p, n); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    TimedSequence() = default;
    explicit TimedSequence(Handle h) : h_(h) {}
    TimedSequence(TimedSequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    TimedSequence& operator=(TimedSequence&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    TimedSequence(const TimedSequence&) = delete;
    TimedSequence& operator=(const TimedSequence&) = delete;
    ~TimedSequence() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

// co_await Wait(s): resume at the first frame whose game time is at least now + s.
// Wait(0) resumes next frame.
struct Wait {
    float seconds;
    explicit Wait(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedSequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Runs sequences in the order they were started, after the every-frame handlers.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the sequence up to its first wait, then on later frames.
    void Start(TimedSequence seq, Component* owner, ObjectId ownerObject);
    void StopAll(const Component* owner);
    void StopAllOfObject(ObjectId obj);
    void StopEverything();
    // Resume every sequence whose wait is over at game time `now`.
    void Run(double now);
    std::size_t Running() const;

    double now = 0;  // game time seen by Wait

private:
    struct Entry {
        TimedSequence::Handle h;
        Component* owner;
        ObjectId object;
        bool stopped;
    };
    void Compact();
    std::vector<Entry> entries_;
    int runDepth_ = 0;
};

}  // namespace tira
