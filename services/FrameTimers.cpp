#include "services/FrameTimers.h"

#include <algorithm>
#include <vector>

#include "engine/Engine.h"

namespace services {

namespace {
// Frame lengths are floats summed into a double: a latency of exactly N
// frames must not slip to N + 1 through rounding.
constexpr double kSlack = 1e-6;
} // namespace

struct FrameTimers::State {
    struct Timer {
        double due = 0.0;       // unscaled seconds
        std::uint64_t seq = 0;  // order of scheduling, for equal due times
        std::function<void()> fn;
    };
    engine::Engine* engine = nullptr;
    std::vector<Timer> timers;
    std::uint64_t nextSeq = 0;
    bool tickPosted = false;
    bool alive = true;
};

FrameTimers::FrameTimers(engine::Engine& engine) : m_state(std::make_shared<State>()) { m_state->engine = &engine; }

FrameTimers::~FrameTimers() {
    m_state->alive = false;
    m_state->timers.clear();
}

void FrameTimers::After(double seconds, std::function<void()> fn) {
    State& s = *m_state;
    s.timers.push_back({s.engine->unscaledTime() + std::max(0.0, seconds), s.nextSeq++, std::move(fn)});
    PostTick(m_state);
}

void FrameTimers::Clear() { m_state->timers.clear(); }

std::size_t FrameTimers::pending() const { return m_state->timers.size(); }

void FrameTimers::PostTick(const std::shared_ptr<State>& state) {
    if (state->tickPosted || state->timers.empty()) return;
    state->tickPosted = true;
    std::weak_ptr<State> weak = state;
    state->engine->PostToMainThread([weak] { Tick(weak); });
}

void FrameTimers::Tick(const std::weak_ptr<State>& weak) {
    std::shared_ptr<State> state = weak.lock();
    if (!state || !state->alive) return;
    state->tickPosted = false;
    const double now = state->engine->unscaledTime() + kSlack;
    // Only calls scheduled before this tick; those scheduled by the calls
    // below wait for the next frame.
    const std::uint64_t limit = state->nextSeq;
    std::vector<State::Timer> due;
    auto& timers = state->timers;
    for (auto it = timers.begin(); it != timers.end();) {
        if (it->seq < limit && it->due <= now) {
            due.push_back(std::move(*it));
            it = timers.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const State::Timer& a, const State::Timer& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (auto& timer : due) {
        if (!state->alive) return;
        timer.fn();
    }
    if (state->alive) PostTick(state);
}

} // namespace services
