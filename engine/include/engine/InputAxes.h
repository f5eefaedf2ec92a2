#pragma once
// Input axes ("Horizontal", "Vertical") as held state, -1 to 1: set by the
// window, the player bot or the driver before a frame, read by the game in it.
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class InputAxes {
public:
    // Clamped into -1 to 1.
    void SetAxis(std::string_view name, float value);
    // 0 for an axis that was never set.
    float GetAxis(std::string_view name) const;

private:
    std::unordered_map<std::string, float> m_axes;
};

} // namespace engine
