#pragma once
// The scene loader: scenes by name and by build index; loads happen at the
// end of the frame in which they are asked for.
#include <string>
#include <string_view>

#include "engine/Engine.h"

namespace engine {

class Scenes {
public:
    static void Load(std::string_view name) { Engine::Current().scenes().Request(name); }
    static void Load(int buildIndex) { Engine::Current().scenes().Request(buildIndex); }
    static Scene* Active() { return Engine::Current().scenes().active(); }
    static std::string ActiveName() { return Active() ? Active()->name() : std::string(); }
    static int ActiveBuildIndex() { return Active() ? Active()->buildIndex() : -1; }
};

} // namespace engine
