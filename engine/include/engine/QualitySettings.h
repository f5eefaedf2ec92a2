#pragma once
// The engine's three quality levels and v-sync.
#include <array>
#include <string_view>

namespace engine {

class QualitySettings {
public:
    static constexpr std::array<std::string_view, 3> Names() { return {"Low", "Medium", "High"}; }
    static int GetQualityLevel();
    // Out-of-range levels are clamped into the table.
    static void SetQualityLevel(int level);
    // Vertical blanks per frame; 0 is off.
    static int vSyncCount();
    static void SetVSyncCount(int count);
};

} // namespace engine
