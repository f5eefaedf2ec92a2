// The windowed game, played for real in a virtual X display with software
// OpenGL: each test runs `rampage play --screenshot` and looks at the PNG.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/PictureFile.h"

namespace screenshot_test {

namespace fs = std::filesystem;

using testsupport::Picture;

class Screenshots : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("rampage-shots-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "data");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(m_dir);
    }

    // Runs the game; the exit status.
    int Play(const std::string& args) {
        const std::string log = (m_dir / "play.log").string();
        const std::string command = std::string("SDL_AUDIODRIVER=dummy ") + RAMPAGE_XVFB_RUN +
                                    " -a -s '-screen 0 1280x800x24' " + RAMPAGE_BINARY + " play --data-dir " +
                                    (m_dir / "data").string() + " --promo-url '' --size 960x540 " + args + " >" + log + " 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The picture the game wrote after `seconds` of game time, with `extra` options.
    Picture Shot(const std::string& name, float seconds, const std::string& extra = {}) {
        const fs::path png = m_dir / (name + ".png");
        const int code = Play("--screenshot " + png.string() + " --after " + std::to_string(seconds) + " " + extra);
        EXPECT_EQ(code, 0) << "see " << (m_dir / "play.log");
        Picture p = testsupport::LoadPicture(png);
        EXPECT_GT(p.width, 0) << "no picture at " << png;
        return p;
    }

    fs::path m_dir;
};

// How much of the picture is something other than its commonest colour, and
// how many colours it has: a blank or single-colour window scores 0 and 1.
struct Content {
    double nonBackground = 0.0;
    std::size_t colours = 0;
};
Content Measure(const Picture& p) {
    std::map<std::uint32_t, std::size_t> counts;
    for (std::size_t i = 0; i + 2 < p.rgb.size(); i += 3)
        ++counts[(std::uint32_t(p.rgb[i]) << 16) | (std::uint32_t(p.rgb[i + 1]) << 8) | p.rgb[i + 2]];
    std::size_t commonest = 0;
    for (const auto& [colour, n] : counts) commonest = std::max(commonest, n);
    const std::size_t total = p.rgb.size() / 3;
    return {total ? 1.0 - static_cast<double>(commonest) / static_cast<double>(total) : 0.0, counts.size()};
}

// The share of pixels that differ clearly between two pictures of one size.
double Difference(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height || a.rgb.empty()) return 1.0;
    std::size_t differ = 0;
    for (std::size_t i = 0; i + 2 < a.rgb.size(); i += 3) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a.rgb[i + c]) - int(b.rgb[i + c])));
        if (d > 40) ++differ;
    }
    return static_cast<double>(differ) / static_cast<double>(a.rgb.size() / 3);
}

TEST_F(Screenshots, SplashShowsSomethingAtTheWindowSize) {
    const Picture splash = Shot("splash", 1.0f);
    ASSERT_EQ(splash.width, 960);
    ASSERT_EQ(splash.height, 540);
    const Content c = Measure(splash);
    // Text is drawn: many shades from the font's edges, on a few hundred pixels at least.
    EXPECT_GT(c.colours, 16u);
    EXPECT_GT(c.nonBackground, 0.0005);
}

TEST_F(Screenshots, MenuDiffersFromSplash) {
    const Picture splash = Shot("splash", 1.0f);
    const Picture menu = Shot("menu", 1.0f, "--scene MainMenu");
    const Content c = Measure(menu);
    EXPECT_GT(c.colours, 16u);
    EXPECT_GT(c.nonBackground, 0.002);
    EXPECT_GT(Difference(splash, menu), 0.002);
}

TEST_F(Screenshots, SplashChangesWhenItsPolicyPanelOpens) {
    // The splash shows its loading view for 3 seconds of game time, then the policy panel.
    const Picture loading = Shot("loading", 1.0f);
    const Picture policy = Shot("policy", 3.5f);
    EXPECT_GT(Difference(loading, policy), 0.002);
}

TEST_F(Screenshots, SameMomentGivesTheSamePicture) {
    // Game time, not the machine's speed, decides what a screenshot shows.
    const Picture a = Shot("a", 2.0f);
    const Picture b = Shot("b", 2.0f);
    EXPECT_LT(Difference(a, b), 0.0005);
}

TEST_F(Screenshots, ALevelDrawsItsWorldAndTheQualityLevelShows) {
    const Picture menu = Shot("menu", 1.0f, "--scene MainMenu");
    const Picture low = Shot("low", 1.0f, "--level Dino City 0 --quality 0");
    const Picture high = Shot("high", 1.0f, "--level Dino City 0 --quality 2");
    EXPECT_GT(Measure(high).colours, 64u);  // lit and shaded faces, not flat fills
    EXPECT_GT(Difference(menu, high), 0.2);
    // Shadows, resolution and view distance are real differences in the picture.
    EXPECT_GT(Difference(low, high), 0.01);
}

TEST_F(Screenshots, ATapOpensAPanelAndEscapeGoesBack) {
    // The menu's settings button sits in its top-right corner.
    const Picture menu = Shot("menu", 1.5f, "--scene MainMenu");
    const Picture opened = Shot("opened", 1.5f, "--scene MainMenu --tap 0.94,0.08@0.5");
    const Picture closed = Shot("closed", 1.5f, "--scene MainMenu --tap 0.94,0.08@0.5 --key escape@1");
    EXPECT_GT(Difference(menu, opened), 0.05);
    EXPECT_LT(Difference(menu, closed), 0.001);
}

double Brightness(const Picture& p) {
    double sum = 0.0;
    for (std::uint8_t v : p.rgb) sum += v;
    return p.rgb.empty() ? 0.0 : sum / static_cast<double>(p.rgb.size());
}

TEST_F(Screenshots, EscapePausesALevelAndPressesResumeAfterwards) {
    const std::string level = "--level Dino City 0 --drive \"press Wiring.CloseInstructions@0.1\"";
    const Picture playing = Shot("playing", 1.0f, level);
    const Picture paused = Shot("paused", 1.0f, level + " --key escape@0.5");
    const Picture resumed = Shot("resumed", 1.0f, level + " --key escape@0.5 --key escape@0.8");
    // The pause panel darkens the whole screen; the second Esc resumes.
    EXPECT_LT(Brightness(paused), 0.6 * Brightness(playing));
    EXPECT_GT(Brightness(resumed), 0.8 * Brightness(playing));
}

TEST_F(Screenshots, BadOptionExitsWithTwo) {
    EXPECT_EQ(Play("--size wide"), 2);
    EXPECT_EQ(Play("--level Dragon City 0"), 2);
}

TEST_F(Screenshots, UnknownSceneExitsWithoutAPicture) {
    const fs::path png = m_dir / "none.png";
    EXPECT_NE(Play("--scene NoSuchScene --screenshot " + png.string()), 0);
    EXPECT_FALSE(fs::exists(png));
}

// The sound the game makes, written by SDL's disk audio driver in place of a
// sound card: a level has its music and roars, the splash is silent.
TEST_F(Screenshots, LevelsAreHeardAndTheSplashIsSilent) {
    auto loudness = [&](const std::string& name, const std::string& args) {
        const fs::path raw = m_dir / (name + ".raw");
        const std::string command = std::string("SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=") + raw.string() + " " +
                                    RAMPAGE_XVFB_RUN + " -a " + RAMPAGE_BINARY + " play --data-dir " +
                                    (m_dir / "data").string() + " --promo-url '' --size 640x360 " + args + " >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::FILE* f = std::fopen(raw.string().c_str(), "rb");
        if (!f) return -1;
        int peak = 0;
        std::int16_t buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, sizeof(std::int16_t), 4096, f)) > 0)
            for (std::size_t k = 0; k < n; ++k) peak = std::max(peak, std::abs(int(buffer[k])));
        std::fclose(f);
        return peak;
    };
    EXPECT_EQ(loudness("splash", "--after 1.5"), 0);
    EXPECT_GT(loudness("level", "--level Dino City 0 --autoplay --after 3"), 2000);
}

} // namespace
