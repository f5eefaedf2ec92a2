#pragma once
// The moment the catchers seize the animal, as the window shows it: a short
// red flash and the view's effects in slow motion, easing back to normal
// speed. The game's own time never changes; this only times what the window
// draws. The level says the animal was caught by showing its caught banner.
#include "window/core/UiLayout.h"

namespace render {

class CatchMoment {
public:
    static constexpr float kSeconds = 0.5f;   // the flash and the slow motion
    static constexpr float kSlowest = 0.25f;  // the effects' speed as the catch happens
    static constexpr float kFlash = 0.45f;    // the flash's strongest opacity

    // One drawn frame, `dt` unscaled seconds after the last. `caught`: the
    // level shows that the animal was caught. A scene that begins caught is
    // no catch. True in the frame the catch happens.
    bool Update(bool caught, bool sceneChanged, float dt);
    bool active() const { return m_t < kSeconds; }
    // The red overlay's opacity, 0 outside the moment.
    float flash() const;
    // How fast the view's effects run, 1 outside the moment.
    float timeScale() const;

private:
    bool m_caught = false;
    float m_t = kSeconds;
};

// Whether the level's caught banner ("LevelFailed") is on screen.
bool CaughtBannerShown(const UiFrame& frame);

} // namespace render
