#pragma once
// One run of the game: the engine with the game's classes and scenes, the
// saved state opened from the data directory, and the first scene loaded.
// Shared by the windowed player and the drive front end.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "services/ServiceOptions.h"

namespace services {
class SimulatedServices;
}

namespace app {

class GameSession;

// A field value from `--set Class.field=VALUE`, applied to every instance of
// the class that a scene builds.
struct FieldOverride {
    std::string className;
    std::string field;
    std::string text;
};

struct SessionOptions {
    std::filesystem::path dataDir;  // empty: the user's data directory
    bool fresh = false;             // empty the game's files first (a fresh install)
    bool inMemory = false;          // no data directory at all: the saves last for this run only
    std::uint32_t seed = 1;
    std::optional<engine::DateTime> clock;  // none: the real clock
    std::vector<FieldOverride> overrides;
    services::ServiceOptions services;  // how the simulated outside services behave
    // Runs once the store is open and the services are installed, before the
    // first scene loads: a recording reads the saved state here, a replay
    // puts its own in place.
    std::function<void(GameSession&)> beforeFirstScene;
};

class GameSession {
public:
    // Null with a message in *error when the run cannot start (for example an
    // unusable data directory).
    static std::unique_ptr<GameSession> Start(const SessionOptions& options, std::string* error);
    ~GameSession();

    engine::Engine& engine() { return *m_engine; }
    services::SimulatedServices& services() { return *m_services; }
    // Empty for a run in memory.
    const std::filesystem::path& dataDir() const { return m_dataDir; }
    // What the game handed to the platform since launch and nobody has taken
    // yet: links given to the opener, clips played once. The drive front end
    // reads them; the window plays the sounds and opens the links itself.
    std::vector<std::string>& openedLinks() { return m_openedLinks; }
    std::vector<engine::SoundPlay>& soundLog() { return m_soundLog; }

    // $XDG_DATA_HOME/animal-rampage, else ~/.local/share/animal-rampage.
    static std::filesystem::path DefaultDataDir();
    // Checks a --set override against the registry; false with a message.
    static bool CheckOverride(const FieldOverride& o, std::string* error);
    // A scene-built hook for the engine that sets the overridden fields on every
    // instance the scene made, before Awake (statics once per load).
    static std::function<void(const std::vector<engine::GameObject*>&)> OverridesHook(std::vector<FieldOverride> overrides);
    // Describes the game's classes to the registry (once per process).
    static void RegisterClassesOnce();

private:
    GameSession() = default;
    std::filesystem::path m_dataDir;
    // Declared before the engine: its teardown may still hand something over.
    std::vector<std::string> m_openedLinks;
    std::vector<engine::SoundPlay> m_soundLog;
    std::unique_ptr<engine::Engine> m_engine;
    // Declared after the engine: the services go first at the end of the run.
    std::unique_ptr<services::SimulatedServices> m_services;
};

} // namespace app
