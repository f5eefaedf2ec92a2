#pragma once
// What the platform reports or is asked to do, kept as state that the window
// build applies and the drive front end reads.
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct PlatformState {
    int sleepTimeout = -2;      // seconds; -1 never sleep, -2 system setting
    int vSyncCount = 0;
    int qualityLevel = 2;       // index into QualitySettings::Names()
    bool paused = false;        // the application is in the background
    bool quitRequested = false;
    std::vector<std::string> openedLinks;   // handed to the link opener, not yet read
    std::function<void(const std::string&)> linkOpener;  // the window build's opener
};

} // namespace engine
