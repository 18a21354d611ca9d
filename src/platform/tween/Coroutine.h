#pragma once
// The coroutine library types under one name. A C++ library that predates
// <coroutine> (a browser toolchain's) still has them in <experimental/coroutine>,
// which its compiler accepts for the same language feature.
#if __has_include(<coroutine>)
#include <coroutine>
namespace octo::coro {
using std::coroutine_handle;
using std::suspend_always;
} // namespace octo::coro
#else
#include <experimental/coroutine>
namespace octo::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace octo::coro
#endif
