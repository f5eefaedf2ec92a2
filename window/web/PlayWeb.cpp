// `rampage play` in the browser: the same options, session and window as on
// the desktop, but the page's animation frames drive the game one frame at a
// time (emscripten_set_main_loop), so no frame ever blocks the page. Saves go
// to /save, which the page keeps in IndexedDB (web/shell.html mounts it).
#include <emscripten.h>

#include <iostream>
#include <memory>

#include "session/GameSession.h"
#include "window/Play.h"
#include "window/WindowGame.h"
#include "window/core/LevelStart.h"
#include "window/core/PlayOptions.h"

namespace render {

namespace {

struct WebGame {
    std::unique_ptr<app::GameSession> session;
    std::unique_ptr<WindowGame> game;
};

void Frame(void* data) {
    auto* web = static_cast<WebGame*>(data);
    if (!web->game->quit()) {
        web->game->Step();
        // What the store committed this frame goes to IndexedDB now.
        EM_ASM({ if (Module.rampageSync) Module.rampageSync(); });
        return;
    }
    emscripten_cancel_main_loop();
    const int code = web->game->Finish();
    EM_ASM({ if (Module.rampageSync) Module.rampageSync(true); if (Module.onGameEnd) Module.onGameEnd($0); }, code);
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
    emscripten_set_main_loop_arg(&Frame, web.release(), 0, 0);
    return 0;
}

} // namespace render
