/*
 * Keeps named axis values clamped to -1..1, so 2.5 is stored as 1; an unset name reads 0.
 */
#include "engine/InputAxes.h"

#include <algorithm>

namespace engine {

void InputAxes::SetAxis(std::string_view name, float value) { m_axes[std::string(name)] = std::clamp(value, -1.0f, 1.0f); }

float InputAxes::GetAxis(std::string_view name) const {
    auto it = m_axes.find(std::string(name));
    return it == m_axes.end() ? 0.0f : it->second;
}

} // namespace engine
