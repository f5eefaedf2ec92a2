/*
 * Turns a pointer drag, raw gamepad values and key states into vectors with right and up positive.
 * Begin or BeginOnPad fixes the stick's centre and radius, Drag only stores where the pointer is,
 * and knob() and value() work out the limited offset on demand.
 */
#include "window/core/StickInput.h"

#include <algorithm>
#include <cmath>

namespace render {

void VirtualStick::Begin(int pointer, glm::vec2 windowPos, float uiScale) {
    m_pointer = pointer;
    m_centre = m_at = windowPos;
    // The floor of 8 pixels keeps the radius above zero, since value() divides by it.
    m_radius = std::max(kRadiusRef * uiScale, 8.0f);
    m_onPad = false;
}

void VirtualStick::BeginOnPad(int pointer, glm::vec2 centre, float radius, glm::vec2 at) {
    m_pointer = pointer;
    m_centre = centre;
    m_at = at;
    m_radius = std::max(radius, 8.0f);
    m_onPad = true;
}

void VirtualStick::Drag(int pointer, glm::vec2 windowPos) {
    if (m_pointer && *m_pointer == pointer) m_at = windowPos;
}

void VirtualStick::End(int pointer) {
    if (m_pointer && *m_pointer == pointer) m_pointer.reset();
}

glm::vec2 VirtualStick::knob() const {
    glm::vec2 d = m_at - m_centre;
    const float len = glm::length(d);
    // With radius 100, a drag of (300, 400) has length 500 and is scaled by 0.2 to (60, 80).
    if (len > m_radius) d *= m_radius / len;
    return m_centre + d;
}

glm::vec2 VirtualStick::value() const {
    if (!m_pointer) return glm::vec2(0.0f);
    const glm::vec2 d = (knob() - m_centre) / m_radius;
    return {d.x, -d.y};  // window y grows downwards
}

glm::vec2 PadStick(int rawX, int rawY, float deadZone) {
    glm::vec2 v(static_cast<float>(rawX) / 32767.0f, -static_cast<float>(rawY) / 32767.0f);
    v = glm::clamp(v, glm::vec2(-1.0f), glm::vec2(1.0f));
    const float len = glm::length(v);
    if (len <= deadZone) return glm::vec2(0.0f);
    // With a dead zone of 0.22, length 0.61 gives 0.39 / 0.78 = 0.5. A diagonal can be longer than
    // 1, hence the limit.
    const float scaled = std::min((len - deadZone) / (1.0f - deadZone), 1.0f);
    return v * (scaled / len);
}

glm::vec2 MixAxes(const KeyAxes& keys, glm::vec2 pad, glm::vec2 stick) {
    glm::vec2 k(0.0f);
    if (keys.right) k.x += 1.0f;
    if (keys.left) k.x -= 1.0f;
    if (keys.up) k.y += 1.0f;
    if (keys.down) k.y -= 1.0f;
    return glm::clamp(k + pad + stick, glm::vec2(-1.0f), glm::vec2(1.0f));
}

} // namespace render
