#pragma once
// The build's scenes by name and build index, the active scene, the scene
// that keeps objects across loads, and the load asked for. The engine carries
// a load out at step 8 of the frame.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Scene.h"

namespace engine {

struct SceneDef {
    std::string name;
    int buildIndex = 0;
    std::function<void()> build;  // creates the scene's objects
};

class SceneRegistry {
public:
    SceneRegistry();

    // A scene of the same name is replaced.
    void Register(SceneDef def);
    const std::vector<SceneDef>& defs() const { return m_defs; }

    // Asks for a load; false (logged) for an unknown scene.
    bool Request(std::string_view name);
    bool Request(int buildIndex);
    bool pending() const { return m_pending.has_value(); }
    // The scene asked for, and the request forgotten; none when nothing was asked.
    std::optional<SceneDef> TakeRequest();

    // `def` becomes the active scene. The old one must hold no objects by then.
    void Begin(const SceneDef& def);
    Scene* active() const { return m_active.get(); }
    // Where new root objects go: the active scene, or "Untitled" before any load.
    Scene& ActiveOrUntitled();
    // Holds the objects kept across loads.
    Scene& persistent() { return *m_persistent; }

private:
    std::vector<SceneDef> m_defs;
    std::unique_ptr<Scene> m_active;
    std::unique_ptr<Scene> m_persistent;
    std::optional<std::size_t> m_pending;  // index into m_defs
};

} // namespace engine
