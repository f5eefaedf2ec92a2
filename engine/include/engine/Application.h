#pragma once
// Application services: quit, open a link, background state.
#include <string>

namespace engine {

class Application {
public:
    static void Quit();
    static bool quitRequested();
    // Hands an http or https link to the platform's link opener (recorded for
    // the driver; in the window build the desktop's opener, without a shell).
    // Anything else is refused and logged.
    static void OpenURL(const std::string& url);
    static bool isPaused();
};

} // namespace engine
