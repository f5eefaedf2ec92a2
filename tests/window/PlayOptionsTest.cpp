// `rampage play`'s options, and the settings behind the quality levels.
#include "window/core/PlayOptions.h"
#include "window/core/QualityProfile.h"

#include <gtest/gtest.h>

#include <optional>

namespace play_options_test {

// Feeds argument lists to render::ParsePlayOptions and checks the options that come back, then
// checks the quality profiles and the wording used for what a GPU leaves out. The option tests go
// through Parse, which starts from default options and itself expects the parser to answer
// expectOk, so a bare Parse(args, false) is a whole check that the list is refused. A mismatch
// there prints the parser's error but does not stop the test, and the options are still returned.
// No state is shared between tests.
render::PlayOptions Parse(std::vector<std::string> args, bool expectOk = true) {
    render::PlayOptions o;
    std::string error;
    EXPECT_EQ(render::ParsePlayOptions(args, o, error), expectOk) << error;
    return o;
}

TEST(PlayOptions, AScreenshotRunsThreeSecondsUnlessToldOtherwise) {
    EXPECT_FALSE(Parse({}).after.has_value());
    const auto o = Parse({"--screenshot", "a.png"});
    EXPECT_EQ(o.screenshot, "a.png");
    // An ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(o.after);
    EXPECT_FLOAT_EQ(*o.after, 3.0f);
    // The time comes before the screenshot here, so the three-second default must not overwrite a
    // value already read.
    EXPECT_FLOAT_EQ(*Parse({"--after", "1.5", "--screenshot", "a.png"}).after, 1.5f);
}

TEST(PlayOptions, AnAudioCaptureRunsOfflineForThreeSecondsUnlessToldOtherwise) {
    EXPECT_FALSE(Parse({}).offline());
    const auto o = Parse({"--audio-capture", "mix.wav"});
    EXPECT_EQ(o.audioCapture, "mix.wav");
    EXPECT_TRUE(o.screenshot.empty());
    EXPECT_TRUE(o.offline());
    ASSERT_TRUE(o.after);
    EXPECT_FLOAT_EQ(*o.after, 3.0f);
    // The reverse order of the screenshot case: a time that follows the capture replaces the
    // default.
    EXPECT_FLOAT_EQ(*Parse({"--audio-capture", "mix.wav", "--after", "20"}).after, 20.0f);
    // A missing path and an empty one are both errors, not a capture with no file.
    Parse({"--audio-capture"}, false);
    Parse({"--audio-capture", ""}, false);
}

TEST(PlayOptions, TheDrivesOptionsMeanTheSameHere) {
    const auto o = Parse({"--data-dir", "/tmp/x", "--fresh", "--seed", "9", "--size", "800x600"});
    EXPECT_EQ(o.shared.session.dataDir, "/tmp/x");
    EXPECT_TRUE(o.shared.session.fresh);
    EXPECT_EQ(o.shared.session.seed, 9u);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    Parse({"--dt-typo", "1"}, false);
    Parse({"--seed", "-1"}, false);
}

TEST(PlayOptions, APlayerAsksForThePromotionListUnlessToldOtherwise) {
    // Gives the text of the first CrossPromotion URL override. No override (nullopt) and an
    // override with empty text are different answers, and the checks below need them kept apart.
    auto promoUrl = [](const render::PlayOptions& o) -> std::optional<std::string> {
        for (const auto& f : o.shared.session.overrides)
            if (f.className == "CrossPromotion" && f.field == "URL") return f.text;
        return std::nullopt;
    };
    EXPECT_FALSE(promoUrl(Parse({})).has_value());  // the scene's own address
    EXPECT_EQ(promoUrl(Parse({"--promo-url", ""})), "");  // none: nothing is fetched
    EXPECT_EQ(promoUrl(Parse({"--promo-url", "http://127.0.0.1:9/x.json"})), "http://127.0.0.1:9/x.json");
}

TEST(PlayOptions, ScriptedTapsAndKeysComeInTimeOrder) {
    // Given at 4, 3.5 and 1 seconds, so the script must come back reversed: tab, the tap, escape.
    const auto o = Parse({"--key", "escape@4", "--tap", "0.5,0.25@3.5", "--key", "TAB@1"});
    ASSERT_EQ(o.script.size(), 3u);
    // Key names are matched without regard to case and stored in lower case.
    EXPECT_EQ(o.script[0].key, "tab");
    EXPECT_TRUE(o.script[1].tap);
    EXPECT_EQ(o.script[1].where, glm::vec2(0.5f, 0.25f));
    EXPECT_FLOAT_EQ(o.script[1].at, 3.5f);
    EXPECT_EQ(o.script[2].key, "escape");
    // Each of these has one fault: x beyond 1, a missing y, an unknown key, no time.
    Parse({"--tap", "1.5,0.5@1"}, false);
    Parse({"--tap", "0.5@1"}, false);
    Parse({"--key", "hyperspace@1"}, false);
    Parse({"--key", "escape"}, false);
    const auto d = Parse({"--drive", "press SplashMenu.Link https://x.example/@a@3.5"});
    ASSERT_EQ(d.script.size(), 1u);
    EXPECT_EQ(d.script[0].kind, render::ScriptedInput::Kind::Drive);
    EXPECT_EQ(d.script[0].command, "press SplashMenu.Link https://x.example/@a");  // the last @ gives the time
    EXPECT_FLOAT_EQ(d.script[0].at, 3.5f);
}

TEST(PlayOptions, ALevelIsAFamilyAModeAndAnIndex) {
    // The names become numbers: Gorilla is family 3 and Village is mode 2.
    const auto o = Parse({"--level", "Gorilla", "Village", "7"});
    ASSERT_TRUE(o.level);
    EXPECT_EQ(o.level->family, 3);
    EXPECT_EQ(o.level->mode, 2);
    EXPECT_EQ(o.level->index, 7);
    // One fault a line: an unknown family, an unknown mode, an index too high, no index, and a
    // level together with a scene.
    Parse({"--level", "Dragon", "City", "0"}, false);
    Parse({"--level", "Dino", "Moon", "0"}, false);
    Parse({"--level", "Dino", "City", "10"}, false);
    Parse({"--level", "Dino", "City"}, false);
    Parse({"--level", "Dino", "City", "1", "--scene", "MainMenu"}, false);
}

TEST(PlayOptions, TheGalleryShowsEveryModelOrOneByNameTurningOrStill) {
    struct Case {
        std::vector<std::string> args;
        std::string model;
        bool still;
    };
    // The last row puts --still first and follows --gallery with another option, so the name has
    // to stay empty.
    const Case cases[] = {
        {{"--gallery"}, "", false},
        {{"--gallery", "TRex"}, "TRex", false},
        {{"--gallery", "Tower:20x35x20", "--still"}, "Tower:20x35x20", true},
        {{"--still", "--gallery", "--size", "1600x1200"}, "", true},
    };
    for (const Case& c : cases) {
        const auto o = Parse(c.args);
        // The argument counts run from 1 to 4, one for each row, so the number printed tells which
        // case failed.
        ASSERT_TRUE(o.gallery) << c.args.size();
        EXPECT_EQ(o.gallery->model, c.model);
        EXPECT_EQ(o.gallery->still, c.still);
    }
    EXPECT_EQ(Parse({"--gallery", "--size", "800x600"}).width, 800);  // an option is not a model's name
    EXPECT_FALSE(Parse({}).gallery);
    // --still needs a gallery to act on, and a gallery cannot be combined with a level.
    Parse({"--still"}, false);
    Parse({"--gallery", "TRex", "--level", "Dino", "City", "0"}, false);
}

TEST(PlayOptions, BadValuesAreRefused) {
    Parse({"--size", "wide"}, false);
    // Well formed but still refused: 10x10 is too small.
    Parse({"--size", "10x10"}, false);
    // One above the top level. The command line refuses it, whereas QualityProfile::ForLevel
    // clamps.
    Parse({"--quality", "3"}, false);
    Parse({"--after", "-1"}, false);
    Parse({"--screenshot"}, false);
}

TEST(QualityProfile, WhatAGpuLeavesOutIsSaidInWords) {
    // The expected texts below spell out this profile's own numbers, 4x and 2048, so changing the
    // high level means changing them too.
    const auto high = render::QualityProfile::ForLevel(2);
    struct Case {
        int msaa, shadows;
        const char* said;
    } cases[] = {
        {high.msaaSamples, high.shadowMapSize, ""},
        {0, 1024, "MSAA 4x off, shadows 2048 at 1024"},
        {2, high.shadowMapSize, "MSAA 4x at 2x"},
        {high.msaaSamples, 0, "shadows 2048 off"},
    };
    for (const Case& c : cases) {
        render::QualityProfile given = high;
        given.msaaSamples = c.msaa;
        given.shadowMapSize = c.shadows;
        // A setting given as 0 reads "off", a lower one reads "at" the value given, and one that
        // matches is not mentioned, so equal profiles give an empty text.
        EXPECT_EQ(render::WhatIsCapped(high, given), c.said);
    }
}

TEST(QualityProfile, EachLevelCostsMoreAndLooksBetterThanTheLast) {
    const auto low = render::QualityProfile::ForLevel(0);
    const auto medium = render::QualityProfile::ForLevel(1);
    const auto high = render::QualityProfile::ForLevel(2);
    // Samples shaded relative to full resolution. The scale counts twice because it applies to
    // both axes, and no MSAA counts as one sample, or it would seem to cost nothing: scale 0.5
    // without MSAA gives 0.25.
    auto pixels = [](const render::QualityProfile& q) {
        return q.resolutionScale * q.resolutionScale * static_cast<float>(std::max(q.msaaSamples, 1));
    };
    EXPECT_LT(pixels(low), pixels(medium));
    // Medium and high may tie here; shadows and draw distance must still rise strictly.
    EXPECT_LE(pixels(medium), pixels(high));
    EXPECT_EQ(low.shadowMapSize, 0);
    EXPECT_GT(medium.shadowMapSize, 0);
    EXPECT_GT(high.shadowMapSize, medium.shadowMapSize);
    EXPECT_LT(low.drawDistance, medium.drawDistance);
    EXPECT_LT(medium.drawDistance, high.drawDistance);
    // Out of range is clamped, as the engine clamps it.
    EXPECT_EQ(render::QualityProfile::ForLevel(7).level, 2);
    EXPECT_EQ(render::QualityProfile::ForLevel(-3).level, 0);
}

} // namespace
