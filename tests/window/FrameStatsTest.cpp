// Frame-time averages, and the link opener.
#include "window/core/FrameStats.h"
#include "window/core/LinkOpener.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace frame_stats_test {

// Splits one number into a whole sample, half to update and a quarter each to render and physics,
// so one argument fixes each average: 10 ms gives 5 ms of update.
render::FrameSample Frame(double ms) {
    render::FrameSample s;
    s.frameMs = ms;
    s.updateMs = ms * 0.5;
    s.renderMs = ms * 0.25;
    s.physicsMs = ms * 0.25;
    s.drawCalls = 10;
    return s;
}

TEST(FrameStats, RecentAveragesForgetOldFramesButTheOverallDoesNot) {
    render::FrameStats stats;
    for (std::size_t k = 0; k < render::FrameStats::kWindow; ++k) stats.Add(Frame(40.0));
    EXPECT_NEAR(stats.RecentFps(), 25.0, 1e-9);
    // A second full window pushes out each 40 ms frame, so the recent rate is 1000 / 10 = 100. The
    // overall mean weighs both halves equally: (40 + 10) / 2 = 25 ms.
    for (std::size_t k = 0; k < render::FrameStats::kWindow; ++k) stats.Add(Frame(10.0));
    EXPECT_NEAR(stats.RecentFps(), 100.0, 1e-9);
    EXPECT_NEAR(stats.Recent().updateMs, 5.0, 1e-9);
    EXPECT_NEAR(stats.Overall().frameMs, 25.0, 1e-9);
    EXPECT_EQ(stats.frames(), 2 * render::FrameStats::kWindow);
    stats.Add(Frame(70.0));
    EXPECT_DOUBLE_EQ(stats.RecentWorstMs(), 70.0);
}

TEST(LinkOpener, HandsTheLinkOverAsOneArgumentWithoutAShell) {
    // `touch` stands in for the desktop's opener: the file it makes is named
    // exactly by the argument it got, shell characters and all.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("rampage-link-" + std::to_string(::getpid()));
    // The folder has to exist first, since `touch` makes files but not their parent folders; the
    // process id keeps parallel runs apart.
    std::filesystem::create_directories(dir);
    const std::filesystem::path odd = dir / "a b;echo c&d";
    render::LinkOpener opener("touch");
    ASSERT_TRUE(opener.Open(odd.string()));
    // The opener runs as its own process, so the file may appear late: poll for up to 500 x 10 ms,
    // about 5 seconds.
    for (int k = 0; k < 500 && opener.Reap() > 0; ++k) ::usleep(10000);
    EXPECT_EQ(opener.Reap(), 0u);
    EXPECT_TRUE(std::filesystem::exists(odd));
    // Exactly one entry: an argument split at the space, `;` or `&` would leave other names here.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
    std::filesystem::remove_all(dir);
}

TEST(LinkOpener, AMissingOpenerIsAFailureNotACrash) {
    render::LinkOpener opener("rampage-no-such-opener");
    EXPECT_FALSE(opener.Open("https://example.org/"));
    EXPECT_EQ(opener.Reap(), 0u);
}

} // namespace
