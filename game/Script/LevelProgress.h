#pragma once
// The saved progress through a mode's ten levels, read within its range: a
// damaged or hand-edited store must neither lock levels for good nor push an
// index out of the level lists.
#include <algorithm>
#include <optional>

#include "engine/Prefs.h"
#include "game/Script/SaveKeys.h"

namespace game {

// How many levels of a mode are open, 1 to 10: a saved count below 1 opens
// the first level, one above 10 opens them all.
inline int ReadUnlockedCount(const char* key) {
    return std::clamp(engine::Prefs::GetInt(key), 1, kLevelsPerMode);
}

// The 0-based level that a level key names, or none when it holds no level
// (10 after the last level of the mode, or a damaged value).
inline std::optional<int> ReadLevelIndex(const char* key) {
    const int level = engine::Prefs::GetInt(key);
    if (level < 0 || level >= kLevelsPerMode) return std::nullopt;
    return level;
}

} // namespace game
