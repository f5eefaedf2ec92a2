#pragma once
// Delayed calls on the main thread, counted in unscaled frame time: how the
// simulated services deliver their results "later", the same way on every
// machine. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {
class Engine;
}

namespace services {

class FrameTimers {
public:
    explicit FrameTimers(engine::Engine& engine);
    // Pending calls are dropped; none runs after this.
    ~FrameTimers();
    FrameTimers(const FrameTimers&) = delete;
    FrameTimers& operator=(const FrameTimers&) = delete;

    // Runs `fn` at step 2 of the first frame whose unscaled time is at least
    // `seconds` past now. NOTE: never inside this call, not even for 0: a call
    // made during a delivery runs in the next frame at the earliest, as a real
    // service's callbacks never arrive within the call that asked for them.
    void After(double seconds, std::function<void()> fn);
    // Drops every pending call.
    void Clear();
    std::size_t pending() const;

private:
    struct State;
    static void Tick(const std::weak_ptr<State>& weak);
    static void PostTick(const std::shared_ptr<State>& state);
    std::shared_ptr<State> m_state;
};

} // namespace services
