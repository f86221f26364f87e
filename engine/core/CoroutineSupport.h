#pragma once
// The C++20 coroutine names in std, also where the standard library has them only as
// <experimental/coroutine> (the libc++ of Debian's emscripten, which the web build uses).
// The compiler finds the experimental traits itself there; the aliases let our code say
// std::coroutine_handle everywhere.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>

namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
