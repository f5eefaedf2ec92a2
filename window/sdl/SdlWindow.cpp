/*
 * Owns the SDL window, its GL context and ImGui's SDL backend. They are made in that order, so
 * Open must succeed before InitImGui or Swap, and the destructor takes them down in reverse.
 * RefreshSize keeps m_size in drawing pixels, and m_sizeFromServer tells BeginImGuiFrame to put
 * that size over the backend's own. The other methods wrap SDL's swap interval, screen saver,
 * fullscreen switch and clock.
 */
#include "window/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#else
#include <dlfcn.h>
#endif
#include "window/gl/GlApi.h"
#include "window/sdl/GlContextAttributes.h"
#include <imgui.h>
#include <backends/imgui_impl_sdl.h>

#include "engine/Log.h"

namespace render::sdl {

// An Open that fails midway leaves what it made in the members, so each step here tests its own
// handle.
SdlWindow::~SdlWindow() {
    if (m_imgui) ImGui_ImplSDL2_Shutdown();
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_window || m_context) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

bool SdlWindow::Open(const WindowConfig& config, std::string* error) {
    // Taps arrive as touches; the mouse events SDL would make of them are
    // dropped by the input, so a finger is never counted twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        *error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    RequestGlContextAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                config.height, flags);
    if (!m_window) {
        *error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(m_window, 320, 180);
    m_fullscreen = config.fullscreen;
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        *error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(m_window, m_context);
#ifndef __EMSCRIPTEN__
    // epoxy packs the version as major * 10 + minor: 33 is 3.3, and 21 would be reported as 2.1.
    // It asks the current context, so this must follow SDL_GL_MakeCurrent.
    if (epoxy_gl_version() < 33) {
        *error = "OpenGL 3.3 is needed; the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                 std::to_string(epoxy_gl_version() % 10);
        return false;
    }
#endif
    RefreshSize();
    m_glRenderer = GlRendererName();
    engine::Log::Info("render", "OpenGL " + std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + " on " +
                                    m_glRenderer);
    return true;
}

bool SdlWindow::InitImGui() {
    m_imgui = ImGui_ImplSDL2_InitForOpenGL(m_window, m_context);
    return m_imgui;
}

void SdlWindow::BeginImGuiFrame() {
    ImGui_ImplSDL2_NewFrame();
    // The backend asks SDL, which may believe in a size the window never got.
    if (m_sizeFromServer) {
        // The backend's NewFrame has just written both fields, so the correction has to come after
        // it. m_size already counts pixels, hence a scale of 1.
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(static_cast<float>(m_size.x), static_cast<float>(m_size.y));
        io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    }
}

void SdlWindow::Swap() { SDL_GL_SwapWindow(m_window); }

void SdlWindow::SetVSync(int count) {
    // m_vsync holds the count asked for, not the one granted, so a refused 2 is not tried again at
    // every call.
    if (count == m_vsync) return;
    m_vsync = count;
    // Intervals above 1 are not offered everywhere; fall back to every blank.
    if (SDL_GL_SetSwapInterval(count) != 0 && count > 1) SDL_GL_SetSwapInterval(1);
}

void SdlWindow::SetSleepTimeout(int seconds) {
    // m_sleepSet lets the first call through whatever m_sleep starts as. Only -1 holds the screen
    // awake; with another value the system's own timeout applies, and the seconds are not passed
    // on.
    if (m_sleepSet && seconds == m_sleep) return;
    m_sleepSet = true;
    m_sleep = seconds;
    if (seconds == -1)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void SdlWindow::ToggleFullscreen() {
    m_fullscreen = !m_fullscreen;
    // The DESKTOP kind keeps the desktop's resolution instead of switching the display mode, so
    // the drawable may change size; it is read again at once.
    SDL_SetWindowFullscreen(m_window, m_fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    RefreshSize();
}

void SdlWindow::RefreshSize() {
    int w = 0, h = 0;
#ifdef __EMSCRIPTEN__
    // The page sizes the canvas's drawing buffer itself (at the device's
    // pixel ratio, window/web): SDL knows only its size in CSS pixels.
    emscripten_get_canvas_element_size("#canvas", &w, &h);
    m_size = {w, h};
    m_sizeFromServer = true;
#else
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    m_size = {w, h};
    m_sizeFromServer = false;
#endif
#if defined(SDL_VIDEO_DRIVER_X11)
    // On X the server knows the window's size; SDL has libX11 loaded already.
    SDL_SysWMinfo info;
    // SDL requires the version to be filled in before the call, to know which layout of the struct
    // the caller was built with.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(m_window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    // RTLD_NOLOAD finds the library only if it is already loaded, yet still takes a reference,
    // which dlclose gives back. Wherever this branch gives up, SDL's size from above stands.
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!x11) return;
    using GetAttributes = int (*)(Display*, Window, XWindowAttributes*);
    if (auto get = reinterpret_cast<GetAttributes>(dlsym(x11, "XGetWindowAttributes"))) {
        XWindowAttributes attributes{};
        if (get(info.info.x11.display, info.info.x11.window, &attributes) && attributes.width > 0 && attributes.height > 0) {
            m_size = {attributes.width, attributes.height};
            m_sizeFromServer = true;
        }
    }
    dlclose(x11);
#endif
}

int SdlWindow::refreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(m_window);
    // SDL gives a rate of 0 when it is unknown; that and a failed query both end at 60.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

// The counter starts at an arbitrary point, so only the difference between two calls means
// anything.
double SdlWindow::Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlWindow::Sleep(double seconds) {
    // The cast drops part milliseconds: 0.0169 s waits for 16 ms, and less than 1 ms becomes a
    // delay of 0.
    if (seconds > 0.0) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

} // namespace render::sdl
