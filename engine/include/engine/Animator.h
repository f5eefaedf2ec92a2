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
    float stateTime() const { return m_stateTime; }

    // Takes the first enabled transition, then advances the clip by dt.
    // The engine calls it once a frame, after Update: inline, as most
    // machines only advance their clip.
    void Evaluate(float dt) {
        if (m_current < 0) return;
        if (!m_settled) Transit();
        m_stateTime += dt;
        if (m_clipLength > 0.0f && m_stateTime >= m_clipLength) Wrap();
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
    // Takes the first enabled transition, if any.
    void Transit();
    // Brings the clip time back into the clip.
    void Wrap();

    // Resolved to indices once, so a frame's evaluation compares no names.
    struct Transition {
        int from = -1;  // -1: from any state
        int to = 0;
        int param = 0;
        bool whenTrue = true;
    };

    // What a frame's evaluation reads comes first.
    int m_current = -1;  // index into m_states
    float m_stateTime = 0.0f;
    float m_clipLength = 0.0f;  // of the current state
    // No transition can fire: the last evaluation took none, and no parameter
    // has changed since (the state and the values it tested are the same).
    bool m_settled = false;
    ParamList m_params;
    // Read only when something changed: kept out of the way.
    std::vector<Transition> m_transitions;
    std::vector<State> m_states;
    friend class World;
    // Place in the world's animator list; a copy is in no list.
    struct Slot {
        std::ptrdiff_t index = -1;
        Slot() = default;
        Slot(const Slot&) {}
        Slot& operator=(const Slot&) { return *this; }
    } m_worldSlot;
};

} // namespace engine
