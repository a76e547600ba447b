// The one place that knows where the toolchain keeps coroutines.
#pragma once

#include <version>

// libstdc++ (g++, and clang on Debian) has them in the standard; libc++ 13 (emscripten 3.1.6)
// only as experimental.
#if defined(__cpp_lib_coroutine)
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
