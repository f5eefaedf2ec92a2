#pragma once
// The windowed game: one GameSession played in an SDL2/OpenGL window, with
// sound, the UI and its controls, the simulated services' overlays and the
// frame-time overlay. The engine's frame loop stays the engine's; the window
// feeds its input before each frame and draws at its step 9.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "window/core/CatchMoment.h"
#include "window/core/ControlFinder.h"
#include "window/core/CountUp.h"
#include "window/core/Debris.h"
#include "window/core/FollowCamera.h"
#include "window/core/FrameStats.h"
#include "window/core/GalleryScene.h"
#include "window/core/HudEffects.h"
#include "window/core/PanelFades.h"
#include "window/core/LinkOpener.h"
#include "window/core/MeshLibrary.h"
#include "window/core/PlayOptions.h"
#include "window/core/QualityProfile.h"
#include "window/core/SceneCollector.h"
#include "window/core/ScreenCues.h"
#include "window/core/ServiceScreens.h"
#include "window/core/StickInput.h"
#include "window/core/UiFocus.h"
#include "window/core/UiLayout.h"

namespace app {
class GameSession;
}
namespace bot {
class PlayerBot;
}
namespace drive {
class Driver;
}
namespace engine {
class Engine;
class Scene;
} // namespace engine
namespace services {
class SimulatedServices;
}
namespace replay {
class ReplayPlayer;
class ReplayRecorder;
} // namespace replay

namespace render {

namespace gl {
class GlModelIcons;
class GlSceneRenderer;
class GlTextureCache;
} // namespace gl
namespace sdl {
class MixerAudio;
class SdlInput;
class SdlWindow;
struct InputEvent;
} // namespace sdl
namespace ui {
class FontSet;
} // namespace ui

class FrameProbe;

class WindowGame {
public:
    WindowGame(app::GameSession& session, const PlayOptions& options);
    ~WindowGame();
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    // Records the session (before Run).
    void SetRecorder(replay::ReplayRecorder* recorder) { m_recorder = recorder; }
    // Plays a recording instead of the player's input (before Run): at its
    // pace times `speed`, until its end or `until` seconds of game time.
    void SetReplay(replay::ReplayPlayer* player, double speed, std::optional<double> until) {
        m_replay = player;
        m_replaySpeed = speed;
        m_replayUntil = until;
    }

    // Plays until the window closes, the game quits or the screenshot is
    // written. The process's exit status.
    int Run();
    // Run in three parts, for a platform whose own loop drives the frames
    // (the browser): Begin opens the window (false when it cannot), Step plays
    // one frame, Finish closes it all and gives the exit code.
    bool Begin();
    void Step();
    int Finish();
    bool quit() const { return m_quit; }
    // The last Step drew the window (the screenshot mode draws only its last frames).
    bool drawn() const { return m_drawn; }
    // One line of the drive protocol, between two frames (the browser's
    // Module.drive): its reply lines, the status line last.
    std::string Drive(const std::string& line);
    // A short message over the game, shown as its other notices are.
    void Notify(const std::string& text);

private:
    bool Start(std::string* error);
    void HandleEvent(const sdl::InputEvent& e);
    void ApplyPlatform();
    void ApplyAxes();
    void OnRender();
    void PlaySounds();
    // `click`: the press sounds a click (the attack control has its own sounds).
    void Press(std::uint64_t buttonObject, bool click = true);
    void Attack();
    void Back();
    bool LevelControls() const;
    void Shutdown();

    app::GameSession& m_session;
    engine::Engine& m_engine;
    PlayOptions m_options;

    std::unique_ptr<sdl::SdlWindow> m_window;
    std::unique_ptr<sdl::SdlInput> m_input;
    std::unique_ptr<sdl::MixerAudio> m_audio;
    std::unique_ptr<gl::GlSceneRenderer> m_scene;
    std::unique_ptr<gl::GlTextureCache> m_textures;
    std::unique_ptr<gl::GlModelIcons> m_icons;
    std::unique_ptr<ui::FontSet> m_fonts;
    std::unique_ptr<ServiceScreens> m_overlay;
    bool m_imgui = false;
    bool m_imguiRenderer = false;

    MeshLibrary m_meshes;
    SceneCollector m_collector;
    SceneItems m_items;
    Debris m_debris;
    HudEffects m_hud;
    PanelFades m_fades;
    CountUp m_countUp;
    CatchMoment m_catch;
    ScreenCues m_cues;
    FollowCamera m_camera;
    std::unordered_map<std::uint64_t, float> m_bigLooks;  // big Looks drawn last frame: object -> radius
    UiFrame m_ui;
    UiFocus m_focus;
    UiPointers m_pointers;
    VirtualStick m_stick;
    std::uint64_t m_stickPad = 0;  // the scene's pad the stick was begun on
    AttackShortcut m_attack;
    LinkOpener m_links;
    FrameStats m_stats;
    QualityProfile m_quality;

    // Frame state.
    bool m_quit = false;
    int m_exitCode = 0;
    bool m_minimized = false;
    bool m_showStats = false;
    float m_dt = 0.0f;            // unscaled seconds of this frame
    const engine::Scene* m_lastScene = nullptr;
    double m_lastSceneTime = 0.0;
    double m_renderStart = 0.0, m_renderEnd = 0.0;
    int m_uiDrawCalls = 0;
    double m_last = 0.0;          // when the last frame started
#ifdef __EMSCRIPTEN__
    double m_previousStart = 0.0; // when the frame before this one started
#endif
    double m_replayStart = 0.0;   // when a replay in the window began
    double m_refresh = 60.0;      // the display's frames a second
    bool m_drawn = false;         // this frame was drawn (the screenshot mode draws only its last)
    FrameProbe* m_probe = nullptr;
    std::unique_ptr<bot::PlayerBot> m_bot;  // --autoplay
    std::unique_ptr<GalleryScene> m_gallery;  // --gallery
    std::size_t m_scripted = 0;             // --tap, --key and --drive events sent so far
    std::unique_ptr<drive::Driver> m_driver;  // runs the --drive commands
    double m_mark = 0.0;          // when step 2 of this frame began (a callback posted last frame)
    replay::ReplayRecorder* m_recorder = nullptr;
    replay::ReplayPlayer* m_replay = nullptr;
    double m_replaySpeed = 1.0;
    std::optional<double> m_replayUntil;
    double m_replayPace = 0.0;   // seconds of wall time the replay should have taken so far
    bool m_replayLate = false;   // behind that pace: this frame is not drawn
};

} // namespace render
