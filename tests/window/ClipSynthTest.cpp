// The game's sounds, made from clip names.
#include "window/core/ClipSynth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace clip_synth_test {

using render::ClipKind;

float Peak(const render::Pcm& p) {
    float m = 0.0f;
    for (float v : p.samples) m = std::max(m, std::abs(v));
    return m;
}

TEST(ClipSynth, NamesPickTheirKind) {
    EXPECT_EQ(render::ClassifyClip("dinoattack"), ClipKind::Roar);
    EXPECT_EQ(render::ClassifyClip("EatSound"), ClipKind::Chomp);
    EXPECT_EQ(render::ClassifyClip("BuildingBreak"), ClipKind::Crash);
    EXPECT_EQ(render::ClassifyClip("fence_crack"), ClipKind::Crash);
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
    EXPECT_EQ(s[2], 16384);
    EXPECT_EQ(s[4], -32767);  // clamped, not wrapped
}

} // namespace
