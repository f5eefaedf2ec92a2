// The game's sounds, made from clip names.
#include "window/core/ClipSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

namespace clip_synth_test {

using render::ClipKind;

// Takes the largest absolute sample, so a swing below zero counts as much as one above; an empty
// clip gives 0.
float Peak(const render::Pcm& p) {
    float m = 0.0f;
    for (float v : p.samples) m = std::max(m, std::abs(v));
    return m;
}

// The spectrum of a clip, summed over frames of 2048 samples: where its energy lies.
struct Spectrum {
    double centroid = 0.0;  // hertz, energy-weighted
    double below300 = 0.0;  // share of the energy under 300 Hz
    double seconds = 0.0;
    double wobble = 0.0;    // loudest over quietest 20 ms of its middle half: a bleat's tremolo
};

// In-place radix-2 transform: the samples are first put in bit-reversed order, then each pass
// joins pairs of half-length spectra into one of length len. The size must be a power of two,
// since the loops only halve and double it; Measure passes 2048.
void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // Here j follows i with its bits reversed, by adding one from the top bit downwards: with n =
    // 8, i = 1 gives j = 4 and i = 3 gives j = 6. The test i < j swaps a pair once; without it the
    // second visit would undo the first.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2.0 * 3.14159265358979 / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1.0;
            for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
                // Both inputs are read before either slot is written, since the results go back
                // into the same two places.
                const auto u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// Sums the spectrum over frames that do not overlap, then finds the wobble in a second pass over
// the raw samples. The sample rate must be set, as the length is divided by it.
Spectrum Measure(const render::Pcm& p) {
    constexpr std::size_t kFrame = 2048;
    Spectrum s;
    s.seconds = static_cast<double>(p.samples.size()) / p.sampleRate;
    double total = 0.0, weighted = 0.0, low = 0.0;
    for (std::size_t at = 0; at < p.samples.size(); at += kFrame) {
        std::vector<std::complex<double>> a(kFrame);
        // A last frame that is cut short keeps zeros at its end, so its samples still count and
        // the transform keeps its size.
        for (std::size_t k = 0; k < kFrame && at + k < p.samples.size(); ++k) a[k] = p.samples[at + k];
        Fft(a);
        // Bin 0 is only a constant offset, and the upper half mirrors the lower for real samples.
        // At 44100 Hz a bin is about 21.5 Hz wide, so bins 1 to 13 count as low and bin 14, near
        // 301.5 Hz, does not.
        for (std::size_t k = 1; k < kFrame / 2; ++k) {
            const double e = std::norm(a[k]), f = static_cast<double>(k) * p.sampleRate / kFrame;
            total += e;
            weighted += e * f;
            if (f < 300.0) low += e;
        }
    }
    // A silent clip has no energy to divide by, so both measures stay 0.
    s.centroid = total > 0.0 ? weighted / total : 0.0;
    s.below300 = total > 0.0 ? low / total : 0.0;
    // At 44100 Hz a window is 882 samples and moves on by 441. Keeping to the middle half stops
    // the attack and the final fade from passing for a waver.
    const std::size_t win = static_cast<std::size_t>(p.sampleRate) / 50, n = p.samples.size();
    double loud = 0.0, quiet = 1e9;
    for (std::size_t at = n / 4; at + win <= n * 3 / 4; at += win / 2) {
        double e = 0.0;
        for (std::size_t k = 0; k < win; ++k) e += p.samples[at + k] * p.samples[at + k];
        loud = std::max(loud, e);
        quiet = std::min(quiet, e);
    }
    // Energy goes with the square of loudness, so an energy ratio of 9 is a wobble of 3. A middle
    // half too short for one window leaves loud at 0 and gives 0; a fully silent window gives 0
    // too.
    s.wobble = quiet > 0.0 ? std::sqrt(loud / quiet) : 0.0;
    return s;
}

TEST(ClipSynth, NamesPickTheirKind) {
    EXPECT_EQ(render::ClassifyClip("dinoattack"), ClipKind::Roar);
    EXPECT_EQ(render::ClassifyClip("EatSound"), ClipKind::Chomp);
    EXPECT_EQ(render::ClassifyClip("BuildingBreak"), ClipKind::Crash);
    EXPECT_EQ(render::ClassifyClip("fence_crack"), ClipKind::Crash);
    // This name holds both typing and click, so typing has to win over the plain click.
    EXPECT_EQ(render::ClassifyClip("typing_click"), ClipKind::Typing);
    EXPECT_EQ(render::ClassifyClip("Texttyperclip"), ClipKind::Typing);
    EXPECT_EQ(render::ClassifyClip("ButtonClick"), ClipKind::Click);
    EXPECT_EQ(render::ClassifyClip("MenuMusic"), ClipKind::Music);
    EXPECT_EQ(render::ClassifyClip("CoinReward"), ClipKind::Coin);
    EXPECT_EQ(render::ClassifyClip("zzz"), ClipKind::Blip);
}

TEST(ClipSynth, EveryKindIsAudibleAndWithinRange) {
    for (const char* name : {"dinoattack", "eat", "break", "typing", "click", "coin", "music", "zzz"}) {
        const render::Pcm p = render::SynthesizeClip(name, 22050);
        EXPECT_EQ(p.sampleRate, 22050);
        ASSERT_GT(p.samples.size(), 22050u / 100) << name;  // at least 10 ms
        EXPECT_GT(Peak(p), 0.25f) << name;
        EXPECT_LE(Peak(p), 1.0f) << name;
    }
}

TEST(ClipSynth, SameNameSameSoundAndKindsSoundDifferent) {
    const auto a = render::SynthesizeClip("BuildingBreak", 22050);
    // The samples are compared exactly, so any noise in a clip must come out the same on each
    // call.
    EXPECT_EQ(a.samples, render::SynthesizeClip("BuildingBreak", 22050).samples);
    const auto roar = render::SynthesizeClip("roar", 22050);
    const auto chomp = render::SynthesizeClip("eat", 22050);
    EXPECT_NE(roar.samples.size(), chomp.samples.size());
}

TEST(ClipSynth, MusicLoopsWithoutASeam) {
    const auto music = render::SynthesizeClip("GameMusic", 22050);
    EXPECT_TRUE(music.loop);
    // Whole beats at 120 a minute.
    EXPECT_EQ(music.samples.size() % (22050 / 2), 0u);
    // The end meets the start: both are (nearly) silent.
    EXPECT_LT(std::abs(music.samples.back()), 0.02f);
    EXPECT_LT(std::abs(music.samples.front()), 0.02f);
    // One-shot clips also end on silence, so stopping never clicks.
    EXPECT_LT(std::abs(render::SynthesizeClip("click", 22050).samples.back()), 0.02f);
}

TEST(ClipSynth, SixteenBitSamplesForEachChannel) {
    render::Pcm p;
    p.samples = {0.0f, 0.5f, -1.5f};
    const auto s = render::ToS16(p, 2);
    ASSERT_EQ(s.size(), 6u);
    EXPECT_EQ(s[2], s[3]);
    // On a scale of 32767, 0.5 comes to 16383.5, so the expected value needs rounding, not
    // truncation. Indices 2 and 3 are the second sample, written once for each channel.
    EXPECT_EQ(s[2], 16384);
    EXPECT_EQ(s[4], -32767);  // clamped, not wrapped
}

// Each event sounds like itself: where its energy lies, how long it lasts,
// whether it wavers. The names are the ones the game plays.
TEST(ClipSynth, EachEventHasItsOwnCharacter) {
    struct Case {
        const char* name;
        double minHz, maxHz;      // spectral centroid
        double minLow, maxLow;    // share of energy under 300 Hz
        double minSeconds, maxSeconds;
        double minWobble, maxWobble;
    };
    // A bound of 0 below, or of 1e9 (1.0 for a share) above, leaves that side open. The wobble
    // tells the sheep, at least 2.5, from the cow, at most 2.
    const Case cases[] = {
        {"human_scream", 1000, 3000, 0.0, 0.2, 0.8, 1.3, 0, 3},
        {"sheep_baa", 500, 2000, 0.0, 0.4, 0.7, 1.2, 2.5, 1e9},
        {"cow_moo", 0, 450, 0.3, 1.0, 1.5, 2.5, 0, 2},
        {"rabbit_squeak", 1500, 5000, 0.0, 0.2, 0.3, 0.6, 0, 1e9},
        {"roar", 150, 900, 0.1, 1.0, 1.0, 1.6, 0, 3},
        {"building_crash", 0, 1200, 0.4, 1.0, 1.8, 3.0, 0, 1e9},
        {"hay_smash", 600, 4000, 0.0, 0.1, 0.4, 0.9, 0, 1e9},
        {"coin", 2000, 4000, 0.0, 0.05, 0.4, 1.0, 0, 1e9},
        {"catcher_whistle", 2500, 3500, 0.0, 0.05, 0.7, 1.2, 0, 1e9},
        {"button_click", 1000, 6000, 0.0, 0.2, 0.02, 0.1, 0, 1e9},
        {"level_failed", 100, 900, 0.0, 0.85, 1.5, 2.5, 0, 1e9},
    };
    for (const Case& c : cases) {
        const Spectrum s = Measure(render::SynthesizeClip(c.name, 44100));
        EXPECT_GE(s.centroid, c.minHz) << c.name;
        EXPECT_LE(s.centroid, c.maxHz) << c.name;
        EXPECT_GE(s.below300, c.minLow) << c.name;
        EXPECT_LE(s.below300, c.maxLow) << c.name;
        EXPECT_GE(s.seconds, c.minSeconds) << c.name;
        EXPECT_LE(s.seconds, c.maxSeconds) << c.name;
        EXPECT_GE(s.wobble, c.minWobble) << c.name;
        EXPECT_LE(s.wobble, c.maxWobble) << c.name;
    }
}

// Each recipe's own name picks it, and an unknown name still sounds (a blip).
TEST(ClipSynth, EveryRecipeIsPickedByItsName) {
    // The cast needs the recipes to be numbered from 0 without gaps. A new recipe is covered once
    // the count includes it, and fails here if another recipe claims its name first.
    for (int k = 0; k < render::kClipRecipeCount; ++k) {
        const auto recipe = static_cast<render::ClipRecipe>(k);
        EXPECT_EQ(render::RecipeOf(render::ClipName(recipe)), recipe) << render::ClipName(recipe);
    }
    EXPECT_EQ(render::RecipeOf("FarmerShout"), render::ClipRecipe::Whistle);
    EXPECT_EQ(render::ClassifyClip("level_music"), ClipKind::Music);
}

// The props the game smashes each get their own sound, not one shared crash.
TEST(ClipSynth, EveryPropSmashesDifferently) {
    const char* props[] = {"bus_crash", "building_crash", "house_collapse", "barn_crash", "kiosk_crash",
                           "hay_smash", "bench_smash", "fence_crack"};
    std::vector<Spectrum> seen;
    for (const char* name : props) {
        const Spectrum s = Measure(render::SynthesizeClip(name, 44100));
        // Each clip is compared with all those before it, and seen[k] belongs to props[k] because
        // both keep the same order. Two props may share a length or a centroid but not both: at
        // 1000 Hz, an earlier one between 900 and 1100 Hz must differ by at least 0.05 seconds.
        for (std::size_t k = 0; k < seen.size(); ++k) {
            const bool sameLength = std::abs(seen[k].seconds - s.seconds) < 0.05;
            const bool sameColour = std::abs(seen[k].centroid - s.centroid) < 0.1 * s.centroid;
            EXPECT_FALSE(sameLength && sameColour) << name << " sounds like " << props[k];
        }
        seen.push_back(s);
    }
}

// The menu and the levels each have a loop of their own, and both loop cleanly.
TEST(ClipSynth, MenuAndLevelsHaveTheirOwnMusic) {
    const auto menu = render::SynthesizeClip("MenuMusic", 22050);
    const auto level = render::SynthesizeClip("level_music", 22050);
    for (const auto* m : {&menu, &level}) {
        EXPECT_TRUE(m->loop);
        // More than four seconds, 88200 samples, so the repeat does not come round too soon.
        EXPECT_GT(m->samples.size(), 22050u * 4);
        EXPECT_LT(std::abs(m->samples.back()), 0.02f);
        EXPECT_LT(std::abs(m->samples.front()), 0.02f);
    }
    EXPECT_NE(menu.samples.size(), level.samples.size());
}

} // namespace
