// The analytics side of the ad manager through `rampage drive`: which
// level-choice events reach the analytics service, and what an unavailable,
// late or throwing service changes (nothing the player sees).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuDrive.h"
#include "e2e/LevelTestSupport.h"
#include "support/DriveProcess.h"

using testsupport::DriveProcess;
using testsupport::TempDir;
using testsupport::FreshRunWithoutAdsArgs;

namespace services_analytics_test {

// Keeps the error lines in order, prefix included. Reading the log empties it, so a second reading
// shows only the errors logged since the first.
std::vector<std::string> Errors(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (const auto& line : log)
        if (line.starts_with("error ")) out.push_back(line);
    return out;
}

// From the menu's main panel, picks an open level of the Dino family's City mode.
void ChooseDinoCityLevel(DriveProcess& drive, int level) {
    // A count of 10 opens indexes 0 to 9, and it is written before the level panel is shown. The
    // assertions here return only from this helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(drive("setpref UnlocLeveld_1 int 10"), "ok");
    menue2e::Play(drive);
    ASSERT_EQ(drive("press Wiring.Family Dino"), "ok");
    ASSERT_EQ(drive("press DinoSelection.SelectButton_"), "ok");
    ASSERT_EQ(drive("press LevelSelection_dino.LevelCounter_1 " + std::to_string(level)), "ok");
}

// One level choice and the event it must log. A null event also decides the setup: the mode's
// count is then 1 instead of 10, which leaves only index 0 open.
struct Choice {
    const char* family;      // as the animal selection's wiring names it
    int mode;                // 0 City, 1 Village
    int level;
    const char* event;       // none: the level is not open
};

class ServicesLevelChoiceEvents : public ::testing::TestWithParam<Choice> {};

// Traced for Tiger, mode 1, level 7: the Village count is set to 10, the press goes to
// LevelCounter_2 with argument 7, and the list must hold dino4_rurallv7 and nothing else.
TEST_P(ServicesLevelChoiceEvents, AnOpenLevelChoiceLogsItsFamilyAndModePrefixAndIndex) {
    const Choice& c = GetParam();
    const leveltest::FamilyNames n = leveltest::Names(c.family);
    TempDir dir;
    DriveProcess drive(FreshRunWithoutAdsArgs(dir));
    // Every level of the mode is open, unless the case is about a locked one.
    ASSERT_EQ(drive(std::string("setpref ") + n.unlocked[c.mode] + (c.event ? " int 10" : " int 1")), "ok");
    menue2e::ToMenu(drive);
    menue2e::Play(drive);
    ASSERT_EQ(drive(std::string("press Wiring.Family ") + n.family), "ok");
    ASSERT_EQ(drive(std::string("press ") + n.selection + ".SelectButton_"), "ok");
    ASSERT_EQ(drive("events"), "ok 0");
    drive("press " + std::string(n.levels) + ".LevelCounter_" + std::to_string(c.mode + 1) + " " + std::to_string(c.level));
    EXPECT_EQ(drive.Items("events"), c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Services, ServicesLevelChoiceEvents,
                         ::testing::Values(Choice{"Dino", 0, 0, "dino1_citylv0"},
                                           // The Dino family's Village choices share its City prefix.
                                           Choice{"Dino", 1, 0, "dino1_citylv0"},
                                           Choice{"Bear", 0, 4, "dino2_citylv4"},
                                           Choice{"Gorilla", 0, 0, "dino3_citylv0"},
                                           Choice{"Gorilla", 1, 0, "dino3_rurallv0"},
                                           Choice{"Tiger", 1, 7, "dino4_rurallv7"},
                                           Choice{"Bear", 1, 5, nullptr}),
                         [](const auto& info) {
                             // GoogleTest needs unique names without spaces or punctuation. The
                             // event would not do: it is null for the locked case, and Dino's City
                             // 0 and Village 0 share one.
                             const Choice& c = info.param;
                             return std::string(c.family) + (c.mode ? "Village" : "City") + std::to_string(c.level);
                         });

// Status 7 is also what the manager holds while the check is still running, so in the OtherReason
// case it is the error line that shows the check has ended.
struct Unavailable {
    int status;
    const char* name;  // as the analytics service spells the status
};

class ServicesAnalyticsUnavailable : public ::testing::TestWithParam<Unavailable> {};

// Runs from start-up into a level: the ad at the splash still fills and shows, and the later level
// choice loads its scene although its event is dropped.
TEST_P(ServicesAnalyticsUnavailable, OneErrorLineNamesTheStatusNoEventReachesTheServiceAndAdsGoOn) {
    const Unavailable& c = GetParam();
    TempDir dir;
    DriveProcess drive(FreshRunWithoutAdsArgs(dir, {"--analytics-status", std::to_string(c.status), "--ads", "fill"}));
    drive("wait 3.1");
    EXPECT_EQ(drive("get AdsManager.dependencyStatus"), "ok " + std::to_string(c.status));
    EXPECT_EQ(Errors(drive.Items("log")),
              std::vector<std::string>{std::string("error Could not resolve all Telvane dependencies: ") + c.name});
    // Ads are not affected: the app-open ad loaded and shows.
    ASSERT_EQ(drive("press SplashMenu.Loadscene"), "ok");
    drive("wait 0.2");
    EXPECT_TRUE(drive("ads screen").starts_with("ok _appOpenAd ")) << "the app-open ad shows";
    ASSERT_EQ(drive("ads close"), "ok");
    drive("wait 3");
    ASSERT_EQ(drive("scene"), "ok MainMenu");
    // Turned off about 0.2 s into the menu, before the first warm-up request at 2 s. The last of
    // the five comes at about 10 s, which the wait below passes.
    ASSERT_EQ(drive("ads fill off"), "ok");
    drive("wait 10.5");  // past the warm-up, so that no ad covers the presses

    ASSERT_NO_FATAL_FAILURE(ChooseDinoCityLevel(drive, 0));
    drive("wait 3");
    ASSERT_EQ(drive("scene"), "ok GamePlay");
    EXPECT_EQ(drive("events"), "ok 0");
    // Holds only what was logged since the reading above, so it shows that a dropped event adds no
    // error.
    EXPECT_EQ(Errors(drive.Items("log")), std::vector<std::string>{});
    EXPECT_EQ(drive("get AdsManager.dependencyStatus"), "ok " + std::to_string(c.status));
}

INSTANTIATE_TEST_SUITE_P(Services, ServicesAnalyticsUnavailable,
                         ::testing::Values(Unavailable{1, "Disabled"}, Unavailable{3, "Missing"},
                                           Unavailable{7, "OtherReason"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The status reads 7 until the check ends, then 0. An event sent before that is lost, not queued:
// only the late one arrives, and nothing is logged about the early one.
TEST(ServicesAnalyticsTest, AnEventBeforeTheCheckHasCompletedIsDroppedAndOneAfterArrives) {
    TempDir dir;
    DriveProcess drive(FreshRunWithoutAdsArgs(dir));
    drive("frames 1");
    ASSERT_EQ(drive("call AdsManager.LogEvent early"), "ok");
    EXPECT_EQ(drive("get AdsManager.dependencyStatus"), "ok 7");
    drive("wait 0.3");  // the check completes 0.2 s after it started
    EXPECT_EQ(drive("get AdsManager.dependencyStatus"), "ok 0");
    ASSERT_EQ(drive("call AdsManager.LogEvent late"), "ok");
    EXPECT_EQ(drive.Items("events"), std::vector<std::string>{"late"});
    EXPECT_EQ(drive("log"), "ok 0");
}

// The check needs 60 s. GamePlay is reached after 3.1 + 3.1 + 3.1 + 3 = 12.3 s with the check
// still running; 50 s more makes 62.3 s, past its end.
TEST(ServicesAnalyticsTest, ALevelChoiceWhileTheCheckIsStillRunningLogsNoEventAndDoesNotFail) {
    TempDir dir;
    DriveProcess drive(FreshRunWithoutAdsArgs(dir, {"--analytics-delay", "60"}));
    menue2e::ToMenu(drive);
    ASSERT_NO_FATAL_FAILURE(ChooseDinoCityLevel(drive, 0));
    EXPECT_EQ(drive("events"), "ok 0");
    drive("wait 3");
    EXPECT_EQ(drive("scene"), "ok GamePlay");
    EXPECT_EQ(drive("pref dLevel_1"), "ok int 0");
    EXPECT_EQ(drive("get AdsManager.dependencyStatus"), "ok 7");

    drive("wait 50");
    EXPECT_EQ(drive("get AdsManager.dependencyStatus"), "ok 0");
    ASSERT_EQ(drive("call AdsManager.LogEvent probe"), "ok");
    // Only the probe arrives, so the earlier choice was not kept for sending once the service
    // became ready.
    EXPECT_EQ(drive.Items("events"), std::vector<std::string>{"probe"});
    EXPECT_EQ(Errors(drive.Items("log")), std::vector<std::string>{});
}

// At 2 s the check has 58 s to go; exit status 0 shows that quitting does not depend on its
// result.
TEST(ServicesAnalyticsTest, QuittingWhileTheCheckIsStillRunningEndsTheRunCleanly) {
    TempDir dir;
    DriveProcess drive(FreshRunWithoutAdsArgs(dir, {"--analytics-delay", "60"}));
    drive("wait 2");
    ASSERT_EQ(drive("get AdsManager.dependencyStatus"), "ok 7");
    EXPECT_EQ(drive("quit"), "ok");
    EXPECT_EQ(drive.Finish(), 0);
}

TEST(ServicesAnalyticsTest, ACheckThatThrowsAsItStartsIsLoggedAndStartUpGoesOn) {
    TempDir dir;
    DriveProcess drive(FreshRunWithoutAdsArgs(dir, {"--analytics-throw", "start"}));
    drive("frames 1");
    EXPECT_EQ(drive.Items("log"),
              std::vector<std::string>{"info Exception Generatedthe dependency check could not be started"});
    // The app-open request and the banners come as ever.
    auto requests = drive.Items("requests");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].starts_with("RequestAppOpenAd ")) << requests[0];
    drive("wait 4.2");
    EXPECT_EQ(drive("ads banners"), "ok standard hidden rect hidden");
    // With no result delivered the status keeps its starting 7, so the probe below is dropped like
    // an event sent before the check has finished.
    EXPECT_EQ(drive("get AdsManager.dependencyStatus"), "ok 7");
    ASSERT_EQ(drive("call AdsManager.LogEvent probe"), "ok");
    EXPECT_EQ(drive("events"), "ok 0");
}

// The check succeeds here, with status 0, so the event does get as far as the service and throws
// there. The choice is still saved and the level loads.
TEST(ServicesAnalyticsTest, AnEventThatThrowsIsSwallowedSilentlyAndTheChoiceGoesOn) {
    TempDir dir;
    DriveProcess drive(FreshRunWithoutAdsArgs(dir, {"--analytics-throw", "event"}));
    menue2e::ToMenu(drive);
    ASSERT_EQ(drive("get AdsManager.dependencyStatus"), "ok 0");
    drive("log");
    ASSERT_NO_FATAL_FAILURE(ChooseDinoCityLevel(drive, 3));
    EXPECT_EQ(drive("events"), "ok 0");
    EXPECT_EQ(drive("pref dLevel_1"), "ok int 3");
    drive("wait 3");
    EXPECT_EQ(drive("scene"), "ok GamePlay");
    EXPECT_EQ(Errors(drive.Items("log")), std::vector<std::string>{});
}

} // namespace
