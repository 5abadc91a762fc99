#pragma once

// The C++20 coroutine support types under their standard names. The browser build's libc++ (13)
// still has them only as std::experimental, which its compiler (clang 14) accepts just the same.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
