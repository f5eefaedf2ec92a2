/*
 * Holds the known scene definitions, the active scene and one persistent scene. A scene change has
 * two steps: Request only notes which definition is wanted, and TakeRequest later hands it out for
 * Begin to make active.
 */
#include "engine/SceneRegistry.h"

#include "engine/Log.h"

namespace engine {

SceneRegistry::SceneRegistry() : m_persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

void SceneRegistry::Register(SceneDef def) {
    // Replacing in place keeps every index steady, which matters because m_pending stores an index
    // into m_defs.
    for (auto& d : m_defs)
        if (d.name == def.name) {
            d = std::move(def);
            return;
        }
    m_defs.push_back(std::move(def));
}

bool SceneRegistry::Request(std::string_view name) {
    for (std::size_t k = 0; k < m_defs.size(); ++k)
        if (m_defs[k].name == name) {
            // A later request overwrites an earlier one, while a failed request leaves it pending.
            m_pending = k;
            return true;
        }
    Log::Error("scenes", "no scene named " + std::string(name));
    return false;
}

bool SceneRegistry::Request(int buildIndex) {
    for (std::size_t k = 0; k < m_defs.size(); ++k)
        if (m_defs[k].buildIndex == buildIndex) {
            m_pending = k;
            return true;
        }
    Log::Error("scenes", "no scene with build index " + std::to_string(buildIndex));
    return false;
}

std::optional<SceneDef> SceneRegistry::TakeRequest() {
    if (!m_pending) return std::nullopt;
    // A copy: the builder may register scenes while it runs.
    SceneDef def = m_defs[*m_pending];
    // Once cleared, a request made while the new scene is being built stays pending for the next
    // take.
    m_pending.reset();
    return def;
}

// The previous Scene is freed here, so pointers to it must no longer be used.
void SceneRegistry::Begin(const SceneDef& def) { m_active = std::make_unique<Scene>(def.name, def.buildIndex); }

Scene& SceneRegistry::ActiveOrUntitled() {
    if (!m_active) m_active = std::make_unique<Scene>("Untitled", -1);
    return *m_active;
}

} // namespace engine
