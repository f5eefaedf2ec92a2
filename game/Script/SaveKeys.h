#pragma once
// Every key of the saved state, in one place. Code elsewhere names keys only
// through this table. The names are irregular and used exactly as written.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class Family { Dino = 0, Bear = 1, Gorilla = 2, Tiger = 3 };
enum class Mode { City = 0, Village = 1 };

struct FamilyKeys {
    Family family;
    const char* name;                         // "Dino", "Bear", "Gorilla", "Tiger"
    const char* selected;                     // position of the chosen animal
    const char* unlockPrefix;                 // + position: 1 when that animal is owned
    std::array<const char*, 2> level;         // City, Village: 0-based level to play (10 after the last)
    std::array<const char*, 2> modeFlag;      // City, Village: which mode was chosen last
    std::array<const char*, 2> unlockedCount; // City, Village: how many levels are open (1 to 10)

    // Position as plain decimal digits: "DinoUnlock" + 2 -> "DinoUnlock2".
    std::string UnlockKey(int position) const { return unlockPrefix + std::to_string(position); }
};

struct SaveKeys {
    static constexpr const char* Earning = "Earning";          // coin balance
    static constexpr const char* First = "First";              // 1 once the first-run grant is paid
    static constexpr const char* Sound = "sound";              // 0 on (default), 1 off
    static constexpr const char* Quality = "quality";          // 0 never chosen, 1 Low, 2 Medium, 3 High
    static constexpr const char* IsReward = "isReward";        // set by the shop's coin video; never read
    static constexpr const char* MyRewardKey = "MY_REWARD_KEY"; // running total of daily rewards
    static constexpr const char* LastReward = "LastReward";    // day of the cycle claimed last; 0 none
    static constexpr const char* LastRewardTime = "LastRewardTime"; // text, round-trip date-time
    static constexpr const char* DebugTime = "DebugTime";      // whole hours of debug clock offset

    // NOTE: the Bear family has no unlock prefix of its own and shares the
    // Tiger's, so owning an animal of one owns the same position in the other.
    // One row per family, in family order: the number of families is the
    // number of rows (kFamilyCount), and every per-family table checks it.
    static constexpr auto Families = std::to_array<FamilyKeys>({
        {Family::Dino, "Dino", "Dino", "DinoUnlock", {"dLevel_1", "dLevel_2"}, {"dCity", "dRural"},
         {"UnlocLeveld_1", "UnlocLeveld_2"}},
        {Family::Bear, "Bear", "Dino2", "dino4Unlock", {"dino2Level_1", "dino2Level_2"}, {"dino2City", "dino2Rural"},
         {"UnlocLeveldino2_1", "UnlocLeveldino2_2"}},
        {Family::Gorilla, "Gorilla", "Dino3", "dino3Unlock", {"dino3Level_1", "dino3Level_2"}, {"dino3City", "dino3Rural"},
         {"UnlocLeveldino3_1", "UnlocLeveldino3_2"}},
        {Family::Tiger, "Tiger", "Dino4", "dino4Unlock", {"tLevel_1", "tLevel_2"}, {"tCity", "tRural"},
         {"UnlocLeveldino4_1", "UnlocLeveldino4_2"}},
    });

    static constexpr const FamilyKeys& Of(Family f) { return Families[static_cast<std::size_t>(f)]; }
};

inline constexpr std::size_t kFamilyCount = SaveKeys::Families.size();
// Levels in each mode of each family: a level key holds 0 to 9 (10 after the
// last), an unlocked count 1 to 10.
inline constexpr int kLevelsPerMode = 10;

// The family named as the saves and the command lines name it ("Dino", ...).
constexpr std::optional<Family> FamilyNamed(std::string_view name) {
    for (const FamilyKeys& keys : SaveKeys::Families)
        if (name == keys.name) return keys.family;
    return std::nullopt;
}

} // namespace game
