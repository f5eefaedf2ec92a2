/*
 * Runs a game session in an SDL window: input goes in, the engine advances, and the result is
 * drawn with OpenGL and ImGui and heard through the mixer. Run calls Begin once, Step until m_quit
 * is set, and Finish at the end. A live Step polls input, runs one engine frame and swaps; inside
 * that frame the engine calls OnRender, which collects the scene, lays out the UI and draws. The
 * layout is kept in m_ui, so the events of one Step act on the layout of the frame before. A
 * replay has its own branch in Step, where the recording supplies the input. A recorder, when set,
 * is told of the start, the presses and each live frame.
 */
#include "window/WindowGame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>

#include <imgui.h>

#include "content/level/CountedModel.h"
#include "game/Script/SaveKeys.h"
#include "session/GameSession.h"
#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/QualitySettings.h"
#include "engine/Scene.h"
#include "session/bot/PlayerBot.h"
#include "session/drive/Driver.h"
#include "session/replay/ReplayPlayer.h"
#include "session/replay/ReplayRecorder.h"
#include "window/core/ControlFinder.h"
#include "window/core/LevelStart.h"
#include "window/core/SceneLighting.h"
#include "window/core/models/ModelCatalog.h"
#include "window/gl/GlImGui.h"
#include "window/gl/GlModelIcons.h"
#include "window/gl/GlSceneRenderer.h"
#include "window/gl/GlTextureCache.h"
#include "window/gl/Screenshot.h"
#include "window/core/SoundOrigin.h"
#include "window/sdl/MixerAudio.h"
#include "window/sdl/SdlInput.h"
#include "window/sdl/SdlWindow.h"
#include "window/ui/FontSet.h"
#include "window/ui/ServiceOverlay.h"
#include "window/ui/StatsOverlay.h"
#include "window/ui/UiPainter.h"
#include "services/ServiceLocator.h"
#include "services/SimulatedServices.h"

namespace render {

// Notes when the behaviours' updates begin (step 5), just after physics: the
// frame-time overlay splits the frame there. It is the first behaviour of
// every scene after the first, as it was made before them.
class FrameProbe final : public engine::Behaviour {
    ENGINE_COMPONENT(FrameProbe)
public:
    // Zero means no update was seen: Step clears it before each frame and counts physics time only
    // when the value lies after m_mark.
    double updateStart = 0.0;
    void Update() override { updateStart = sdl::SdlWindow::Now(); }
};

namespace {
constexpr float kStep = 1.0f / 60.0f;
constexpr float kLongestFrame = 0.1f;  // seconds; a stall is not a leap in the game
} // namespace

// Nothing is opened here; that waits for Start, which can fail with a message. The session is held
// by reference and must outlive this object.
WindowGame::WindowGame(app::GameSession& session, const PlayOptions& options)
    : m_session(session), m_engine(session.engine()), m_options(options) {
    m_showStats = options.showStats;
    // A prey or prop shows the model of the kind it counts as.
    m_collector.SetModelChooser(
        [](const engine::GameObject& lookObject) { return std::string(content::level::CountedModel(lookObject)); });
}

WindowGame::~WindowGame() { Shutdown(); }

// Can run twice, from Finish or a failed Begin and again from the destructor, and also after a
// Start that stopped halfway. So every flag is cleared and every pointer reset once its part is
// undone.
void WindowGame::Shutdown() {
    // The hook and the link opener capture this object, while the engine belongs to the session
    // and lives on, so both are detached before anything they use is destroyed.
    m_engine.SetRenderHook(nullptr);
    m_engine.platform().linkOpener = nullptr;
    // GL objects go while their context lives; the window (and context) last.
    m_scene.reset();
    m_textures.reset();
    m_icons.reset();
    if (m_imguiRenderer) gl::ShutdownImGuiRenderer();
    m_imguiRenderer = false;
    m_audio.reset();
    m_input.reset();
    m_window.reset();
    if (m_imgui) ImGui::DestroyContext();
    m_imgui = false;
    // The game's calls go straight to the service again once the window is gone.
    if (m_overlay && m_overlay->anchors() && services::ServiceLocator::Ads() == m_overlay->anchors())
        services::ServiceLocator::Provide(&m_session.services().ads(), services::ServiceLocator::Analytics(),
                                          services::ServiceLocator::Review(), services::ServiceLocator::Consent());
    // The overlay goes only after the ads service has been handed back, because the locator may
    // have been pointing at the overlay's own anchors.
    m_overlay.reset();
}

// Builds the parts in the order they depend on each other: the window with its context, then
// ImGui, then the GL objects. On failure it fills the error and returns false without cleaning up;
// Begin does that. A replay or recorder must be set beforehand, as the path taken here depends on
// them.
bool WindowGame::Start(std::string* error) {
    engine::Log::SetEcho(true);
    m_window = std::make_unique<sdl::SdlWindow>();
    sdl::WindowConfig config;
    config.width = m_options.width;
    config.height = m_options.height;
    config.fullscreen = m_options.fullscreen;
    if (!m_window->Open(config, error)) return false;
    m_input = std::make_unique<sdl::SdlInput>();

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // Set as soon as the context exists, so that Shutdown after a later failure destroys just what
    // was made. m_imguiRenderer works the same way.
    m_imgui = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of ImGui's is saved
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    m_fonts = std::make_unique<ui::FontSet>();
    m_fonts->Load(RAMPAGE_FONT_DIR);
    if (!m_window->InitImGui() || !gl::InitImGuiRenderer()) {
        *error = "cannot start the UI renderer";
        return false;
    }
    m_imguiRenderer = true;

    m_scene = std::make_unique<gl::GlSceneRenderer>();
    if (!m_scene->Init()) {
        *error = "cannot build the 3D shaders";
        return false;
    }
    m_textures = std::make_unique<gl::GlTextureCache>();
    m_icons = std::make_unique<gl::GlModelIcons>();
    m_audio = std::make_unique<sdl::MixerAudio>();
    if (m_options.audioCapture.empty()) m_audio->Open();
    else m_audio->Capture(m_options.audioCapture);

    services::SimulatedServices* sim = &m_session.services();
    m_overlay = std::make_unique<ServiceScreens>(sim);
    m_overlay->WatchBanners();
    m_overlay->onViewerAction = [this](const std::string& line) {
        if (m_recorder) m_recorder->Drive(line);
    };

    m_engine.platform().linkOpener = [this](const std::string& url) {
        if (!m_links.Open(url)) m_overlay->Notify("Could not open the link");
    };
    // The level goes into the engine's platform state before any scene is loaded, so a recording
    // has to carry it. In a replay the option is ignored.
    if (m_options.quality && !m_replay) {
        m_engine.platform().qualityLevel = *m_options.quality;
        if (m_recorder) m_recorder->Quality(*m_options.quality);
    }

    if (m_replay) {
        // The player has loaded what the recording started in; the probe
        // takes an object id, so it is made only where the recording made it.
        if (m_replay->file().probe) {
            engine::GameObject* probe = m_engine.CreateObject("(frame timing)", nullptr);
            engine::GameObject::DontDestroyOnLoad(probe);
            m_probe = probe->AddComponent<FrameProbe>();
        }
        m_engine.SetRenderHook([this] { OnRender(); });
        return true;
    }
    if (m_options.gallery && m_recorder) {
        *error = "the gallery is not a session that can be recorded";
        return false;
    }
    if (m_options.gallery) {
        m_gallery = std::make_unique<GalleryScene>(ModelCatalog::Game(), m_options.gallery->model, m_options.gallery->still);
        if (!m_gallery->Check(error)) return false;
        // The gallery becomes an ordinary scene under its own name and is loaded by the path
        // below, replacing any scene the options named.
        m_gallery->Register(m_engine);
        m_options.scene = kGallerySceneName;
    }
    if (!m_options.scene.empty() && !m_engine.LoadNow(m_options.scene)) {
        *error = "no scene named " + m_options.scene;
        return false;
    }
    // The recorder hears of the scene, the level and the probe in the order they are made here.
    // Creating objects uses up ids, so a replay needs the same order to arrive at the same ids.
    if (m_recorder && !m_options.scene.empty()) m_recorder->StartScene(m_options.scene);
    int animal = 0;
    if (m_options.level && !StartLevel(m_engine, *m_options.level, &animal)) {
        *error = "this build has no level scene";
        return false;
    }
    if (m_recorder && m_options.level)
        m_recorder->StartLevel(m_options.level->family, m_options.level->mode, m_options.level->index, animal);
    if (m_options.autoplay) {
        m_bot = std::make_unique<bot::PlayerBot>();
        // The bot's taps do not pass through Press, so they are written to the recording from
        // here.
        m_bot->onTap = [this](std::uint64_t id) {
            if (m_recorder) m_recorder->Tap(id);
        };
    }

    engine::GameObject* probe = m_engine.CreateObject("(frame timing)", nullptr);
    // The probe must survive scene changes: the live branch of Step uses m_probe in every frame
    // without a null check.
    engine::GameObject::DontDestroyOnLoad(probe);
    m_probe = probe->AddComponent<FrameProbe>();
    if (m_recorder) m_recorder->StartProbe();

    // Set last, because OnRender uses the renderer, the audio and the overlay without checking
    // that they exist.
    m_engine.SetRenderHook([this] { OnRender(); });
    return true;
}

// Answers from the items collected in the last OnRender: a level is under control when a player
// was among them and no service screen covers it. Before the first frame it therefore depends on
// the initial value of m_items.
bool WindowGame::LevelControls() const { return m_items.hasPlayer && !(m_overlay && m_overlay->Covers()); }

// Takes an id and looks the object up again, since it may have been destroyed, hidden or disabled
// after the layout that named it was built; then nothing happens. The tap is recorded before the
// click, because the click runs game code that can change the scene.
void WindowGame::Press(std::uint64_t buttonObject, bool click) {
    engine::GameObject* o = m_engine.FindById(buttonObject);
    if (!o || !o->activeInHierarchy()) return;
    engine::Button* b = o->GetComponent<engine::Button>();
    if (!b || !b->enabled() || !b->interactable) return;
    if (click) m_cues.Pressed();
    if (m_recorder) m_recorder->Tap(buttonObject);
    b->Click();
}

// Goes through the same checks and the same recording as any other button, only without the click
// sound.
void WindowGame::Attack() {
    const int k = m_attack.Find(m_ui);
    if (k >= 0) Press(m_ui.nodes[static_cast<std::size_t>(k)].objectId, false);
}

// An open service screen has the first claim. Otherwise the scene's own back control is pressed,
// and where there is none the call does nothing.
void WindowGame::Back() {
    if (m_overlay->Back()) return;
    const int k = FindBackControl(m_ui);
    if (k >= 0) Press(m_ui.nodes[static_cast<std::size_t>(k)].objectId);
}

// Confirm, back and pointer events are offered to the service screens first, and what those take
// does not reach the game's UI underneath. Everything else is resolved against m_ui.
void WindowGame::HandleEvent(const sdl::InputEvent& e) {
    using T = sdl::InputEvent::Type;
    using sdl::Key;
    using sdl::PadButton;
    switch (e.type) {
    case T::Quit:
        m_quit = true;
        break;
    case T::Minimized:
        m_minimized = true;
        if (m_replay) break;
        if (m_recorder) m_recorder->Drive("pause");
        m_engine.SetPaused(true);
        m_audio->Pause(true);
        // A press or stick held at this moment is dropped, so letting go while the window is away
        // cannot press a button later.
        m_pointers.CancelAll();
        m_stick.Reset();
        break;
    case T::Restored:
        // A restore that follows no minimize is ignored, so it cannot resume an engine that was
        // paused for another reason.
        if (m_minimized) {
            m_minimized = false;
            if (m_replay) break;
            if (m_recorder) m_recorder->Drive("resume");
            m_engine.SetPaused(false);
            m_audio->Pause(false);
        }
        break;
    case T::Resized:
        m_window->RefreshSize();
        break;
    case T::KeyDown:
        if (e.key == Key::F3 && !e.repeat) m_showStats = !m_showStats;
        if (e.key == Key::F11 && !e.repeat) m_window->ToggleFullscreen();
        if (e.key == Key::Escape && !e.repeat) Back();
        // Key repeat is let through only for Tab and the arrows, so holding one walks on through
        // the controls while the other keys act once per press.
        if (e.key == Key::Tab) m_focus.Step(m_ui, e.shift);
        if (e.key == Key::Enter && !e.repeat) {
            if (!m_overlay->Confirm() && m_focus.focused()) Press(m_focus.focused());
        }
        // In a level Space attacks, whatever has the focus. Elsewhere it presses the focused
        // button, but only while the focus is showing; Enter asks only that there is one.
        if (e.key == Key::Space && !e.repeat) {
            if (m_overlay->Confirm()) break;
            if (LevelControls())
                Attack();
            else if (m_focus.visible())
                Press(m_focus.focused());
        }
        if (!LevelControls() && !m_overlay->Covers()) {
            if (e.key == Key::Up) m_focus.Move(m_ui, {0, -1});
            if (e.key == Key::Down) m_focus.Move(m_ui, {0, 1});
            if (e.key == Key::Left) m_focus.Move(m_ui, {-1, 0});
            if (e.key == Key::Right) m_focus.Move(m_ui, {1, 0});
        }
        break;
    case T::KeyUp:
        break;
    case T::PointerDown: {
        m_focus.SetVisible(false);
        if (m_overlay->PointerDown(e.position)) break;
        if (e.pointer == sdl::kMouse && e.mouseButton == 3) {
            if (LevelControls()) Attack();
            break;
        }
        if (e.pointer == sdl::kMouse && e.mouseButton != 1) break;
        const UiPointers::Press press = m_pointers.Down(e.pointer, e.position, m_ui);
        // A press that did not land on a button may start the stick, and only when none is active,
        // so a second finger cannot take it over.
        if (press != UiPointers::Press::Button && LevelControls() && !m_stick.active()) {
            // The search distance is 200 reference pixels, scaled to the window: at 960 by 540 the
            // scale is 0.5 and the distance 100 window pixels.
            const int pad = FindStickPad(m_ui, e.position, 200.0f * m_ui.canvas.scale);
            if (pad >= 0) {
                const UiNode& n = m_ui.nodes[static_cast<std::size_t>(pad)];
                // The stick is centred on the pad, not on the finger, with half the pad's width as
                // its radius. The pad's id is kept so that drawing can find the pad again in a
                // later layout.
                m_stick.BeginOnPad(e.pointer, n.rect.centre(), n.rect.size().x * 0.5f, e.position);
                m_stickPad = n.objectId;
            } else {
                m_stick.Begin(e.pointer, e.position, m_ui.canvas.scale);
            }
        }
        break;
    }
    case T::PointerMove:
        m_stick.Drag(e.pointer, e.position);
        break;
    case T::PointerUp: {
        if (e.pointer == sdl::kMouse && e.mouseButton != 1) break;
        // The stick is released before the overlay is asked, so a service screen that takes the
        // release cannot leave the player running.
        m_stick.End(e.pointer);
        if (m_overlay->PointerUp(e.position)) {
            // The overlay used this release, so the press that began on a button beneath is
            // forgotten instead of clicking it.
            m_pointers.Cancel(e.pointer);
            break;
        }
        if (const std::uint64_t id = m_pointers.Up(e.pointer, e.position, m_ui)) Press(id);
        break;
    }
    case T::PadDown:
        switch (e.pad) {
        case PadButton::A:
            if (m_overlay->Confirm()) break;
            // A visible focus comes before the attack here, the reverse of Space, because the
            // pad's arrows move the focus during a level too.
            if (m_focus.visible())
                Press(m_focus.focused());
            else if (LevelControls())
                Attack();
            else
                m_focus.Move(m_ui, {0, 0});
            break;
        case PadButton::X:
            if (LevelControls()) Attack();
            break;
        case PadButton::B:
        case PadButton::Back:
        case PadButton::Start:
            Back();
            break;
        case PadButton::Up: m_focus.Move(m_ui, {0, -1}); break;
        case PadButton::Down: m_focus.Move(m_ui, {0, 1}); break;
        case PadButton::Left: m_focus.Move(m_ui, {-1, 0}); break;
        case PadButton::Right: m_focus.Move(m_ui, {1, 0}); break;
        default: break;
        }
        break;
    case T::PadUp:
    case T::PadAdded:
    case T::PadRemoved:
        break;
    }
}

// Both axes are written in every frame. Without level controls they become zero, so a direction
// held when a screen opens does not carry on behind it.
void WindowGame::ApplyAxes() {
    if (m_options.autoplay) return;  // the bot holds the axes
    glm::vec2 axes(0.0f);
    if (LevelControls()) axes = MixAxes(m_input->keyAxes(), m_input->padStick(), m_stick.value());
    m_engine.SetAxis("Horizontal", axes.x);
    m_engine.SetAxis("Vertical", axes.y);
}

void WindowGame::ApplyPlatform() {
    const engine::PlatformState& p = m_engine.platform();
    // The screenshot mode runs as fast as it can.
    m_window->SetVSync(!m_options.offline() ? p.vSyncCount : 0);
    m_window->SetSleepTimeout(p.sleepTimeout);
    // The profile is rebuilt when the level changes. Until a frame has been counted it is rebuilt
    // regardless, since an equal level number does not show that it was ever built.
    if (p.qualityLevel != m_quality.level || m_stats.frames() == 0) m_quality = QualityProfile::ForLevel(p.qualityLevel);
}

void WindowGame::PlaySounds() {
    const engine::GameObject* player = m_engine.FindWithTag("Animal");
    // Sounds are played before the camera is updated in OnRender, so the listener stands where the
    // previous frame's camera stood.
    m_audio->SetListener(m_camera.pose().eye, m_camera.pose().target);
    for (const engine::SoundPlay& s : m_session.soundLog())
        m_audio->PlayOnce(s.clip, SoundOrigin(m_engine, s.object, player ? player->position() : m_camera.pose().target));
    // Emptied after playing, so each logged sound is heard once.
    m_session.soundLog().clear();
    std::vector<sdl::LoopingSound> loops;
    for (engine::Component* c : m_engine.LiveComponents("AudioSource")) {
        const auto* source = static_cast<const engine::AudioSource*>(c);
        if (!source->loop || !source->isPlaying() || !source->clip || !source->isActiveAndEnabled()) continue;
        // The id joins the source's address with its clip's name. It stays the same from frame to
        // frame while the clip does, and a source that switches clips counts as a different loop.
        loops.push_back({reinterpret_cast<std::uintptr_t>(source) ^ std::hash<std::string>()(source->clip->name()),
                         source->clip->name(), source->volume});
    }
    // The list is rebuilt from nothing each frame, so a source that was stopped, disabled or
    // destroyed is simply absent from it.
    m_audio->SetLoops(loops);
    m_audio->Advance(m_dt);
}

// Everything ahead of m_drawn runs even when no picture is made, so sounds, effects, counters and
// the UI layout keep up with the game during skipped frames.
void WindowGame::OnRender() {
    m_renderStart = sdl::SdlWindow::Now();
    PlaySounds();

    const glm::ivec2 size = m_window->drawableSize();
    const UiCanvas canvas = UiCanvas::ForWindow(size.x, size.y);
    m_overlay->Update(m_dt, canvas);

    // A new scene: the camera jumps to its view and the UI forgets what it held.
    const engine::Scene* scene = m_engine.activeScene();
    // The pointer alone would miss a reload that lands at the same address, so a scene clock
    // running backwards counts as well: 42 seconds in the last frame and 0.01 in this one means a
    // new scene.
    const bool sceneChanged = scene != m_lastScene || m_engine.timeSinceSceneLoad() < m_lastSceneTime;
    if (sceneChanged) {
        m_camera.Snap();
        m_attack.Forget();
        m_focus.Clear();
        m_pointers.CancelAll();
        m_stick.Reset();
        m_lastScene = scene;
    }
    m_lastSceneTime = m_engine.timeSinceSceneLoad();

    if (m_gallery) m_gallery->Update(m_engine, static_cast<float>(m_engine.unscaledTime()), size);
    const std::vector<engine::GameObject*> roots = SceneRoots();
    const engine::GameObject* player = m_engine.FindWithTag("Animal");
    // Fills m_meshes and m_items, which the debris, the shake and the camera read below, so it has
    // to come before them.
    m_collector.Collect(roots, player, m_engine.scaledTime(), m_meshes, m_items);
    // The catch plays the view's effects in slow motion (the game runs on as ever).
    const float effectsScale = m_catch.timeScale();
    // The callback asks the engine whether an id still belongs to a living object, because
    // something missing from the drawn items may only be hidden.
    m_debris.Update(m_items, m_engine.deltaTime() * effectsScale, sceneChanged, [this](std::uint64_t id) {
        const engine::GameObject* o = m_engine.FindById(id);
        return o && !o->destroyed();
    });
    std::optional<SceneCamera> sceneCamera;
    if (const engine::GameObject* cam = m_engine.FindWithTag("MainCamera"))
        sceneCamera = SceneCamera{cam->position(), cam->forward()};
    // A big Look gone since last frame was smashed: the view shakes by its size.
    std::unordered_map<std::uint64_t, float> bigLooks;
    float smashed = 0.0f;
    for (const DrawItem& item : m_items.items)
        if (item.object && item.radius >= 2.5f && item.radius < 30.0f) bigLooks[item.object] = item.radius;
    // Skipped after a scene change, when the old scene's big Looks are all gone at once without
    // having been smashed.
    if (!sceneChanged)
        for (const auto& [id, radius] : m_bigLooks)
            if (!bigLooks.count(id)) smashed = std::max(smashed, radius);
    m_bigLooks = std::move(bigLooks);
    // The strength is 0.08 of the largest lost radius, held between 0.2 and 0.6: a radius of 5
    // gives 0.4, while 10 would give 0.8 and is cut to 0.6.
    if (smashed > 0.0f) m_camera.Shake(std::clamp(smashed * 0.08f, 0.2f, 0.6f));
    m_camera.Update(m_items, m_meshes, sceneCamera, m_dt * effectsScale);
    m_ui = BuildUiFrame(roots, canvas);
    // The level end's coins count up; the screen's own sounds play beside the game's.
    if (sceneChanged) m_countUp.Clear();
    const bool levelEnd = scene && scene->name() == "GameOver";
    // Called in every scene, with an empty list anywhere but the level end. The count and the
    // catch are updated before the cues, which take both results.
    const int counting = m_countUp.Update(levelEnd ? LevelEndCounts(m_ui) : std::vector<CountedLabel>{}, m_dt);
    const bool caught = m_catch.Update(CaughtBannerShown(m_ui), sceneChanged, m_dt);
    m_cues.Update(m_ui, sceneChanged, caught, counting);
    // The game's sound setting silences these as it silences the game's own.
    const bool soundOn = engine::Prefs::GetInt(game::SaveKeys::Sound) != 1;
    for (const std::string& clip : m_cues.Take())
        if (soundOn) m_audio->PlayOnce(clip);
    // A "+N" starts where the prey or prop vanished on screen.
    std::vector<glm::vec2> vanished;
    // Projected with the camera already updated for this frame, so the points match the picture
    // about to be drawn. A point with no place on screen is left out.
    for (const glm::vec3& p : m_debris.vanished())
        if (const auto at = HudEffects::Project(m_camera.pose(), glm::vec2(size), p)) vanished.push_back(*at);
    m_hud.Update(m_ui, m_dt, vanished, sceneChanged);
    m_fades.Update(m_ui, m_engine.unscaledTime());
    m_focus.Sync(m_ui);
    if (!LevelControls()) m_stick.Reset();

    // The screenshot mode draws only the picture it keeps, and the frame
    // before it: ImGui sizes a new window in its first frame and shows it in its second.
    const bool last = m_options.after && m_engine.unscaledTime() + 1e-6 >= *m_options.after;
    // Looks one fixed step ahead. With an end at 2.0 seconds, the frames at about 1.983 and 2.0
    // are drawn. The 1e-6 absorbs rounding in the summed time, which could otherwise cost an extra
    // frame.
    const bool nextLast = m_options.after && m_engine.unscaledTime() + kStep + 1e-6 >= *m_options.after;
    m_drawn = (!m_options.offline() || last || nextLast) && !m_replayLate;
    if (m_drawn) {
        gl::ViewSettings view;
        view.camera = m_gallery ? m_gallery->camera() : m_camera.pose();
        view.lighting = SceneLighting::ForScene(scene ? scene->name() : std::string());
        view.quality = m_quality;
        view.windowWidth = size.x;
        view.windowHeight = size.y;
        // The bits are added after the shake and the camera have read the items, so flying debris
        // influences neither in this frame.
        if (m_quality.particles) m_debris.AppendTo(m_items, m_meshes.Find(engine::Shape::Cube, {}));
        m_scene->Draw(m_items, m_meshes, view);

        gl::BeginImGuiRendererFrame();
        m_window->BeginImGuiFrame();
        ImGui::NewFrame();
        // The background list lies behind all ImGui windows, so the statistics window stays on
        // top. Within the list later shapes cover earlier ones, which puts the catch's flash under
        // the UI.
        ImDrawList* list = ImGui::GetBackgroundDrawList();
        if (const float flash = m_catch.flash(); flash > 0.0f)
            list->AddRectFilled(ImVec2(0, 0), ImVec2(static_cast<float>(size.x), static_cast<float>(size.y)),
                                IM_COL32(220, 20, 20, static_cast<int>(255.0f * flash)));
        ui::UiPaintState paint;
        const glm::vec2 mouse = m_input->mouse();
        if (!m_overlay->Covers()) {
            // Hovering over a caption lights the button it belongs to, as the hit node is traced
            // to its owner. Nothing is hovered while a service screen covers the game.
            const int hit = m_ui.HitTest(mouse);
            const int owner = hit >= 0 ? m_ui.OwningButton(hit) : -1;
            if (owner >= 0) paint.hovered = m_ui.nodes[static_cast<std::size_t>(owner)].objectId;
        }
        paint.held = m_pointers.Held(sdl::kMouse);
        paint.focused = m_focus.visible() ? m_focus.focused() : 0;
        paint.hud = &m_hud;
        paint.fades = &m_fades;
        paint.icons = m_icons.get();
        paint.counts = &m_countUp;
        // One stick shows: on the scene's pad its knob follows the finger;
        // anywhere else the stick is drawn where the finger went down.
        UiFrame padMoved;
        bool padShowsStick = false;
        if (m_stick.active() && m_stick.onPad()) {
            // The knob is moved in a copy, so m_ui keeps the true rectangles for the hit tests of
            // the next Step. If the knob cannot be moved, the drawn stick below takes its place.
            padMoved = m_ui;
            padShowsStick = MoveKnobOnPad(padMoved, m_stickPad, m_stick.knob() - m_stick.centre());
        }
        ui::PaintUi(list, padShowsStick ? padMoved : m_ui, paint, *m_fonts, *m_textures);
        if (m_gallery)
            for (const GalleryCell& c : m_gallery->cells())
                ui::DrawTextInRect(list, *m_fonts, c.name, Rect{{c.min.x, c.max.y}, {c.max.x, c.max.y + m_gallery->labelHeight()}},
                                   m_gallery->labelHeight() * 0.7f, IM_COL32(28, 36, 56, 255), false);
        if (m_stick.active() && !padShowsStick) {
            const glm::vec2 c = m_stick.centre(), k = m_stick.knob();
            list->AddCircleFilled(ImVec2(c.x, c.y), m_stick.radius(), IM_COL32(255, 255, 255, 50), 40);
            list->AddCircle(ImVec2(c.x, c.y), m_stick.radius(), IM_COL32(255, 255, 255, 140), 40, 3.0f);
            list->AddCircleFilled(ImVec2(k.x, k.y), m_stick.radius() * 0.42f, IM_COL32(255, 255, 255, 170), 32);
        }
        ui::PaintServiceScreens(list, *m_fonts, *m_overlay, mouse);
        if (m_showStats) {
            ui::StatsInfo info;
            info.instances = m_scene->instancesDrawn();
            info.sceneDrawCalls = m_scene->drawCalls();
            // This frame's ImGui data has not been rendered yet, so the number shown is the one
            // from the last drawn frame.
            info.uiDrawCalls = m_uiDrawCalls;
            info.width = size.x;
            info.height = size.y;
            info.scene = scene ? scene->name() : std::string();
            info.glRenderer = m_window->glRenderer();
            info.vsync = m_engine.platform().vSyncCount;
            info.sequences = m_engine.LiveSequenceNames();
            info.capped = WhatIsCapped(m_quality, m_scene->Effective(m_quality));
            ui::DrawStatsOverlay(m_stats, m_scene->Effective(m_quality), info);
        }
        ImGui::Render();
        m_uiDrawCalls = gl::RenderImGui(ImGui::GetDrawData());
        m_textures->Collect();
    }

    // Done before Step swaps, because the back buffer's contents are undefined after a swap. A
    // failed write sets the exit code, and the run still ends here.
    if (last && !m_options.screenshot.empty()) {
        if (gl::WriteScreenshot(m_options.screenshot, size.x, size.y)) {
            std::cout << "screenshot " << m_options.screenshot << " " << size.x << "x" << size.y << "\n";
        } else {
            m_exitCode = 1;
        }
    }
    if (last) m_quit = true;
    m_renderEnd = sdl::SdlWindow::Now();
    // Step 2 of the next frame runs this first among the callbacks posted so far.
    m_engine.PostToMainThread([this] { m_mark = sdl::SdlWindow::Now(); });
}

// A failed Begin has already printed its error and shut everything down, so Finish is skipped and
// the status is 1.
int WindowGame::Run() {
    if (!Begin()) return 1;
    while (!m_quit) Step();
    return Finish();
}

bool WindowGame::Begin() {
    std::string error;
    if (!Start(&error)) {
        std::cerr << "rampage: " << error << "\n";
        Shutdown();
        return false;
    }
    m_refresh = static_cast<double>(m_window->refreshRate());
    // The clock starts after loading, so the first frame does not count the time spent in Start.
    // The replay's pace is measured from the same moment.
    m_last = sdl::SdlWindow::Now();
    m_replayStart = m_last;
    return true;
}

// Advances by one frame, or returns early: at the end of a replay, after a replayed frame, or
// while minimized.
void WindowGame::Step() {
    const bool fixedStep = m_options.offline();
    {
        double& last = m_last;
        const double frameStart = sdl::SdlWindow::Now();
        // Real time is held between 0 and 0.1 seconds, so a stall of two seconds moves the game by
        // 0.1. An offline run takes 1/60 however long the frame really took, which makes its game
        // time independent of the machine.
        m_dt = fixedStep ? kStep : static_cast<float>(std::clamp(frameStart - last, 0.0, static_cast<double>(kLongestFrame)));
        last = frameStart;

        if (m_replay) {
            // The recording is the input: the window only shows it.
            using T = sdl::InputEvent::Type;
            // The whole queue is still emptied, but only closing, resizing and F3 are acted on,
            // since any other event could push the game away from its recording.
            for (const sdl::InputEvent& e : m_input->Poll(*m_window))
                if (e.type == T::Quit || e.type == T::Resized || (e.type == T::KeyDown && e.key == sdl::Key::F3)) HandleEvent(e);
            if (m_quit) return;
            if (m_replayUntil && m_engine.unscaledTime() + 1e-6 >= *m_replayUntil) {
                m_quit = true;
                return;
            }
            // Replaces m_dt with the recorded step. False means there is nothing more to play, and
            // the player is finished only if it had not diverged.
            if (!m_replay->BeforeFrame(&m_dt)) {
                if (!m_replay->diverged()) m_replay->Finish();
                m_quit = true;
                return;
            }
            ApplyPlatform();
            // Behind the pace (a fast --speed on a slow renderer): the game
            // runs every frame, the window draws those it has time for.
            m_replayPace += static_cast<double>(m_dt) / m_replaySpeed;
            // At speed 2 a recorded step of 1/60 adds about 8.3 ms to the pace. Once real time is
            // more than 50 ms past the pace, OnRender skips drawing until the game has caught up.
            m_replayLate = frameStart - m_replayStart > m_replayPace + 0.05;
            const double engineStart = sdl::SdlWindow::Now();
            m_mark = engineStart;
            if (m_probe) m_probe->updateStart = 0.0;
            m_engine.Frame(m_dt);
            m_replay->AfterFrame();
            // Without a fresh picture there is nothing to present, so the last one shown stays up.
            if (m_drawn) m_window->Swap();
            // The recorded pace, times --speed: a frame of dt takes dt / speed.
            const double spare = m_replayPace - (sdl::SdlWindow::Now() - m_replayStart);
            if (spare > 0.001) sdl::SdlWindow::Sleep(spare);
            FrameSample sample;
            sample.frameMs = (sdl::SdlWindow::Now() - frameStart) * 1000.0;
            sample.drawCalls = m_scene->drawCalls() + m_uiDrawCalls;
            m_stats.Add(sample);
            return;
        }

        // Everything already due runs now, in list order. The loop stops at the first entry still
        // in the future, so the script has to be sorted by time. Taps and keys are pushed before
        // the poll below, ahead of this frame's event handling.
        while (m_scripted < m_options.script.size() &&
               m_engine.unscaledTime() + 1e-6 >= m_options.script[m_scripted].at) {
            const ScriptedInput& in = m_options.script[m_scripted++];
            if (in.kind == ScriptedInput::Kind::Tap) {
                m_input->PushTap(*m_window, in.where);
            } else if (in.kind == ScriptedInput::Kind::Key) {
                m_input->PushKey(in.key);
            } else {
                if (!m_driver) m_driver = std::make_unique<drive::Driver>(m_session, m_options.shared);
                bool quit = false;
                // Attached before the command runs, so that the command itself can be recorded.
                if (m_recorder) m_driver->SetRecorder(m_recorder);
                const drive::Reply reply = m_driver->Execute(in.command, &quit);
                std::cout << "drive " << in.command << ": " << reply.status << "\n";
                if (quit) m_quit = true;
            }
        }
        for (const sdl::InputEvent& e : m_input->Poll(*m_window)) HandleEvent(e);
        if (m_minimized && !fixedStep) {
            // In the background the game stands still, as a phone suspends it.
            sdl::SdlWindow::Sleep(0.05);
            // Moves the frame clock past the sleep, so the wait is not charged to the first frame
            // after the window returns.
            last = sdl::SdlWindow::Now();
            return;
        }
        ApplyPlatform();
        ApplyAxes();
        // The bot plays through the same input a person has, before the frame.
        if (m_bot && !m_overlay->Covers()) m_bot->Tick(m_engine);

        const double engineStart = sdl::SdlWindow::Now();
        // A starting value for frames in which the callback posted by OnRender does not run, such
        // as the first, when none has been posted yet.
        m_mark = engineStart;
        m_probe->updateStart = 0.0;
        m_renderStart = m_renderEnd = 0.0;
        if (m_recorder) m_recorder->BeforeFrame(m_engine);
        m_engine.Frame(m_dt);
        if (m_recorder) m_recorder->AfterFrame(m_dt);
        const double engineEnd = sdl::SdlWindow::Now();
        if (m_drawn) m_window->Swap();
        const double swapped = sdl::SdlWindow::Now();
        m_links.Reap();
        if (m_links.TakeFailures() > 0) m_overlay->Notify("Could not open the link");
        if (m_engine.platform().quitRequested) m_quit = true;

        FrameSample sample;
        // The render share is the time inside the hook plus the swap, and the swap may include
        // waiting for v-sync.
        const double render = (m_renderEnd - m_renderStart) + (swapped - engineEnd);
        const double physics = m_probe->updateStart > m_mark ? m_probe->updateStart - m_mark : 0.0;
        sample.renderMs = render * 1000.0;
        sample.physicsMs = physics * 1000.0;
        // Update is what remains of the engine's time: 10 ms in the engine with 4 ms in the hook
        // and 1 ms of physics leaves 5. It is kept from going below zero.
        sample.updateMs = std::max(0.0, (engineEnd - engineStart) - (m_renderEnd - m_renderStart) - physics) * 1000.0;
        sample.drawCalls = m_scene->drawCalls() + m_uiDrawCalls;

        // No faster than the display (or the v-sync count's share of it): where
        // v-sync works the swap has waited already; where it does not (v-sync
        // off, a virtual display) this keeps the game from burning the CPU.
        if (!fixedStep && !m_options.uncapped) {
            const double period = static_cast<double>(std::max(m_engine.platform().vSyncCount, 1)) / m_refresh;
            const double spare = period - (sdl::SdlWindow::Now() - frameStart);
            // At 60 Hz with a v-sync count of 2 the period is 33.3 ms, so a frame that took 10 ms
            // has 23.3 to spare and sleeps 22.8. The half millisecond held back allows for a sleep
            // that runs long.
            if (spare > 0.001) sdl::SdlWindow::Sleep(spare - 0.0005);
        }
        sample.frameMs = (sdl::SdlWindow::Now() - frameStart) * 1000.0;
#ifdef __EMSCRIPTEN__
        // The page draws what the frame asked for after the frame returns, and
        // only then calls the next one: a frame there lasts from start to start.
        if (!fixedStep && m_stats.frames() > 0) sample.frameMs = (frameStart - m_previousStart) * 1000.0;
        // Stored in the first frame too, where no earlier start exists to measure from, so that
        // the second has one.
        m_previousStart = frameStart;
#endif
        m_stats.Add(sample);
    }
}

// Runs one driver command and returns its items, each on a line beginning with "- ", followed by
// the status without a line break. Control bytes are escaped so that an item cannot break up those
// lines. A quit command only sets the flag, and the caller still gets its reply.
std::string WindowGame::Drive(const std::string& line) {
    if (!m_driver) m_driver = std::make_unique<drive::Driver>(m_session, m_options.shared);
    bool quit = false;
    const drive::Reply reply = m_driver->Execute(line, &quit);
    if (quit) m_quit = true;
    std::string text;
    for (const std::string& item : reply.items) text += "- " + drive::EscapeControlBytes(item) + "\n";
    return text + drive::EscapeControlBytes(reply.status);
}

// Before Start has made the overlay, or after Shutdown, the message is dropped.
void WindowGame::Notify(const std::string& text) {
    if (m_overlay) m_overlay->Notify(text);
}

// The statistics are printed before Shutdown, because they read the scene renderer that it
// destroys.
int WindowGame::Finish() {
    if (m_options.stats) {
        const FrameSample a = m_stats.Overall();
        const engine::Scene* scene = m_engine.activeScene();
        std::printf("frames %zu  fps %.1f  frame %.2f ms  update %.2f ms  physics %.2f ms  render %.2f ms  draw calls %d  "
                    "instances %zu (of %zu)  instance bytes %zu  quality %d  scene %s\n",
                    m_stats.frames(), m_stats.OverallFps(), a.frameMs, a.updateMs, a.physicsMs, a.renderMs, a.drawCalls,
                    m_scene->instancesDrawn(), m_items.items.size(), m_scene->instanceBytes(), m_quality.level,
                    scene ? scene->name().c_str() : "-");
    }
    const int code = m_exitCode;
    Shutdown();
    return code;
}

} // namespace render
