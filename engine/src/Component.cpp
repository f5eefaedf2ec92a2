/*
 * Keeps a component's enabled flag and tells the world only when it really changes.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // Without a current engine the flag still changes, but nobody is notified.
    if (Engine* engine = Engine::TryCurrent()) engine->world().OnComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && m_object && m_object->activeInHierarchy() && !m_object->destroyed();
}

} // namespace engine
