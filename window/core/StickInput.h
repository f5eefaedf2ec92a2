#pragma once
// The movement input of the player animal: the on-screen stick (dragged by
// the mouse or a finger), the keyboard (WASD, arrows) and a gamepad's left
// stick, mixed into the engine axes "Horizontal" and "Vertical" (-1 to 1,
// right and forward positive).
#include <optional>

#include <glm/glm.hpp>

namespace render {

// A floating stick: it appears where the pointer went down and follows the
// drag up to its radius.
class VirtualStick {
public:
    static constexpr float kRadiusRef = 130.0f;  // reference pixels (of 1080 high)

    void Begin(int pointer, glm::vec2 windowPos, float uiScale);
    // A stick on a pad of the scene's: centred on it, as wide as it, and the
    // pointer already at `at`.
    void BeginOnPad(int pointer, glm::vec2 centre, float radius, glm::vec2 at);
    // Only the pointer that began the stick moves it.
    void Drag(int pointer, glm::vec2 windowPos);
    void End(int pointer);
    void Reset() { m_pointer.reset(); }

    bool active() const { return m_pointer.has_value(); }
    // Begun on a pad of the scene's (which then shows it), not floating.
    bool onPad() const { return m_onPad; }
    int pointer() const { return m_pointer.value_or(-1); }
    glm::vec2 centre() const { return m_centre; }  // window pixels
    glm::vec2 knob() const;                        // window pixels, within the radius
    float radius() const { return m_radius; }      // window pixels
    // Right and up positive, length at most 1.
    glm::vec2 value() const;

private:
    std::optional<int> m_pointer;
    glm::vec2 m_centre{0.0f};
    glm::vec2 m_at{0.0f};
    float m_radius = kRadiusRef;
    bool m_onPad = false;
};

struct KeyAxes {
    bool left = false, right = false, up = false, down = false;
};

// A gamepad stick with its dead zone removed and rescaled, so that a resting
// stick reads exactly 0 and a full push still reaches 1. Raw values are
// SDL's -32768..32767, y down.
glm::vec2 PadStick(int rawX, int rawY, float deadZone = 0.22f);

// Keys, pad and stick together; each axis clamped to [-1, 1].
glm::vec2 MixAxes(const KeyAxes& keys, glm::vec2 pad, glm::vec2 stick);

} // namespace render
