#pragma once
// Timed sequences: C++20 coroutines owned by a behaviour and resumed by the
// frame loop ("wait 3 seconds, then ...").
//
//   engine::Sequence Foo::Later() {
//       co_await engine::Wait(3.0f);   // scaled game time: stands still at time scale 0
//       Panel->SetActive(true);
//   }
//   StartSequence(Later(), "Later");
#include "engine/Coroutine.h"
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind { None, Scaled, Realtime, NextFrame, Until };

class Sequence {
public:
    struct promise_type {
        WaitKind kind = WaitKind::None;
        double until = 0.0;                 // scaled or unscaled seconds, by kind
        std::function<bool()> predicate;    // for Until
        bool failed = false;                // an exception escaped the body

        Sequence get_return_object() { return Sequence(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : m_handle(h) {}
    Sequence(Sequence&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            if (m_handle) m_handle.destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (m_handle) m_handle.destroy();
    }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(m_handle, {}); }

private:
    Handle m_handle;
};

namespace detail {
double ScaledNow();
double UnscaledNow();

struct TimedAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().kind = kind;
        h.promise().until = (kind == WaitKind::Scaled ? ScaledNow() : UnscaledNow()) + seconds;
    }
    void await_resume() const noexcept {}
};

struct FrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept { h.promise().kind = WaitKind::NextFrame; }
    void await_resume() const noexcept {}
};

struct UntilAwaiter {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Sequence::Handle h) {
        h.promise().kind = WaitKind::Until;
        h.promise().predicate = std::move(predicate);
    }
    void await_resume() const noexcept {}
};
} // namespace detail

// Seconds of scaled game time; stands still while the time scale is 0.
inline detail::TimedAwaiter Wait(float seconds) { return {WaitKind::Scaled, seconds}; }
// Seconds of unscaled time; runs on while the game is paused.
inline detail::TimedAwaiter WaitRealtime(float seconds) { return {WaitKind::Realtime, seconds}; }
// Resumes in the next frame.
inline detail::FrameAwaiter NextFrame() { return {}; }
// Resumes in the first frame in which the predicate is true (checked once a frame).
inline detail::UntilAwaiter WaitUntil(std::function<bool()> predicate) { return {std::move(predicate)}; }

} // namespace engine
