// The one place that knows where the toolchain keeps coroutines.
#pragma once

#if __has_include(<coroutine>) && !defined(__clang__) || (defined(__clang__) && __clang_major__ >= 15 && __has_include(<coroutine>))
#include <coroutine>
namespace tira::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace tira::coro
#else
#include <experimental/coroutine>
namespace tira::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace tira::coro
#endif
