/*
 * Defines the three tile states and their names for the engine, listed in value order 0 to 2.
 */
#pragma once
// The state of one day tile.
#include <array>

#include "engine/Registry.h"

enum class DailyRewardState { UNCLAIMED_AVAILABLE = 0, UNCLAIMED_UNAVAILABLE = 1, CLAIMED = 2 };

template <>
struct engine::EnumNames<DailyRewardState> {
    static constexpr std::array names{"UNCLAIMED_AVAILABLE", "UNCLAIMED_UNAVAILABLE", "CLAIMED"};
};
