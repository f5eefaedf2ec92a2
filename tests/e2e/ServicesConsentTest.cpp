// The consent prompt through `rampage drive`: when the form is loaded and
// shown, the reload after each answer, the errors that end the flow, and the
// presses that the form on screen refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DriveProcess.h"

using testsupport::DriveProcess;
using testsupport::TempDir;
using testsupport::FreshRunWithoutAdsArgs;

namespace services_consent_test {

// The consent lines only: the unfilled app-open load writes its own.
std::vector<std::string> ConsentLog(DriveProcess& drive) {
    std::vector<std::string> out;
    // Reading the log empties it: the error test finds its one line on the first call and nothing
    // on the next. Each call therefore covers only what was written since the last read.
    for (const auto& line : drive.Items("log"))
        if (!line.starts_with("info app open ad failed")) out.push_back(line);
    return out;
}

// The parameter is the consent status the program starts with, while no form is available. Status
// 2, which otherwise brings the form up, is among the values, so availability alone decides here.
class ServicesConsentNoForm : public ::testing::TestWithParam<int> {};

TEST_P(ServicesConsentNoForm, NothingIsLoadedShownOrLogged) {
    TempDir dir;
    DriveProcess drive(FreshRunWithoutAdsArgs(dir, {"--consent-form", "no", "--consent-status", std::to_string(GetParam())}));
    drive("wait 1");
    EXPECT_EQ(drive("consent screen"), "ok none");
    // No form object is held either, so the load itself was skipped and not just the showing.
    EXPECT_EQ(drive("get UmpManager._consentForm"), "ok none");
    EXPECT_EQ(ConsentLog(drive), std::vector<std::string>{});
}

// Even a user whose consent is required sees no form when there is none.
INSTANTIATE_TEST_SUITE_P(Services, ServicesConsentNoForm, ::testing::Values(1, 2),
                         [](const auto& info) { return "Status" + std::to_string(info.param); });

// The statuses other than 2. Here a form object is held after the wait, and only the status keeps
// it off the screen.
class ServicesConsentNotRequired : public ::testing::TestWithParam<int> {};

TEST_P(ServicesConsentNotRequired, TheFormIsLoadedButNotShown) {
    TempDir dir;
    DriveProcess drive(FreshRunWithoutAdsArgs(dir, {"--consent-status", std::to_string(GetParam())}));
    drive("wait 1");
    EXPECT_EQ(drive("get UmpManager._consentForm"), "ok consent form");
    EXPECT_EQ(drive("consent screen"), "ok none");
    // An answer needs a form on screen; one that is merely loaded is not enough.
    EXPECT_EQ(drive("consent answer 3"), "error no form on screen");
    EXPECT_EQ(ConsentLog(drive), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Services, ServicesConsentNotRequired, ::testing::Values(0, 1, 3),
                         [](const auto& info) { return "Status" + std::to_string(info.param); });

// The parameter is the last answer given. Answers use the numbers of --consent-status: 2 leaves
// consent required, while 0, 1 and 3 end the prompting.
class ServicesConsentRequired : public ::testing::TestWithParam<int> {};

TEST_P(ServicesConsentRequired, TheFormShowsAndAfterEachAnswerAFreshOneShowsOnlyWhileConsentIsStillRequired) {
    const int answer = GetParam();
    TempDir dir;
    DriveProcess drive(FreshRunWithoutAdsArgs(dir, {"--consent-status", "2"}));
    drive("frames 10");
    ASSERT_EQ(drive("consent screen"), "ok shown");
    EXPECT_EQ(drive("get UmpManager._consentForm"), "ok consent form");

    // Still required: the form comes back, as often as the answer leaves it so.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(drive("consent answer 2"), "ok");
        // The answer closes the form at once and the next one needs frames to appear. Without this
        // check, a form that had never closed would pass for a new one below.
        EXPECT_EQ(drive("consent screen"), "ok none");
        drive("frames 10");
        ASSERT_EQ(drive("consent screen"), "ok shown");
    }
    ASSERT_EQ(drive("consent answer " + std::to_string(answer)), "ok");
    // Gives a form that should stay away the time to appear before the screen is read.
    drive("wait 2");
    EXPECT_EQ(drive("consent screen"), "ok none");
    EXPECT_EQ(drive("get UmpManager._consentForm"), "ok consent form");
    EXPECT_EQ(ConsentLog(drive), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Services, ServicesConsentRequired, ::testing::Values(0, 1, 3),
                         [](const auto& info) { return "ThenAnswer" + std::to_string(info.param); });

struct ConsentError {
    // Passed to --consent-error: the stage of the flow that fails.
    const char* step;
    const char* line;  // as the consent service renders the error
};

class ServicesConsentErrors : public ::testing::TestWithParam<ConsentError> {};

TEST_P(ServicesConsentErrors, OneErrorLineEndsTheFlowAndAdsAreStillRequested) {
    const ConsentError& c = GetParam();
    TempDir dir;
    // Consent required, so that only the error keeps the form away.
    DriveProcess drive(FreshRunWithoutAdsArgs(dir, {"--consent-status", "2", "--consent-error", c.step}));
    drive("wait 1");
    // Comparing the whole list also rules out a second line, such as a load error following a
    // failed update.
    EXPECT_EQ(ConsentLog(drive), std::vector<std::string>{c.line});
    EXPECT_EQ(drive("consent screen"), "ok none");
    // A retry would show up in these five seconds as another log line or a late form.
    drive("wait 5");
    EXPECT_EQ(ConsentLog(drive), std::vector<std::string>{});
    EXPECT_EQ(drive("consent screen"), "ok none");
    // App-open ad and both banners.
    EXPECT_EQ(drive.Send("requests").items.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Services, ServicesConsentErrors,
    ::testing::Values(ConsentError{"update", "error consent error 2: the consent information could not be updated"},
                      ConsentError{"load", "error consent error 2: the consent form could not be loaded"},
                      ConsentError{"show", "error consent error 5: the consent form could not be shown"}),
    [](const auto& info) { return std::string(info.param.step); });

TEST(ServicesConsentTest, APressWhileTheFormIsUpIsRefusedAndTheButtonsStayListed) {
    TempDir dir;
    DriveProcess drive(FreshRunWithoutAdsArgs(dir, {"--consent-status", "2"}));
    drive("wait 3.1");
    ASSERT_EQ(drive("consent screen"), "ok shown");
    // Read under the form and compared at the end with the list read after it has gone: covering
    // refuses presses but changes neither the entries nor the status.
    const auto covered = drive.Send("buttons");
    EXPECT_EQ(drive("press SplashMenu.Loadscene"), "error covered");
    // Had the press got through, the loading panel or another scene would show by now.
    drive("wait 3.5");
    EXPECT_EQ(drive("scene"), "ok Splash");
    EXPECT_EQ(drive("active SplashMenu.Loading"), "ok false");

    ASSERT_EQ(drive("consent answer 1"), "ok");
    drive("frames 10");
    ASSERT_EQ(drive("consent screen"), "ok none");
    const auto uncovered = drive.Send("buttons");
    EXPECT_EQ(covered.items, uncovered.items);
    EXPECT_EQ(covered.status, uncovered.status);
    EXPECT_EQ(drive("press SplashMenu.Loadscene"), "ok");
}

} // namespace
