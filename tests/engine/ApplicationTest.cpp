// Application services: opening links, quality levels, v-sync, screen sleep
// and quit, kept as platform state for the window build and the driver.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Application.h"
#include "engine/QualitySettings.h"
#include "engine/Screen.h"

namespace enginetest {
namespace application_test {

// Calls the engine's static services, then looks at the platform state behind them as well as at
// their own getters. The services do the checking: a link is accepted or refused before it reaches
// the opener, and a number is clamped before it is stored. Eng() gives the engine under test and
// Errors() the error lines it logged.
class Application : public EngineFixture {};

TEST_F(Application, OpenURLHandsOnlyHttpLinksToTheOpener) {
    struct Case {
        std::string url;
        bool opened;
    };
    // An accepted link has an http or https scheme in either case, a host that isn't empty, and no
    // space or control character. The case with an embedded zero passes its length, 20 characters
    // of link plus the zero and the x, because a plain literal would end at the zero and become an
    // acceptable link.
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.ORG/Path?q=1#top", true},
        {"https://play.google.com/store/apps/details?id=com.example.game", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"http://", false},
        {"https:///etc/passwd", false},
        {"http://exa mple.com", false},
        {"https://example.org/\n", false},
        {std::string("https://example.org/\0x", 22), false},
        {"https://example.org/\x7f", false},
        {" https://example.org", false},
        {"ftp://example.org", false},
        {"mailto:someone@example.org", false},
        {"market://details?id=com.example", false},
        {"httpx://example.org", false},
        {"", false},
    };
    std::vector<std::string> opener;
    // Stands in for the real opener, so the test sees exactly which links get through and no
    // browser starts.
    Eng().platform().linkOpener = [&](const std::string& url) { opener.push_back(url); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Cleared for each case, so the exact comparisons below see just this link's lines.
        engine::Log::Clear();
        opener.clear();

        engine::Application::OpenURL(c.url);
        if (c.opened) {
            EXPECT_EQ(opener, (std::vector<std::string>{c.url}));
            EXPECT_TRUE(engine::Log::Snapshot().empty());
        } else {
            EXPECT_TRUE(opener.empty());
            EXPECT_EQ(Errors(), (std::vector<std::string>{"app: refused to open a link that is not http or https: " + c.url}));
        }
    }
}

TEST_F(Application, QualityLevelIsClampedIntoTheTable) {
    ASSERT_EQ(engine::QualitySettings::Names().size(), 3u);
    struct Case {
        int asked;
        int level;
    };
    // With three levels the highest index is 2, so 3 and 100 both give 2, and negative numbers
    // give 0.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 2}, Case{100, 2}, Case{-1, 0}, Case{-100, 0}}) {
        SCOPED_TRACE(c.asked);
        engine::QualitySettings::SetQualityLevel(c.asked);
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.level);
        EXPECT_EQ(Eng().platform().qualityLevel, c.level);
    }
    // The v-sync count has its own range, 0 to 4: asking for 5 gives 4. Here the level field holds
    // the expected count.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{4, 4}, Case{5, 4}, Case{-1, 0}}) {
        SCOPED_TRACE(c.asked);
        engine::QualitySettings::SetVSyncCount(c.asked);
        EXPECT_EQ(engine::QualitySettings::vSyncCount(), c.level);
    }
}

TEST_F(Application, ScreenSleepAndQuitAreRecorded) {
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::SystemSetting);
    engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);
    EXPECT_EQ(Eng().platform().sleepTimeout, -1);

    EXPECT_FALSE(engine::Application::quitRequested());
    // Quit just records the request: the call returns and the engine still answers the pause
    // checks below.
    engine::Application::Quit();
    EXPECT_TRUE(engine::Application::quitRequested());

    EXPECT_FALSE(engine::Application::isPaused());
    Eng().SetPaused(true);
    EXPECT_TRUE(engine::Application::isPaused());
}

} // namespace
} // namespace enginetest
