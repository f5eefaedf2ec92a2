#include "engine/Animator.h"

#include <cmath>

#include "engine/Engine.h"

namespace engine {

Animator::Param* Animator::Find(std::string_view name) {
    for (auto& [n, p] : m_params)
        if (n == name) return &p;
    return nullptr;
}
const Animator::Param* Animator::Find(std::string_view name) const {
    for (const auto& [n, p] : m_params)
        if (n == name) return &p;
    return nullptr;
}
Animator::Param& Animator::FindOrAdd(std::string_view name, ParamType type) {
    if (Param* p = Find(name)) return *p;
    m_params.emplace_back(std::string(name), Param{});
    m_params.back().second.type = type;
    return m_params.back().second;
}

void Animator::AddParameter(const std::string& name, ParamType type) { FindOrAdd(name, type); }
void Animator::AddState(const std::string& name, float clipLength) {
    m_states.push_back({name, clipLength});
    if (m_current.empty()) m_current = name;
}
void Animator::AddTransition(const std::string& from, const std::string& to, const std::string& param, bool whenTrue) {
    m_transitions.push_back({from, to, {param, whenTrue}});
}

void Animator::SetBool(std::string_view name, bool v) { FindOrAdd(name, ParamType::Bool).b = v; }
void Animator::SetFloat(std::string_view name, float v) { FindOrAdd(name, ParamType::Float).f = v; }
void Animator::SetInteger(std::string_view name, int v) { FindOrAdd(name, ParamType::Int).i = v; }
void Animator::SetTrigger(std::string_view name) {
    Param& p = FindOrAdd(name, ParamType::Trigger);
    p.pending = true;
    ++p.fired;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Param* p = Find(name)) p->pending = false;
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

void Animator::Evaluate(float dt) {
    if (m_states.empty()) return;
    for (const Transition& t : m_transitions) {
        if ((!t.from.empty() && t.from != m_current) || t.to == m_current) continue;
        Param* p = Find(t.condition.param);
        if (!p) continue;
        bool value = p->b;
        if (p->type == ParamType::Trigger) value = p->pending;
        if (p->type == ParamType::Int) value = p->i != 0;
        if (p->type == ParamType::Float) value = p->f != 0.0f;
        const bool holds = value == t.condition.whenTrue;
        if (!holds) continue;
        if (p->type == ParamType::Trigger) p->pending = false;
        m_current = t.to;
        m_stateTime = 0.0f;
        break;
    }
    float length = 1.0f;
    for (const State& s : m_states)
        if (s.name == m_current) length = s.clipLength;
    m_stateTime += dt;
    if (length > 0.0f && m_stateTime >= length) m_stateTime = std::fmod(m_stateTime, length);
}

void Animator::OnWorldEnter() { Engine::Current().RegisterAnimator(this); }
void Animator::OnWorldExit() { Engine::Current().UnregisterAnimator(this); }

} // namespace engine
