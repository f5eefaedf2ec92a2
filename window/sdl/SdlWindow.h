#pragma once
// The game's window on SDL2: an OpenGL 3.3 core context, Dear ImGui's SDL2
// platform backend, v-sync, fullscreen, the screen saver and the clock.
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

namespace render::sdl {

struct WindowConfig {
    std::string title = "Animal Rampage";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
};

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False with a message when there is no display or no OpenGL 3.3.
    bool Open(const WindowConfig& config, std::string* error);
    // Dear ImGui's SDL2 backend, once its context exists.
    bool InitImGui();
    // Starts an ImGui frame for this window (display size, time, mouse).
    void BeginImGuiFrame();
    void Swap();

    // Vertical blanks per frame (0 off); the driver may not honour it.
    void SetVSync(int count);
    // -1: never let the screen dim while the game runs; anything else: the system's setting.
    void SetSleepTimeout(int seconds);
    void ToggleFullscreen();
    bool fullscreen() const { return m_fullscreen; }
    // The size the window really has, in pixels, as of the last Refresh. SDL
    // takes a fullscreen switch as done when it asks for it; with no window
    // manager to carry it out the window keeps its old size.
    glm::ivec2 drawableSize() const { return m_size; }
    // Reads the size again: after a fullscreen switch and every resize.
    void RefreshSize();
    // Frames a second the window's display shows (60 when it does not say).
    int refreshRate() const;
    const std::string& glRenderer() const { return m_glRenderer; }
    SDL_Window* handle() const { return m_window; }

    // Seconds on a monotonic clock, and a sleep, for pacing frames when v-sync is off.
    static double Now();
    static void Sleep(double seconds);

private:
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_imgui = false;
    bool m_fullscreen = false;
    int m_vsync = -1;
    int m_sleep = 0;
    bool m_sleepSet = false;
    std::string m_glRenderer;
    glm::ivec2 m_size{0};
    bool m_sizeFromServer = false;  // m_size came from the display server (or the page), not from SDL
};

} // namespace render::sdl
