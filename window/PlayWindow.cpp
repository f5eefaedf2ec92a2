// `rampage play` in the window build: options, the game session, the window.
#include <iostream>

#include "session/GameSession.h"
#include "window/Play.h"
#include "window/WindowGame.h"
#include "window/core/LevelStart.h"
#include "window/core/PlayOptions.h"

namespace render {

int Play(const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") {
            std::cout << kPlayUsage;
            return 0;
        }
    PlayOptions options;
    std::string error;
    if (!ParsePlayOptions(args, options, error)) {
        std::cerr << "rampage: " << error << "\n" << kPlayUsage;
        return 2;
    }
    PrepareLevelStart(options);
    if (options.shared.session.inMemory)
        std::cerr << "rampage: --level without --data-dir plays in memory; nothing is saved\n";
    auto session = app::GameSession::Start(options.shared.session, &error);
    if (!session) {
        std::cerr << "rampage: " << error << "\n";
        return 2;
    }
    WindowGame game(*session, options);
    return game.Run();
}

} // namespace render
