#include "engine/Engine.h"

#include "engine/Assert.h"

#include "Scheduler.h"
#include "engine/PhysicsWorld.h"

namespace engine {

// ---------------------------------------------------------------------------
// Construction

Engine::Engine(EngineConfig config)
    : m_config(std::move(config)), m_random(m_config.seed), m_scheduler(std::make_unique<Scheduler>()) {
    m_physics = std::make_unique<PhysicsWorld>();
    m_previous = s_current;
    s_current = this;
    if (m_config.clockStart) m_time.SetClock(*m_config.clockStart);
    if (m_config.dataDir.empty()) m_prefs.Open(PreferenceStore::kInMemory);
}

Engine::~Engine() {
    // Tear down as a quitting application does: every object is destroyed.
    s_current = this;
    m_world.DestroyAll();
    m_scheduler.reset();
    m_physics.reset();
    s_current = m_previous;
}

bool Engine::OpenStore(std::string* error) {
    if (m_config.dataDir.empty()) return m_prefs.Open(PreferenceStore::kInMemory, error);
    return m_prefs.Open(m_config.dataDir / PreferenceStore::kFileName, error);
}

// ---------------------------------------------------------------------------
// The frame

void Engine::Frame(float unscaledDt) {
    s_current = this;
    // Time is sampled once: every step of this frame sees the same values.
    m_time.BeginFrame(unscaledDt);

    // 1. Input: the axes are held state, set by the platform, bot or driver.
    // 2. Service callbacks for the main thread.
    m_mainThread.RunPending();
    // 3. Start.
    m_world.RunStarts();
    // 4. Physics.
    m_physics->Step(m_time.deltaTime());
    // 5. Update, then the animators.
    m_world.RunUpdates();
    m_world.EvaluateAnimators(m_time.deltaTime());
    // 6. Timed sequences.
    m_scheduler->ResumeReady(m_time.scaledTime(), m_time.unscaledTime(), m_time.frameCount());
    // 7. Destructions.
    m_world.RunDestructions();
    // 8. Scene load.
    RunLoad();
    // 9. Render.
    if (m_renderHook) m_renderHook();
}

void Engine::RunFrames(int count, float unscaledDt) {
    for (int k = 0; k < count; ++k) Frame(unscaledDt);
}

std::vector<std::string> Engine::LiveSequenceNames() const { return m_scheduler->LiveNames(); }

// ---------------------------------------------------------------------------
// Scenes

bool Engine::LoadNow(std::string_view name) {
    if (!m_scenes.Request(name)) return false;
    RunLoad();
    return true;
}

void Engine::RunLoad() {
    if (std::optional<SceneDef> def = m_scenes.TakeRequest()) DoLoad(*def);
}

void Engine::DoLoad(const SceneDef& def) {
    s_current = this;
    // Unload: every object of the old scene goes, with its sequences.
    if (Scene* old = m_scenes.active()) m_world.DestroyScene(*old);
    m_scenes.Begin(def);
    m_time.MarkSceneStart();

    // Build with the lifecycle held back, then bring the scene to life in
    // creation order: Awake and OnEnable now, Start in the next frame.
    const std::vector<GameObject*> created = m_world.Build(def.build);
    if (m_sceneBuilt) m_sceneBuilt(created);
    m_world.Join(created);
}

// ---------------------------------------------------------------------------
// Platform

void Engine::SetPaused(bool paused) {
    s_current = this;
    m_platform.paused = paused;
    m_world.NotifyPause(paused);
}

} // namespace engine
