// A callable stored inside its owner, never on the heap: tween callbacks are made by the
// thousand during play, and the game captures little (`[this]`, `[this, i]`, a pointer or two).
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace tira {

class InlineCallback {
public:
    static constexpr std::size_t kCapacity = 32;

    InlineCallback() = default;
    ~InlineCallback() { Reset(); }
    InlineCallback(const InlineCallback&) = delete;
    InlineCallback& operator=(const InlineCallback&) = delete;

    template <class F>
    void Emplace(F&& f) {
        using D = std::decay_t<F>;
        static_assert(sizeof(D) <= kCapacity,
                      "callback captures too much: capture `this` or a few pointers and look "
                      "the rest up when it runs");
        static_assert(alignof(D) <= alignof(std::max_align_t), "over-aligned callback");
        static_assert(std::is_invocable_v<D&>, "callback must take no arguments");
        Reset();
        ::new (static_cast<void*>(buf_)) D(std::forward<F>(f));
        call_ = [](void* p) { (*static_cast<D*>(p))(); };
        if constexpr (!std::is_trivially_destructible_v<D>)
            destroy_ = [](void* p) { static_cast<D*>(p)->~D(); };
        else
            destroy_ = nullptr;
    }

    void Reset() {
        if (destroy_) destroy_(buf_);
        call_ = nullptr;
        destroy_ = nullptr;
    }

    explicit operator bool() const { return call_ != nullptr; }
    void operator()() {
        if (call_) call_(buf_);
    }

private:
    alignas(std::max_align_t) unsigned char buf_[kCapacity];
    void (*call_)(void*) = nullptr;
    void (*destroy_)(void*) = nullptr;
};

}  // namespace tira
