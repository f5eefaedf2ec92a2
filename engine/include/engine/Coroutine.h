#pragma once
// The coroutine names the engine's sequences are built on. C++20's
// <coroutine> where the standard library has it; the browser toolchain's
// libc++ has only the Coroutines TS header, whose names the compiler there
// looks up instead. Code says engine::coro::coroutine_handle either way.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
} // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace engine::coro
#endif
