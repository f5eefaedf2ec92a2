#pragma once
// The sounds the window plays for what the screen does, beside the game's
// own: a click for a button the player presses (tap, key or pad), a jingle
// when the level end's complete or failed panel shows, a coin as coins count
// up, the catchers' whistle at the catch. The game's sound log and the
// drive never see them.
#include <string>
#include <vector>

#include "window/core/UiLayout.h"

namespace render {

class ScreenCues {
public:
    static constexpr const char* kClick = "button_click";
    static constexpr const char* kComplete = "level_complete";
    static constexpr const char* kFailed = "level_failed";
    static constexpr const char* kCoin = "coin";
    static constexpr const char* kWhistle = "catcher_whistle";

    // The player pressed a UI button and it ran.
    void Pressed() { m_due.push_back(kClick); }
    // One drawn frame: the UI on screen, whether it is a new scene, whether
    // the catch happened in it and how many numbers began counting up.
    void Update(const UiFrame& frame, bool sceneChanged, bool caught, int countsStarted);
    // The clips due, oldest first; clears them.
    std::vector<std::string> Take();

private:
    bool m_complete = false, m_failed = false;
    std::vector<std::string> m_due;
};

} // namespace render
