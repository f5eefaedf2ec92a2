#pragma once
// What the platform reports or is asked to do, kept as state that the window
// build applies and the drive front end reads, and the front end's outputs for
// links and sounds.
#include <functional>
#include <string>

namespace engine {

// A clip played once, and the object whose audio source played it.
struct SoundPlay {
    std::string clip;
    std::string object;
};

struct PlatformState {
    int sleepTimeout = -2;      // seconds; -1 never sleep, -2 system setting
    int vSyncCount = 0;
    int qualityLevel = 2;       // index into QualitySettings::Names()
    bool paused = false;        // the application is in the background
    bool quitRequested = false;
    // The front end's: the window opens the link with the desktop's opener, the
    // drive session records it. Gets only links Application::OpenURL accepted.
    std::function<void(const std::string&)> linkOpener;
    // The front end's: the window plays the clip, the drive session records it.
    // Looping music is not played through it (see AudioSource::isPlaying).
    std::function<void(const SoundPlay&)> soundOutput;
};

} // namespace engine
