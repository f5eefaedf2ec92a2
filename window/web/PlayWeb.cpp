// `rampage play` in the browser: the same options, session and window as on
// the desktop, but the page's animation frames drive the game one frame at a
// time (emscripten_set_main_loop), so no frame ever blocks the page. Saves go
// to /save, which the page keeps in IndexedDB (web/shell.html mounts it).
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "session/GameSession.h"
#include "window/Play.h"
#include "window/WindowGame.h"
#include "window/core/LevelStart.h"
#include "window/core/PlayOptions.h"
#include "window/web/WebDrive.h"

namespace render {

namespace {

struct WebGame {
    std::unique_ptr<app::GameSession> session;
    std::unique_ptr<WindowGame> game;
    std::filesystem::path dataDir;
    std::filesystem::file_time_type lastWrite{};
    bool offline = false;  // --screenshot: fixed steps, not the display's pace
};

WebGame* g_game = nullptr;

// What the player is told once when the browser keeps nothing.
constexpr const char* kNotSaved = "Progress is not being saved in this browser";
bool g_storageRefused = false;  // the page could not read or write IndexedDB
bool g_storageTold = false;

// A phone's screen past three pixels a CSS pixel gains little sharpness for
// the fill it costs its GPU.
constexpr double kMaxPixelRatio = 3.0;

// The canvas's drawing buffer at the device's pixel ratio, so the game is as
// sharp as the screen. SDL sets it to the CSS size on each resize of the page
// (and never follows a change of ratio alone); this puts it right before the
// frame and tells the window its new size, as a resize does.
void FitCanvas() {
    double cssWidth = 0.0, cssHeight = 0.0;
    if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) return;
    const double ratio = std::min(emscripten_get_device_pixel_ratio(), kMaxPixelRatio);
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    int now = 0, nowHeight = 0;
    emscripten_get_canvas_element_size("#canvas", &now, &nowHeight);
    if (now == width && nowHeight == height) return;
    emscripten_set_canvas_element_size("#canvas", width, height);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) e.window.windowID = SDL_GetWindowID(window);
    e.window.data1 = width;
    e.window.data2 = height;
    SDL_PushEvent(&e);
}

// The newest write in the save folder: the store's file and its journal
// change with every committed transaction.
std::filesystem::file_time_type NewestWrite(const std::filesystem::path& dir) {
    std::filesystem::file_time_type newest{};
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        newest = std::max(newest, entry.last_write_time(ec));
    return newest;
}

// What the store committed goes to IndexedDB at the end of that frame.
void FlushIfWritten(WebGame& web) {
    if (web.dataDir.empty()) return;
    const auto newest = NewestWrite(web.dataDir);
    if (newest == web.lastWrite) return;
    web.lastWrite = newest;
    EM_ASM({ if (Module.rampageSync) Module.rampageSync(); });
}

// The screenshot mode steps the game at a fixed rate and draws only its
// last frames: undrawn steps run back to back, as many as fit in a display
// frame, so the picture shows the same moment as the desktop's.
constexpr double kOfflineBudgetMs = 12.0;

void Frame(void* data) {
    auto* web = static_cast<WebGame*>(data);
    if (!web->game->quit()) {
        if (g_storageRefused && !g_storageTold) {
            g_storageTold = true;
            engine::Log::Info("save", std::string(kNotSaved) + ": the browser refuses its storage");
            web->game->Notify(kNotSaved);
        }
        FitCanvas();
        const double start = emscripten_get_now();
        do {
            web->game->Step();
        } while (web->offline && !web->game->quit() && !web->game->drawn() &&
                 emscripten_get_now() - start < kOfflineBudgetMs);
        FlushIfWritten(*web);
        return;
    }
    emscripten_cancel_main_loop();
    const int code = web->game->Finish();
    FlushIfWritten(*web);
    g_game = nullptr;
    web::SetDriveEntry(nullptr);
    EM_ASM({ if (Module.onGameEnd) Module.onGameEnd($0); }, code);
    delete web;
}

} // namespace

int Play(const std::vector<std::string>& args) {
    PlayOptions options;
    std::string error;
    if (!ParsePlayOptions(args, options, error)) {
        std::cerr << "rampage: " << error << "\n" << kPlayUsage;
        return 2;
    }
    // The browser paces the frames to the display itself.
    options.uncapped = true;
    PrepareLevelStart(options);
    auto web = std::make_unique<WebGame>();
    web->session = app::GameSession::Start(options.shared.session, &error);
    if (!web->session) {
        std::cerr << "rampage: " << error << "\n";
        return 2;
    }
    web->game = std::make_unique<WindowGame>(*web->session, options);
    if (!web->game->Begin()) return 1;
    // The page owns the game from here; main returns and the runtime stays.
    web->offline = options.offline();
    web->dataDir = web->session->dataDir();
    web->lastWrite = NewestWrite(web->dataDir);
    g_game = web.get();
    web::SetDriveEntry([](const std::string& line) {
        if (!g_game) return std::string("error the game is not running");
        std::string reply = g_game->game->Drive(line);
        FlushIfWritten(*g_game);
        return reply;
    });
    emscripten_set_main_loop_arg(&Frame, web.release(), 0, 0);
    return 0;
}

// A replay in the page would need the file on the page's own disk: the
// browser build plays sessions, the desktop replays them.
int PlayReplay(const replay::ReplayOptions&) {
    std::cout << "error replays play in the desktop build (rampage replay FILE [--window])" << std::endl;
    return 2;
}

} // namespace render

// The page (web/shell.html) calls this when IndexedDB refuses a read or a
// write: the game plays on from memory and says so once.
extern "C" EMSCRIPTEN_KEEPALIVE void rampage_storage_refused() { render::g_storageRefused = true; }
