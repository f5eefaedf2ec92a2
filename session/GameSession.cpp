/*
 * Brings up one run of the game in a fixed order: data directory, engine, store, scene-built hook,
 * platform outputs, services, scenes, then the first scene. A failure up to the opening of the
 * store returns null with a message, and the half-made session is destroyed on the way out. Field
 * overrides travel as text: CheckOverride tests them without changing anything, and the hook
 * parses them again whenever it runs. Links and sounds handed to the platform collect in two lists
 * that the session owns.
 */
#include "session/GameSession.h"

#include <cstdlib>
#include <system_error>

#include "game/GameClasses.h"
#include "content/GameScenes.h"
#include "engine/PreferenceStore.h"
#include "engine/Registry.h"
#include "services/SimulatedServices.h"

namespace app {

namespace {
// The files of ours in a data directory; --fresh removes only these, so a
// directory shared with other files loses nothing else.
bool IsGameFile(const std::string& name) {
    // The suffixes are those of SQLite's side files. They go together with the store, since a
    // leftover log beside a new database could bring old pages back.
    const std::string store = engine::PreferenceStore::kFileName;
    return name == store || name == store + "-wal" || name == store + "-shm" || name == store + "-journal" ||
           name == "analytics-events.jsonl" || name == "consent.json";
}
} // namespace

void GameSession::RegisterClassesOnce() {
    // The initialiser of a function-local static runs once even with several threads, and the
    // comma operator turns the call into the value it needs.
    static const bool registered = (game::RegisterClasses(), true);
    (void)registered;
}

std::filesystem::path GameSession::DefaultDataDir() {
    // A variable that is set but empty counts as unset. Without a usable HOME the path becomes
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "animal-rampage";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "animal-rampage";
}

bool GameSession::CheckOverride(const FieldOverride& o, std::string* error) {
    RegisterClassesOnce();
    const engine::ClassInfo* info = engine::Registry::Global().Find(o.className);
    const engine::MemberInfo* member = info ? info->FindMember(o.field) : nullptr;
    // A field without a setter is reported as unknown too, because an override could never be
    // applied to it.
    if (!member || !member->set) {
        *error = "unknown " + o.className + "." + o.field;
        return false;
    }
    engine::Value value;
    if (!engine::ParseValue(member->type, o.text, value)) {
        *error = "bad value for " + o.className + "." + o.field + ": " + o.text;
        return false;
    }
    return true;
}

std::function<void(const std::vector<engine::GameObject*>&)> GameSession::OverridesHook(std::vector<FieldOverride> overrides) {
    return [overrides = std::move(overrides)](const std::vector<engine::GameObject*>& created) {
        for (const FieldOverride& o : overrides) {
            const engine::ClassInfo* info = engine::Registry::Global().Find(o.className);
            const engine::MemberInfo* member = info ? info->FindMember(o.field) : nullptr;
            engine::Value value;
            if (!member || !member->set || !engine::ParseValue(member->type, o.text, value)) continue;  // checked at launch
            // A static has no instance, so it is set once with a null object, even when the scene
            // built no component of that class.
            if (member->isStatic) {
                member->set(nullptr, value);
                continue;
            }
            for (engine::GameObject* object : created)
                for (const auto& c : object->components())
                    if (o.className == c->TypeName()) member->set(c.get(), value);
        }
    };
}

std::unique_ptr<GameSession> GameSession::Start(const SessionOptions& options, std::string* error) {
    RegisterClassesOnce();
    // The constructor is private, which std::make_unique cannot reach, hence the plain new.
    std::unique_ptr<GameSession> session(new GameSession());
    // In memory: no data directory at all, so the store and the services
    // keep everything for this run only.
    if (!options.inMemory) {
        session->m_dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
        std::error_code ec;
        std::filesystem::create_directories(session->m_dataDir, ec);
        // An existing directory is no error for create_directories, so a second run in the same
        // place passes this test.
        if (ec || !std::filesystem::is_directory(session->m_dataDir)) {
            *error = "cannot use data directory " + session->m_dataDir.string() + ": " +
                     (ec ? ec.message() : std::string("not a directory"));
            return nullptr;
        }
        if (options.fresh) {
            for (const auto& entry : std::filesystem::directory_iterator(session->m_dataDir, ec))
                if (IsGameFile(entry.path().filename().string())) std::filesystem::remove(entry.path(), ec);
        }
    }

    engine::EngineConfig config;
    config.dataDir = session->m_dataDir;
    config.seed = options.seed;
    config.clockStart = options.clock;
    session->m_engine = std::make_unique<engine::Engine>(config);
    std::string storeError;
    // Opening the store comes before the hook, the services and beforeFirstScene, so those can
    // count on the saved state being there.
    if (!session->m_engine->OpenStore(&storeError)) {
        *error = "cannot use data directory " + session->m_dataDir.string() + ": " + storeError;
        return nullptr;
    }
    // Must be in place before the first LoadNow, or the first scene would be built without the
    // overrides.
    session->m_engine->SetSceneBuiltHook(OverridesHook(options.overrides));
    // The callbacks keep a raw pointer. It stays valid when the unique_ptr is moved, as the
    // session itself does not move, and the engine holding them is destroyed before the two lists.
    GameSession* self = session.get();
    session->m_engine->platform().linkOpener = [self](const std::string& url) { self->m_openedLinks.push_back(url); };
    session->m_engine->platform().soundOutput = [self](const engine::SoundPlay& s) { self->m_soundLog.push_back(s); };
    // The game finds its outside services from the first frame on.
    session->m_services = services::SimulatedServices::Install(*session->m_engine, options.services);
    content::RegisterScenes(*session->m_engine);
    if (options.beforeFirstScene) options.beforeFirstScene(*session);
    // The first scene of the build, as the platform starts it.
    session->m_engine->LoadNow("Splash");
    return session;
}

// Defaulted here rather than in the header, where SimulatedServices is only declared: deleting it
// through the unique_ptr needs the complete type.
GameSession::~GameSession() = default;

} // namespace app
