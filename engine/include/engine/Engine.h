#pragma once
// The runtime that owns the objects and runs the frame. One Engine is current
// at a time (the program's, or a test's); the static facades (Time, Scenes,
// Application, Prefs, ...) act on it.
//
// One frame, in this order:
//   1. input of this frame            5. Update; then animators advance
//   2. main-thread service callbacks  6. timed sequences whose wait is over
//   3. Start of newly active behaviours, in activation order
//   4. physics steps and their events 7. destructions   8. a requested scene load
//   9. the render hook (none headless)
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"

namespace engine {

class Behaviour;
class Scheduler;
class Animator;
class PhysicsWorld;

struct EngineConfig {
    // Where the preference store lives; empty: an in-memory store for tests.
    std::filesystem::path dataDir;
    // The device clock at start; none: the machine's real clock.
    std::optional<DateTime> clockStart;
    std::uint32_t seed = 1;
};

// What the platform reports or is asked to do, kept as state that the window
// build applies and the drive front end reads.
struct PlatformState {
    int sleepTimeout = -2;      // seconds; -1 never sleep, -2 system setting
    int vSyncCount = 0;
    int qualityLevel = 2;       // index into QualitySettings::Names()
    bool paused = false;        // the application is in the background
    bool quitRequested = false;
    std::vector<std::string> openedLinks;   // handed to the link opener, not yet read
    std::function<void(const std::string&)> linkOpener;  // the window build's opener
};

struct SoundPlay {
    std::string clip;
    std::string object;
};

// A field value from `--set Class.field=VALUE`, applied to every instance of
// the class that a scene builds.
struct FieldOverride {
    std::string className;
    std::string field;
    std::string text;
};

struct SceneDef {
    std::string name;
    int buildIndex = 0;
    std::function<void()> build;  // creates the scene's objects
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    // ---- The frame ------------------------------------------------------
    // Runs one frame of `unscaledDt` seconds.
    void Frame(float unscaledDt);
    void RunFrames(int count, float unscaledDt);

    // ---- Scenes ---------------------------------------------------------
    void RegisterScene(SceneDef def);
    const std::vector<SceneDef>& sceneDefs() const { return m_sceneDefs; }
    // Asks for a load at the end of this frame; false for an unknown scene.
    bool RequestLoad(std::string_view name);
    bool RequestLoad(int buildIndex);
    // Loads at once (the first scene at boot, tests).
    bool LoadNow(std::string_view name);
    Scene* activeScene() const { return m_activeScene.get(); }
    bool loadPending() const { return m_pendingLoad.has_value(); }

    // ---- Objects --------------------------------------------------------
    GameObject* CreateObject(std::string name, GameObject* parent);
    GameObject* InstantiateObject(const GameObject& original, GameObject* parent,
                                  std::optional<glm::vec3> position = std::nullopt,
                                  std::optional<glm::quat> rotation = std::nullopt);
    void DestroyObject(GameObject* object, float delay);
    void DestroyObjectImmediate(GameObject* object);
    void DestroyComponent(Component* component);
    void MarkPersistent(GameObject* object);
    // By id; also finds nothing for a destroyed one.
    GameObject* FindById(std::uint64_t id) const;
    // Every object not yet destroyed, in creation order.
    std::vector<GameObject*> AllObjects() const;
    GameObject* FindWithTag(std::string_view tag) const;
    const std::vector<GameObject*>& ActiveWithTag(std::string_view tag) const;
    // Live (active in the hierarchy, not destroyed) components of a registered
    // class, in the order their objects were created.
    std::vector<Component*> LiveComponents(std::string_view typeName) const;

    // ---- Time -----------------------------------------------------------
    float deltaTime() const { return m_deltaTime; }
    float unscaledDeltaTime() const { return m_unscaledDeltaTime; }
    float timeScale() const { return m_timeScale; }
    // Negative and not-a-number scales count as 0: scaled time never runs backwards.
    void SetTimeScale(float scale) { m_timeScale = scale > 0.0f ? scale : 0.0f; }
    double scaledTime() const { return m_scaledTime; }
    double unscaledTime() const { return m_unscaledTime; }
    double timeSinceSceneLoad() const { return m_scaledTime - m_sceneStartTime; }
    std::uint64_t frameCount() const { return m_frameCount; }
    // The device's local clock; runs on with unscaled frame time.
    DateTime Now() const;
    void SetClock(const DateTime& now);

    // ---- Platform and services -------------------------------------------
    PlatformState& platform() { return m_platform; }
    PreferenceStore& prefs() { return m_prefs; }
    bool OpenStore(std::string* error);
    const std::filesystem::path& dataDir() const { return m_config.dataDir; }
    std::mt19937& random() { return m_random; }
    // Input axes held by the player, the bot or the driver.
    void SetAxis(std::string_view name, float value);
    float GetAxis(std::string_view name) const;
    // Thread-safe: runs `fn` on the main thread at step 2 of a frame.
    void PostToMainThread(std::function<void()> fn);
    // The application goes to the background / comes back.
    void SetPaused(bool paused);
    // Audio played once, not yet read.
    std::vector<SoundPlay>& soundLog() { return m_soundLog; }
    void SetFieldOverrides(std::vector<FieldOverride> overrides) { m_overrides = std::move(overrides); }
    PhysicsWorld& physics() { return *m_physics; }
    void SetRenderHook(std::function<void()> hook) { m_renderHook = std::move(hook); }
    void RegisterAnimator(Animator* animator);
    void UnregisterAnimator(Animator* animator);

    Scheduler& scheduler() { return *m_scheduler; }

private:
    friend class GameObject;
    friend class Component;
    friend class Behaviour;

    // Activation and lifecycle.
    void RefreshActive(GameObject* object);
    void Propagate(GameObject* object, bool active);
    void ComponentEnter(Component* component);
    void ComponentExit(Component* component);
    void BehaviourEnable(Behaviour* behaviour);
    void BehaviourDisable(Behaviour* behaviour);
    void OnComponentEnabledChanged(Component* component);
    void JoinWorld(const std::vector<GameObject*>& objects);
    void RunDestroy(GameObject* object);
    void RunComponentDestroy(Component* component);
    void FreeDestroyed();
    // Objects with ids from `firstCopyId` on are copies made by this same
    // instantiation (it may put the copy inside the original): never copied again.
    GameObject* CopyTree(const GameObject& source, GameObject* parent, std::unordered_map<const Lifetime*, Lifetime*>& remap,
                         std::uint64_t firstCopyId);
    void TagIndexAdd(GameObject* object);
    void TagIndexRemove(GameObject* object);
    void OnTagChanged(GameObject* object, const std::string& oldTag);
    void ApplyOverrides(const std::vector<GameObject*>& created);

    // Frame steps.
    void RunStarts();
    void RunUpdates();
    void RunDestructions();
    void RunLoad();
    void DoLoad(const SceneDef& def);

    EngineConfig m_config;
    Engine* m_previous = nullptr;

    std::map<std::uint64_t, std::unique_ptr<GameObject>> m_objects;  // creation order
    std::uint64_t m_nextId = 1;
    // Looked up by string_view without making a string.
    struct TagHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<GameObject*>, TagHash, std::equal_to<>> m_tagIndex;  // active only, by id
    std::vector<Handle<GameObject>> m_destroyQueue;  // Destroy(object) of this frame, at step 7
    std::vector<GameObject*> m_destroyNow;          // destruction ran; freed at step 7
    std::vector<std::pair<double, Handle<GameObject>>> m_destroyLater;  // scaled time
    std::vector<Handle<Component>> m_componentsToRemove;
    std::vector<GameObject*>* m_building = nullptr;  // objects made by the scene builder

    std::vector<Behaviour*> m_updateList;  // may hold nulls, compacted after Update
    bool m_updateListDirty = false;
    std::vector<Handle<Behaviour>> m_startQueue;
    std::vector<Animator*> m_animators;

    std::vector<SceneDef> m_sceneDefs;
    std::unique_ptr<Scene> m_activeScene;
    std::unique_ptr<Scene> m_persistentScene;
    std::optional<std::size_t> m_pendingLoad;

    float m_deltaTime = 0.0f;
    float m_unscaledDeltaTime = 0.0f;
    float m_timeScale = 1.0f;
    double m_scaledTime = 0.0;
    double m_unscaledTime = 0.0;
    double m_sceneStartTime = 0.0;
    std::uint64_t m_frameCount = 0;
    std::optional<DateTime> m_clockBase;  // device clock at m_clockBaseUnscaled
    double m_clockBaseUnscaled = 0.0;

    PlatformState m_platform;
    PreferenceStore m_prefs;
    std::mt19937 m_random;
    std::unordered_map<std::string, float> m_axes;
    std::mutex m_mainThreadMutex;
    std::vector<std::function<void()>> m_mainThreadQueue;
    std::vector<SoundPlay> m_soundLog;
    std::vector<FieldOverride> m_overrides;
    std::unique_ptr<PhysicsWorld> m_physics;
    std::function<void()> m_renderHook;
    std::unique_ptr<Scheduler> m_scheduler;
};

} // namespace engine
