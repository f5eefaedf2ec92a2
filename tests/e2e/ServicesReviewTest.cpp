// The store review prompt through `rampage drive`: the level end that starts
// it, what the store review service is asked for each of its answers, and a
// request with no live review behaviour.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/LevelTestSupport.h"
#include "support/DriveProcess.h"

using testsupport::DriveProcess;
using testsupport::TempDir;
using testsupport::FreshRunWithoutAdsArgs;

namespace services_review_test {

// Plays LEVEL of FAMILY's MODE to its end and loads the level end; no frame
// of it has run yet. The level is completed at once by clearing the mode
// flag for the level's first frame, then the flag is put back so that the
// level end moves the level key on as after a played level.
void CompleteLevel(DriveProcess& drive, const std::string& family, const std::string& mode, int level,
                   const char* modeFlag) {
    leveltest::EnterLevel(drive, family, mode, level);
    ASSERT_EQ(drive(std::string("setpref ") + modeFlag + " int 0"), "ok");
    leveltest::Restart(drive);
    drive("frames 1");
    ASSERT_EQ(drive("get GameController.GameOver"), "ok 1");
    ASSERT_EQ(drive(std::string("setpref ") + modeFlag + " int 1"), "ok");
    for (int k = 0; k < 400 && drive("scene") != "ok GameOver"; ++k) drive("frames 1");
    ASSERT_EQ(drive("scene"), "ok GameOver");
}

struct Answer {
    int error;  // --review-error
    std::vector<std::string> calls;
};

class ServicesReviewAnswers : public ::testing::TestWithParam<Answer> {};

TEST_P(ServicesReviewAnswers, TheSecondDinoLevelEndRequestsTheFlowAndLaunchesItOnlyAfterASuccessfulRequest) {
    const Answer& c = GetParam();
    TempDir dir;
    DriveProcess drive(FreshRunWithoutAdsArgs(dir, {"--review-error", std::to_string(c.error)}));
    EXPECT_EQ(drive("get Review.instance"), "ok none");
    ASSERT_NO_FATAL_FAILURE(CompleteLevel(drive, "Dino", "City", 1, "dCity"));
    EXPECT_EQ(drive("reviews"), "ok 0");
    drive("log");
    drive("frames 10");
    EXPECT_EQ(drive("pref dLevel_1"), "ok int 2");
    EXPECT_EQ(drive.Items("reviews"), c.calls);
    EXPECT_EQ(drive("active GameOver.CompletePanel"), "ok true");
    EXPECT_EQ(drive("log"), "ok 0");

    // The behaviour's own operation runs the same sequence again from the
    // start; two started together both run to their end.
    ASSERT_EQ(drive("call Review.ShowInAppReview"), "ok");
    ASSERT_EQ(drive("call Review.ShowInAppReview"), "ok");
    drive("frames 10");
    const auto calls = drive.Items("reviews");
    for (const char* call : {"request", "launch"}) {
        const auto expected = 2 * std::count(c.calls.begin(), c.calls.end(), call);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), call), expected) << call;
    }
    EXPECT_EQ(drive("get Review._reviewManager"), "ok review manager");
}

INSTANTIATE_TEST_SUITE_P(Services, ServicesReviewAnswers,
                         ::testing::Values(Answer{0, {"request", "launch"}},
                                           Answer{1, {"request"}},            // the request failed
                                           Answer{2, {"request", "launch"}},  // the launch failed
                                           Answer{3, {"request"}}),           // no store on the device
                         [](const auto& info) { return "Error" + std::to_string(info.param.error); });

struct LevelEnd {
    const char* family;
    const char* mode;
    int level;  // the level played; the key becomes level + 1
    const char* modeFlag;
    bool review;
};

class ServicesReviewTrigger : public ::testing::TestWithParam<LevelEnd> {};

TEST_P(ServicesReviewTrigger, OnlyADinoLevelEndThatMovesTheKeyToTwoAsksForAReview) {
    const LevelEnd& c = GetParam();
    TempDir dir;
    DriveProcess drive(FreshRunWithoutAdsArgs(dir));
    ASSERT_NO_FATAL_FAILURE(CompleteLevel(drive, c.family, c.mode, c.level, c.modeFlag));
    drive("frames 10");
    const std::vector<std::string> expected =
        c.review ? std::vector<std::string>{"request", "launch"} : std::vector<std::string>{};
    EXPECT_EQ(drive.Items("reviews"), expected);
}

INSTANTIATE_TEST_SUITE_P(Services, ServicesReviewTrigger,
                         ::testing::Values(LevelEnd{"Dino", "City", 1, "dCity", true},
                                           LevelEnd{"Dino", "Village", 1, "dRural", true},
                                           LevelEnd{"Dino", "City", 0, "dCity", false},
                                           LevelEnd{"Dino", "City", 2, "dCity", false},
                                           LevelEnd{"Bear", "City", 1, "dino2City", false}),
                         [](const auto& info) {
                             const LevelEnd& c = info.param;
                             return std::string(c.family) + c.mode + std::to_string(c.level);
                         });

TEST(ServicesReviewTest, WithNoLiveReviewBehaviourNothingAsksTheStore) {
    TempDir dir;
    DriveProcess drive(FreshRunWithoutAdsArgs(dir));
    // None has started yet.
    EXPECT_EQ(drive("get Review.instance"), "ok none");
    EXPECT_EQ(drive("call Review.ShowInAppReview"), "error no instance of Review");

    ASSERT_NO_FATAL_FAILURE(CompleteLevel(drive, "Dino", "City", 0, "dCity"));
    drive("frames 1");
    ASSERT_EQ(drive("press GameOver.Home"), "ok");
    drive("wait 3.1");
    ASSERT_EQ(drive("scene"), "ok MainMenu");
    // The one that started is gone with its scene.
    EXPECT_EQ(drive("get Review.instance"), "ok none");
    EXPECT_EQ(drive("call Review.ShowInAppReview"), "error no instance of Review");
    drive("frames 5");
    EXPECT_EQ(drive("reviews"), "ok 0");
}

} // namespace
