// Saved integers that a damaged or hand-edited store can hold, through
// `rampage drive`: every key the game uses as a count, an index or a clock
// offset, at the ends of the 32-bit range and just past its own range. The
// game must not crash, lock progress for good or wrap an index, and the
// player must still be able to go on.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "e2e/MenuDrive.h"
#include "support/DriveProcess.h"

using testsupport::DriveProcess;
using testsupport::TempDir;

namespace damaged_save_test {

// Where the damaged value is planted, and what the player then does.
enum class Road {
    LevelPanel,  // planted before the menu loads; Play, the family, Select: its level panel opens
    LevelEnd,    // planted while the chosen first City level loads, which then ends at once
    LevelScene,  // planted while the chosen first City level loads, which then runs
    DailyClaim,  // planted before the menu loads; the daily rewards panel opens and the day is claimed
};

struct FamilyNames {
    const char* family;     // "Wiring.Family" argument
    const char* selection;  // its selection controller
    const char* levels;     // its level selection controller
};
constexpr FamilyNames kDino{"Dino", "DinoSelection", "LevelSelection_dino"};
constexpr FamilyNames kBear{"Bear", "Dino2Selection", "LevelSelection_dino2"};
constexpr FamilyNames kGorilla{"Gorilla", "Dino3Selection", "LevelSelection_dino3"};
constexpr FamilyNames kTiger{"Tiger", "Dino4Selection", "LevelSelection_dino4"};

struct Damage {
    const char* name;
    Road road;
    FamilyNames family;
    std::vector<std::string> plant;                           // "KEY int V" / "KEY text V"
    std::vector<std::pair<std::string, std::string>> expect;  // command, reply, in order
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

const std::string kMin = "-2147483648";
const std::string kMax = "2147483647";

// The first and last level buttons of a mode: lock overlay hidden (open) and next-level marker.
std::vector<std::pair<std::string, std::string>> Panel(const char* levels, int mode, int open) {
    const std::string b = std::string("active ") + levels + ".levelButton_" + std::to_string(mode);
    return {{std::string("get ") + levels + ".unlockLevelNum_" + std::to_string(mode), "ok " + std::to_string(open)},
            {b + "[0]/0", "ok false"},
            {b + "[" + std::to_string(open - 1) + "]/3", "ok true"},
            {b + "[9]/0", open == 10 ? "ok false" : "ok true"}};
}
template <class... Parts>
std::vector<std::pair<std::string, std::string>> Join(Parts... parts) {
    std::vector<std::pair<std::string, std::string>> out;
    (out.insert(out.end(), parts.begin(), parts.end()), ...);
    return out;
}
using Lines = std::vector<std::pair<std::string, std::string>>;

// A completed level whose key names no level: the reward is paid (grant 500 +
// 500), nothing advances or opens, there is no Next, and Restart moves nothing.
Lines LevelEndOf(const std::string& value) {
    return {{"pref Earning", "ok int 1000"},
            {"pref dLevel_1", "ok int " + value},
            {"pref UnlocLeveld_1", "ok int 1"},
            {"active GameOver.Nextbutton", "ok false"},
            {"press GameOver.Restart", "ok"},
            {"pref dLevel_1", "ok int " + value}};
}

// A claim of day 1 that pays once, and a claim time that reads back as one.
Lines ClaimedOnce(const std::string& lastReward) {
    return {{"pref Earning", "ok int 100"},
            {"pref LastReward", "ok int " + lastReward},
            {"interactable DailyRewardsInterface.buttonClaim", "ok false"},
            {"call DailyRewards.ClaimPrize", "ok"},
            {"pref Earning", "ok int 100"}};
}

const std::vector<Damage> kDamages = {
    // Unlocked-level counts: below 1 opens the first level (and is saved as 1), above 10 opens all ten.
    {"Dino City count lowest", Road::LevelPanel, kDino, {"UnlocLeveld_1 int " + kMin},
     Join(Panel("LevelSelection_dino", 1, 1), Lines{{"pref UnlocLeveld_1", "ok int 1"}})},
    {"Dino City count -1", Road::LevelPanel, kDino, {"UnlocLeveld_1 int -1"},
     Join(Panel("LevelSelection_dino", 1, 1), Lines{{"pref UnlocLeveld_1", "ok int 1"}})},
    {"Dino City count 10", Road::LevelPanel, kDino, {"UnlocLeveld_1 int 10"}, Panel("LevelSelection_dino", 1, 10)},
    {"Dino City count 11", Road::LevelPanel, kDino, {"UnlocLeveld_1 int 11"},
     Join(Panel("LevelSelection_dino", 1, 10), Lines{{"pref UnlocLeveld_1", "ok int 11"}})},
    {"Dino City count highest", Road::LevelPanel, kDino, {"UnlocLeveld_1 int " + kMax},
     Panel("LevelSelection_dino", 1, 10)},
    {"Bear Village count lowest", Road::LevelPanel, kBear, {"UnlocLeveldino2_2 int " + kMin},
     Join(Panel("LevelSelection_dino2", 2, 1), Panel("LevelSelection_dino2", 1, 1))},
    {"Gorilla City count -1", Road::LevelPanel, kGorilla, {"UnlocLeveldino3_1 int -1"},
     Panel("LevelSelection_dino3", 1, 1)},
    {"Tiger both counts lowest", Road::LevelPanel, kTiger,
     {"UnlocLeveldino4_1 int " + kMin, "UnlocLeveldino4_2 int " + kMin},
     Join(Panel("LevelSelection_dino4", 1, 1), Panel("LevelSelection_dino4", 2, 1))},

    // Level keys beyond the levels when the level ends: the key neither wraps nor moves.
    {"Dino City level key lowest", Road::LevelEnd, kDino, {"dLevel_1 int " + kMin}, LevelEndOf(kMin)},
    {"Dino City level key -1", Road::LevelEnd, kDino, {"dLevel_1 int -1"}, LevelEndOf("-1")},
    {"Dino City level key 10", Road::LevelEnd, kDino, {"dLevel_1 int 10"}, LevelEndOf("10")},
    {"Dino City level key 11", Road::LevelEnd, kDino, {"dLevel_1 int 11"}, LevelEndOf("11")},
    {"Dino City level key highest", Road::LevelEnd, kDino, {"dLevel_1 int " + kMax}, LevelEndOf(kMax)},

    // Selected-animal keys outside the family's animals: the level runs, without an animal.
    {"Dino animal lowest", Road::LevelScene, kDino, {"Dino int " + kMin},
     {{"get GameController.GameOver", "ok 0"}, {"count Tag.Animal", "ok 0"}}},
    {"Dino animal highest", Road::LevelScene, kDino, {"Dino int " + kMax},
     {{"get GameController.GameOver", "ok 0"}, {"count Tag.Animal", "ok 0"}}},

    // The daily rewards' saved day and debug clock offset: one claim, paid once.
    {"last day lowest", Road::DailyClaim, kDino, {"LastReward int " + kMin}, ClaimedOnce("1")},
    {"last day highest, a day ago", Road::DailyClaim, kDino,
     {"LastReward int " + kMax, "LastRewardTime text 2026-12-22T04:00:00.0000000+01:00"}, ClaimedOnce("1")},
    {"last day -1, a day ago", Road::DailyClaim, kDino,
     {"LastReward int -1", "LastRewardTime text 2026-12-22T04:00:00.0000000+01:00"}, ClaimedOnce("1")},
    {"last day 8 of 7, a day ago", Road::DailyClaim, kDino,
     {"LastReward int 8", "LastRewardTime text 2026-12-22T04:00:00.0000000+01:00"}, ClaimedOnce("1")},
    {"debug offset lowest", Road::DailyClaim, kDino, {"DebugTime int " + kMin}, ClaimedOnce("1")},
    {"debug offset highest", Road::DailyClaim, kDino, {"DebugTime int " + kMax}, ClaimedOnce("1")},
};

class DamagedSaveTest : public ::testing::TestWithParam<Damage> {
protected:
    TempDir dir;
    DriveProcess drive{menue2e::Launch(dir.path(), {"--clock", "2026-12-23T10:00:00+01:00"})};

    void Plant(const Damage& d) {
        for (const std::string& p : d.plant) ASSERT_EQ(drive("setpref " + p), "ok") << p;
    }
    void ToLevelPanel(const Damage& d) {
        ASSERT_NO_FATAL_FAILURE(menue2e::Play(drive));
        ASSERT_EQ(drive(std::string("press Wiring.Family ") + d.family.family), "ok");
        ASSERT_EQ(drive(std::string("press ") + d.family.selection + ".SelectButton_"), "ok");
    }
};

TEST_P(DamagedSaveTest, NeitherCrashesNorLocksNorWraps) {
    const Damage& d = GetParam();
    const bool beforeMenu = d.road == Road::LevelPanel || d.road == Road::DailyClaim;
    if (beforeMenu) {
        ASSERT_NO_FATAL_FAILURE(Plant(d));
    }
    ASSERT_NO_FATAL_FAILURE(menue2e::ToMenu(drive));

    switch (d.road) {
    case Road::LevelPanel: ASSERT_NO_FATAL_FAILURE(ToLevelPanel(d)); break;
    case Road::LevelEnd:
    case Road::LevelScene:
        ASSERT_NO_FATAL_FAILURE(ToLevelPanel(d));
        ASSERT_EQ(drive(std::string("press ") + d.family.levels + ".LevelCounter_1 0"), "ok");
        drive("wait 1");
        ASSERT_NO_FATAL_FAILURE(Plant(d));
        drive("wait 2.1");
        ASSERT_EQ(drive("scene"), "ok GamePlay");
        drive("frames 1");
        if (d.road == Road::LevelEnd) {
            // A key beyond the levels sets up no objectives: the level ends at once.
            for (int k = 0; k < 60 && drive("scene") == "ok GamePlay"; ++k) drive("frames 10");
            ASSERT_EQ(drive("scene"), "ok GameOver");
            drive("frames 1");
            ASSERT_EQ(drive("active GameOver.CompletePanel"), "ok true");
        } else {
            drive("wait 2");
        }
        break;
    case Road::DailyClaim:
        ASSERT_EQ(drive("press Wiring.DailyRewards"), "ok");
        ASSERT_EQ(drive("interactable DailyRewardsInterface.buttonClaim"), "ok true");
        ASSERT_EQ(drive("press DailyRewardsInterface.buttonClaim"), "ok");
        break;
    }

    for (const auto& [command, reply] : d.expect) EXPECT_EQ(drive(command), reply) << command;

    // The player can go on: the first level of the mode still plays, and a
    // claim time reads back as a date-time the next start can use.
    if (d.road == Road::LevelPanel) {
        ASSERT_EQ(drive(std::string("press ") + d.family.levels + ".LevelCounter_1 0"), "ok");
        drive("wait 3.1");
        EXPECT_EQ(drive("scene"), "ok GamePlay");
    }
    if (d.road == Road::DailyClaim) {
        const std::string saved = drive("pref LastRewardTime");
        EXPECT_TRUE(std::regex_match(saved, std::regex(R"(ok text \d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{7}\+01:00)")))
            << saved;
    }
    EXPECT_EQ(drive("quit"), "ok");
    EXPECT_EQ(drive.Finish(), 0);
}

INSTANTIATE_TEST_SUITE_P(DamagedSave, DamagedSaveTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

} // namespace
