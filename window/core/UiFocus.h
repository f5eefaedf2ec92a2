#pragma once
// Who the UI input goes to: the button that the keyboard or gamepad has in
// focus (Tab, arrows, d-pad), and the button each pointer (the mouse, a
// finger) went down on, which is clicked when the same pointer comes up over
// it, as a tap on a phone does.
#include <cstdint>
#include <map>

#include <glm/glm.hpp>

#include "window/core/UiLayout.h"

namespace render {

class UiFocus {
public:
    // Drops the focus when its button is gone or can no longer be reached,
    // and puts it on the first button of a panel that has just come up over
    // the one before (the panel of the topmost reachable button), so that
    // Enter presses what the player is looking at.
    void Sync(const UiFrame& frame);
    // Tab / Shift+Tab: the next (previous) reachable button in drawing order;
    // while the focus is not shown yet, the first press only shows it.
    void Step(const UiFrame& frame, bool backwards);
    // Arrows / d-pad: the nearest reachable button in direction `dir`
    // (window pixels, y down). With no focus yet, focuses the first button.
    void Move(const UiFrame& frame, glm::vec2 dir);
    void Clear() {
        m_focused = 0;
        m_panel = 0;
    }

    // The focused button's object, or 0.
    std::uint64_t focused() const { return m_focused; }
    // Whether to draw the focus ring: after keyboard or pad use, not after the mouse.
    bool visible() const { return m_visible && m_focused != 0; }
    void SetVisible(bool visible) { m_visible = visible; }

private:
    std::uint64_t m_focused = 0;
    std::uint64_t m_panel = 0;  // the panel on top when the focus last followed one
    bool m_visible = false;
};

class UiPointers {
public:
    enum class Press { Button, Blocked, Free };

    // A pointer went down: on a button (remembered for the release), on UI that
    // swallows it (a panel, a disabled button), or on nothing (the world).
    Press Down(int pointer, glm::vec2 p, const UiFrame& frame);
    // The pointer came up: the object id of the button to click (the one it
    // went down on, if it is still under the pointer), or 0.
    std::uint64_t Up(int pointer, glm::vec2 p, const UiFrame& frame);
    // The button a pointer holds down now (drawn pressed), or 0.
    std::uint64_t Held(int pointer) const;
    void Cancel(int pointer) { m_down.erase(pointer); }
    void CancelAll() { m_down.clear(); }

private:
    std::map<int, std::uint64_t> m_down;  // pointer -> button object
};

} // namespace render
