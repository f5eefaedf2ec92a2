#pragma once
// The runtime: it composes the engine's parts and runs the frame. One Engine
// is current at a time (the program's, or a test's); the static facades
// (Time, Scenes, Application, Prefs, ...) act on it.
//
// One frame, in this order:
//   1. input of this frame            5. Update; then animators advance
//   2. main-thread service callbacks  6. timed sequences whose wait is over
//   3. Start of newly active behaviours, in activation order
//   4. physics steps and their events 7. destructions   8. a requested scene load
//   9. the render hook (none headless)
//
// The parts, each with one job: world() the objects and their lifecycle,
// time() frame time and the device clock, scenes() the scene registry,
// platform() what the platform reports or is asked, input() the axes,
// mainThread() work handed over by other threads, physics(), prefs(). The
// calls below each part's accessor are shorthands for that part's own.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Assert.h"
#include "engine/DateTime.h"
#include "engine/FrameClock.h"
#include "engine/GameObject.h"
#include "engine/InputAxes.h"
#include "engine/MainThreadQueue.h"
#include "engine/PlatformState.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"

namespace engine {

class Scheduler;
class PhysicsWorld;

struct EngineConfig {
    // Where the preference store lives; empty: an in-memory store for tests.
    std::filesystem::path dataDir;
    // The device clock at start; none: the machine's real clock.
    std::optional<DateTime> clockStart;
    std::uint32_t seed = 1;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine the static facades act on. Game code is written as for the
    // common engines, which reach their runtime through statics (Time::deltaTime,
    // Scenes::Load, GameObject::Create), so one engine must be current.
    // Inline: behaviours reach it several times each per frame.
    static Engine& Current() {
        ENGINE_ASSERT(s_current, "no engine is running");
        return *s_current;
    }
    static Engine* TryCurrent() { return s_current; }

    // ---- The frame ------------------------------------------------------
    // Runs one frame of `unscaledDt` seconds.
    void Frame(float unscaledDt);
    void RunFrames(int count, float unscaledDt);

    // ---- Scenes ---------------------------------------------------------
    SceneRegistry& scenes() { return m_scenes; }
    void RegisterScene(SceneDef def) { m_scenes.Register(std::move(def)); }
    const std::vector<SceneDef>& sceneDefs() const { return m_scenes.defs(); }
    // Asks for a load at the end of this frame; false for an unknown scene.
    bool RequestLoad(std::string_view name) { return m_scenes.Request(name); }
    bool RequestLoad(int buildIndex) { return m_scenes.Request(buildIndex); }
    // Loads at once (the first scene at boot, tests).
    bool LoadNow(std::string_view name);
    Scene* activeScene() const { return m_scenes.active(); }
    bool loadPending() const { return m_scenes.pending(); }
    // Runs at each load once the builder has made the scene's objects, before
    // any of them wakes; gets them in creation order (the drive's --set).
    void SetSceneBuiltHook(std::function<void(const std::vector<GameObject*>&)> hook) { m_sceneBuilt = std::move(hook); }

    // ---- Objects --------------------------------------------------------
    World& world() { return m_world; }
    GameObject* CreateObject(std::string name, GameObject* parent) { return m_world.CreateObject(std::move(name), parent); }
    GameObject* FindById(std::uint64_t id) const { return m_world.FindById(id); }
    std::vector<GameObject*> AllObjects() const { return m_world.AllObjects(); }
    GameObject* FindWithTag(std::string_view tag) const { return m_world.FindWithTag(tag); }
    const std::vector<GameObject*>& ActiveWithTag(std::string_view tag) const { return m_world.ActiveWithTag(tag); }
    std::vector<Component*> LiveComponents(std::string_view typeName) const { return m_world.LiveComponents(typeName); }

    // ---- Time -----------------------------------------------------------
    FrameClock& time() { return m_time; }
    const FrameClock& time() const { return m_time; }
    float deltaTime() const { return m_time.deltaTime(); }
    float unscaledDeltaTime() const { return m_time.unscaledDeltaTime(); }
    float timeScale() const { return m_time.timeScale(); }
    void SetTimeScale(float scale) { m_time.SetTimeScale(scale); }
    double scaledTime() const { return m_time.scaledTime(); }
    double unscaledTime() const { return m_time.unscaledTime(); }
    double timeSinceSceneLoad() const { return m_time.timeSinceSceneLoad(); }
    std::uint64_t frameCount() const { return m_time.frameCount(); }
    DateTime Now() const { return m_time.Now(); }
    void SetClock(const DateTime& now) { m_time.SetClock(now); }

    // ---- Platform and services -------------------------------------------
    PlatformState& platform() { return m_platform; }
    // The application goes to the background / comes back.
    void SetPaused(bool paused);
    PreferenceStore& prefs() { return m_prefs; }
    bool OpenStore(std::string* error);
    const std::filesystem::path& dataDir() const { return m_config.dataDir; }
    std::mt19937& random() { return m_random; }
    // Input axes held by the player, the bot or the driver.
    InputAxes& input() { return m_input; }
    void SetAxis(std::string_view name, float value) { m_input.SetAxis(name, value); }
    MainThreadQueue& mainThread() { return m_mainThread; }
    // Thread-safe: runs `fn` on the main thread at step 2 of a frame.
    void PostToMainThread(std::function<void()> fn) { m_mainThread.Post(std::move(fn)); }
    PhysicsWorld& physics() { return *m_physics; }
    void SetRenderHook(std::function<void()> hook) { m_renderHook = std::move(hook); }

    Scheduler& scheduler() { return *m_scheduler; }
    // "Owner.name" of every live timed sequence, in start order ("?" for an
    // unnamed one), for a debug view.
    std::vector<std::string> LiveSequenceNames() const;

private:
    static inline Engine* s_current = nullptr;
    void RunLoad();
    void DoLoad(const SceneDef& def);

    EngineConfig m_config;
    Engine* m_previous = nullptr;

    FrameClock m_time;
    SceneRegistry m_scenes;
    World m_world{m_time, m_scenes};
    PlatformState m_platform;
    PreferenceStore m_prefs;
    std::mt19937 m_random;
    InputAxes m_input;
    MainThreadQueue m_mainThread;
    std::unique_ptr<PhysicsWorld> m_physics;
    std::function<void()> m_renderHook;
    std::function<void(const std::vector<GameObject*>&)> m_sceneBuilt;
    std::unique_ptr<Scheduler> m_scheduler;
};

} // namespace engine
