#pragma once
// Where a banner is anchored on the screen; the codes are the service's own.
#include <array>

#include "engine/Registry.h"  // Required for: EnumNames, so fields of this type read by name

namespace services {

enum class AdPosition : int {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6,
};

} // namespace services

template <>
struct engine::EnumNames<services::AdPosition> {
    static constexpr std::array names{"Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"};
};
