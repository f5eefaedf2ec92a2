#pragma once
// An animation state machine as state: parameters (bool, float, int,
// trigger), states with looping clips and transitions on conditions. The
// window build shows the current state; the driver reads the parameters.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/container/small_vector.hpp>

#include "engine/AnimatorClock.h"
#include "engine/Component.h"

namespace engine {

class Animator final : public Component {
    ENGINE_COMPONENT(Animator)
public:
    enum class ParamType { Bool, Float, Int, Trigger };
    struct Param {
        ParamType type = ParamType::Bool;
        bool b = false;
        float f = 0.0f;
        int i = 0;
        int fired = 0;        // times a trigger was set
        bool pending = false; // a trigger not yet consumed by a transition
    };
    struct State {
        std::string name;
        float clipLength = 1.0f;  // seconds, looping
    };
    // A machine has a handful of parameters, set by behaviours every frame:
    // they live inside the animator, so that setting them reads no memory
    // elsewhere.
    static constexpr std::size_t kInline = 4;
    using ParamList = boost::container::small_vector<std::pair<std::string, Param>, kInline>;

    // Set-up by the scene. A transition goes from `from` (empty: any state) to
    // `to` while `param` holds: a bool equal to `whenTrue`, a pending trigger,
    // or a non-zero int or float. Name its states before its transitions.
    void AddParameter(const std::string& name, ParamType type);
    void AddState(const std::string& name, float clipLength = 1.0f);
    void AddTransition(const std::string& from, const std::string& to, const std::string& param, bool whenTrue = true);

    // Setting a parameter the scene did not declare adds it.
    void SetBool(std::string_view name, bool v);
    void SetFloat(std::string_view name, float v);
    void SetInteger(std::string_view name, int v);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;

    // Declared order.
    const ParamList& parameters() const { return m_params; }
    const std::string& currentState() const;
    float stateTime() const { return m_clock.get().stateTime; }

    // Takes the first enabled transition, then advances the clip by dt.
    // The world does the same once a frame, after Update, in its walk over
    // the clocks of its animators.
    void Evaluate(float dt) {
        Animator* const self = this;
        Step(m_clock.get(), dt, self);
    }

protected:
    void OnWorldEnter() override;
    void OnWorldExit() override;

private:
    // Behaviours set parameters every frame: a plain walk over the few there
    // are, each name compared in a few word loads.
    const Param* Find(std::string_view name) const;
    Param* Find(std::string_view name) { return const_cast<Param*>(std::as_const(*this).Find(name)); }
    Param& FindOrAdd(std::string_view name, ParamType type);
    Param& Add(std::string_view name, ParamType type);
    void AddBool(std::string_view name, bool v);

    int StateIndex(std::string_view name) const;
    // One frame on `owner`'s clock `c`: the first enabled transition, then
    // the clip. The owner is taken by reference so that the world's walk
    // loads its pointer only when a transition may fire.
    static void Step(AnimatorClock& c, float dt, Animator* const& owner) {
        if (c.current < 0) return;
        if (!c.settled) owner->Transit(c);
        c.stateTime += dt;
        if (c.clipLength > 0.0f && c.stateTime >= c.clipLength) Wrap(c);
    }
    // Takes the first enabled transition, if any. `c` is this animator's clock.
    void Transit(AnimatorClock& c);
    // Brings the clip time back into the clip.
    static void Wrap(AnimatorClock& c);
    void Unsettle() { m_clock.get().settled = false; }

    // Resolved to indices once, so a frame's evaluation compares no names.
    struct Transition {
        int from = -1;  // -1: from any state
        int to = 0;
        int param = 0;
        bool whenTrue = true;
    };

    friend class World;
    // The clock, and the place in the world's animator list. In a world the
    // clock lives in the world's array, at the same index; outside one (and
    // in a copy, which is in no list) it is the animator's own.
    struct Slot {
        std::vector<AnimatorClock>* clocks = nullptr;  // the world's, while in one
        std::ptrdiff_t index = -1;
        AnimatorClock own;
        const AnimatorClock& get() const { return index < 0 ? own : (*clocks)[static_cast<std::size_t>(index)]; }
        AnimatorClock& get() { return const_cast<AnimatorClock&>(std::as_const(*this).get()); }
        Slot() = default;
        Slot(const Slot& other) : own(other.get()) {}
        Slot& operator=(const Slot&) = delete;
    } m_clock;
    ParamList m_params;
    // Read only when something changed: kept out of the way.
    std::vector<Transition> m_transitions;
    std::vector<State> m_states;
};

} // namespace engine
