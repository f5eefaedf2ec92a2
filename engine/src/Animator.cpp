/*
 * Keeps a small state machine: parameters, states with clip lengths, and transitions that test one
 * parameter each. Setters write a parameter and call Unsettle() on a change; Transit() then scans
 * the transitions and moves at most one state per call. The current state, its time and clip
 * length live in the AnimatorClock reached through m_clock, not in the animator itself. States
 * must be added before the transitions that name them.
 */
#include "engine/Animator.h"

#include "engine/Assert.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/SameText.h"

namespace engine {

namespace {
// Inline in the setters: their common path then makes no call at all.
template <class List>
[[gnu::always_inline]] inline auto* FindIn(List& params, std::string_view name) {
    // The result points into the list itself, so don't hold it across Add(), which may move the
    // elements.
    for (auto& [known, param] : params)
        if (SameText(known, name)) return &param;
    // Typed like &param, const or not, because both returns must deduce the same type; front() is
    // never evaluated, so an empty list is fine.
    return static_cast<decltype(&params.front().second)>(nullptr);
}
} // namespace

const Animator::Param* Animator::Find(std::string_view name) const { return FindIn(m_params, name); }

// The type counts only for a new name; an existing parameter keeps the type it was first given.
Animator::Param& Animator::FindOrAdd(std::string_view name, ParamType type) {
    if (Param* p = Find(name)) return *p;
    return Add(name, type);
}
Animator::Param& Animator::Add(std::string_view name, ParamType type) {
    Unsettle();
    m_params.emplace_back(std::string(name), Param{});
    m_params.back().second.type = type;
    return m_params.back().second;
}

void Animator::AddParameter(const std::string& name, ParamType type) { FindOrAdd(name, type); }
void Animator::AddState(const std::string& name, float clipLength) {
    m_states.push_back({name, clipLength});
    AnimatorClock& c = m_clock.get();
    if (c.current < 0) c.current = 0;
    // Taken from the current state, not the one just added: a second state of 2 s leaves a first
    // one of 1 s in force.
    c.clipLength = m_states[static_cast<std::size_t>(c.current)].clipLength;
    c.settled = false;
}
int Animator::StateIndex(std::string_view name) const {
    for (std::size_t k = 0; k < m_states.size(); ++k)
        if (m_states[k].name == name) return static_cast<int>(k);
    return -1;
}
void Animator::AddTransition(const std::string& from, const std::string& to, const std::string& param, bool whenTrue) {
    // An empty source is stored as -1, which Transit() matches from whatever state is current.
    const int fromIndex = from.empty() ? -1 : StateIndex(from);
    const int toIndex = StateIndex(to);
    ENGINE_ASSERT(toIndex >= 0 && (from.empty() || fromIndex >= 0), "name an animator's states before its transitions");
    if (toIndex < 0 || (!from.empty() && fromIndex < 0)) return;
    // An unknown parameter becomes a Bool here, so declare triggers, ints and floats beforehand.
    FindOrAdd(param, ParamType::Bool);
    int index = 0;
    for (std::size_t k = 0; k < m_params.size(); ++k)
        if (m_params[k].first == param) index = static_cast<int>(k);
    m_transitions.push_back({fromIndex, toIndex, index, whenTrue});
    Unsettle();
}
const std::string& Animator::currentState() const {
    static const std::string kNone;
    const int current = m_clock.get().current;
    return current < 0 ? kNone : m_states[static_cast<std::size_t>(current)].name;
}

// Only a change can let a transition fire.
void Animator::SetBool(std::string_view name, bool v) {
    // Set every frame to what it already is, mostly: that writes nothing,
    // and the path there makes no call.
    Param* p = FindIn(m_params, name);
    if (!p) [[unlikely]] return AddBool(name, v);
    if (p->b == v) return;
    p->b = v;
    Unsettle();
}
// Out of line, so that the setter's common path saves no registers.
[[gnu::noinline]] void Animator::AddBool(std::string_view name, bool v) {
    Add(name, ParamType::Bool).b = v;
}
void Animator::SetFloat(std::string_view name, float v) {
    Param& p = FindOrAdd(name, ParamType::Float);
    // NaN differs from itself, so setting it unsettles the animator on every call.
    if (p.f != v) Unsettle();
    p.f = v;
}
void Animator::SetInteger(std::string_view name, int v) {
    Param& p = FindOrAdd(name, ParamType::Int);
    if (p.i != v) Unsettle();
    p.i = v;
}
void Animator::SetTrigger(std::string_view name) {
    Param& p = FindOrAdd(name, ParamType::Trigger);
    // Stays pending until a transition uses it or ResetTrigger() clears it; neither lowers the
    // fired count.
    p.pending = true;
    ++p.fired;
    Unsettle();
}
void Animator::ResetTrigger(std::string_view name) {
    if (Param* p = Find(name)) {
        p->pending = false;
        Unsettle();
    }
}
bool Animator::GetBool(std::string_view name) const {
    const Param* p = Find(name);
    return p && p->b;
}
float Animator::GetFloat(std::string_view name) const {
    const Param* p = Find(name);
    return p ? p->f : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    const Param* p = Find(name);
    return p ? p->i : 0;
}

// Keeps the overshoot: 2.5 s in a 1 s clip becomes 0.5 s. The clip length must not be 0, or the
// result is NaN.
void Animator::Wrap(AnimatorClock& c) { c.stateTime = std::fmod(c.stateTime, c.clipLength); }

void Animator::Transit(AnimatorClock& c) {
    // Set before the scan, so it stands when nothing fires.
    c.settled = true;
    for (const Transition& t : m_transitions) {
        // Skipping transitions into the current state keeps a from-anywhere one from restarting
        // its own target.
        if ((t.from >= 0 && t.from != c.current) || t.to == c.current) continue;
        Param& p = m_params[static_cast<std::size_t>(t.param)].second;
        bool value = p.b;
        if (p.type == ParamType::Trigger) value = p.pending;
        if (p.type == ParamType::Int) value = p.i != 0;
        if (p.type == ParamType::Float) value = p.f != 0.0f;
        if (value != t.whenTrue) continue;
        if (p.type == ParamType::Trigger) p.pending = false;
        c.current = t.to;
        c.clipLength = m_states[static_cast<std::size_t>(c.current)].clipLength;
        c.stateTime = 0.0f;
        c.settled = false;  // the new state's own transitions may fire next time
        // The first match in the order added wins. With 0 to 1 and 1 to 2 on the same true Bool,
        // one call reaches 1 and the next reaches 2.
        return;
    }
}

void Animator::OnWorldEnter() { Engine::Current().world().RegisterAnimator(this); }
void Animator::OnWorldExit() { Engine::Current().world().UnregisterAnimator(this); }

} // namespace engine
