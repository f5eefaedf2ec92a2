// The game's mix: groups, placement by the listener, the master limiter.
#include "window/core/SoundMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "window/core/ClipLibrary.h"
#include "window/core/MixLimiter.h"
#include "window/core/SoundListener.h"

namespace sound_mixer_test {

using render::MixLimiter;
using render::SoundMixer;

// Frames per second, the same for the clips, the mixer and the limiter in these tests.
constexpr int kRate = 22050;

// The largest sample by size, whatever its sign, over both channels; 0 for an empty buffer.
float Peak(const std::vector<float>& s) {
    float m = 0.0f;
    for (float v : s) m = std::max(m, std::abs(v));
    return m;
}

// Samples are interleaved left, right, so starting at the channel's number and stepping by 2 stays
// within one channel.
double Energy(const std::vector<float>& s, int channel) {
    double e = 0.0;
    for (std::size_t k = static_cast<std::size_t>(channel); k < s.size(); k += 2) e += s[k] * s[k];
    return e;
}

// Plays the mixer on from where the last call left it, so calls in a row are one continuous
// stretch of sound.
std::vector<float> Render(SoundMixer& m, float seconds) {
    // Two floats for each frame. For 0.1 s that is 2205 frames, or 4410 floats, rendered as four
    // blocks of 512 frames and a last one of 157.
    std::vector<float> out(2 * static_cast<std::size_t>(seconds * kRate));
    // In device-sized blocks, as the sound card asks for them.
    for (std::size_t at = 0; at < out.size(); at += 2 * 512) m.Render(out.data() + at, std::min<std::size_t>(512, (out.size() - at) / 2));
    return out;
}

TEST(MixLimiter, NothingPassesTheCeilingAndQuietPassesUntouched) {
    struct Case {
        const char* what;
        float (*signal)(int);
        // Marks a signal that stays under the ceiling and so must come out unchanged apart from
        // the delay.
        bool quiet;
    };
    const Case cases[] = {
        {"quiet sine", [](int i) { return 0.5f * std::sin(0.05f * static_cast<float>(i)); }, true},
        {"loud sine", [](int i) { return 3.0f * std::sin(0.05f * static_cast<float>(i)); }, false},
        {"lone spikes", [](int i) { return i % 4000 == 1000 ? 10.0f : 0.1f; }, false},
        {"loud square", [](int i) { return (i / 300) % 2 ? 2.0f : -2.0f; }, false},
    };
    for (const Case& c : cases) {
        MixLimiter limiter(kRate);
        std::vector<float> in(2 * 20000), out;
        for (int i = 0; i < 20000; ++i) in[2 * i] = in[2 * i + 1] = c.signal(i);
        // Process works in place, so the input is kept apart for the comparison below.
        out = in;
        limiter.Process(out.data(), 20000);
        EXPECT_LE(Peak(out), MixLimiter::kCeiling + 1e-4f) << c.what;
        // A limiter that muted everything would pass the ceiling check; this one rules that out.
        EXPECT_GT(Peak(out), 0.3f) << c.what;
        if (c.quiet) {
            // Only late by the look-ahead.
            const int delay = static_cast<int>(MixLimiter::kLookAhead * kRate) - 1;
            // Frame i of the output is held against frame i - delay of the input, starting at the
            // delay so that the index never goes below 0. ASSERT ends the test at the first
            // difference instead of reporting thousands.
            for (int i = delay; i < 20000; ++i) ASSERT_NEAR(out[2 * i], in[2 * (i - delay)], 1e-4f) << c.what << " at " << i;
        }
    }
}

TEST(SoundListener, SoundsLeanToTheirSideAndFadeWithDistance) {
    render::SoundListener l;
    // Behind and above the player at the origin, looking along +z: +x is to the right.
    l.Set({0.0f, 10.0f, -10.0f}, {0.0f, 0.0f, 0.0f});
    struct Case {
        const char* what;
        std::optional<glm::vec3> at;
        int side;           // -1 left louder, 0 even, 1 right louder
        // Power is the sum of the squared gains. An even sound of power 1 therefore has about
        // 0.707 on each side, not 1.
        float minTotal, maxTotal;  // left + right power
    };
    const Case cases[] = {
        {"unplaced", std::nullopt, 0, 0.99f, 1.01f},
        {"at the player", glm::vec3(0.0f), 0, 0.99f, 1.01f},
        {"right of the player", glm::vec3(8.0f, 0.0f, 0.0f), 1, 0.5f, 1.01f},
        {"left of the player", glm::vec3(-8.0f, 0.0f, 0.0f), -1, 0.5f, 1.01f},
        {"far ahead", glm::vec3(0.0f, 0.0f, 60.0f), 0, 0.01f, 0.2f},
        {"out of earshot", glm::vec3(0.0f, 0.0f, 500.0f), 0, 0.0f, 1e-6f},
    };
    for (const Case& c : cases) {
        const render::StereoGain g = l.GainsFor(c.at);
        const float total = g.left * g.left + g.right * g.right;
        EXPECT_GE(total, c.minTotal) << c.what;
        EXPECT_LE(total, c.maxTotal) << c.what;
        if (c.side == 0) {
            EXPECT_NEAR(g.left, g.right, 1e-3f) << c.what;
        } else {
            // The louder side over the quieter one, so the same limit serves for left and right.
            const float lean = c.side > 0 ? g.right / g.left : g.left / g.right;
            EXPECT_GT(lean, 1.5f) << c.what;
        }
    }
}

TEST(SoundMixer, MusicPlaysUnderTheEffects) {
    render::ClipLibrary clips(kRate);
    auto clip = clips.Get("level_music");
    SoundMixer effect(kRate), music(kRate);
    // Clip and volume are the same in both mixers, so a difference in energy can only come from
    // how each treats effects and music.
    effect.PlayOnce("crash", clip, 1.0f, std::nullopt);  // the same samples, as an effect
    music.SetLoops({{1, "level_music", 1.0f}}, {clip});
    const auto e = Render(effect, 2.0f), m = Render(music, 2.0f);
    // Energy goes with the square of the level: three times the energy is about 1.7 times the
    // amplitude.
    EXPECT_GT(Energy(e, 0), 3.0 * Energy(m, 0));
    // Silent music would pass the comparison above, so it must also be heard.
    EXPECT_GT(Energy(m, 0), 0.0);
}

TEST(SoundMixer, OneCrashForManyAtOnceAndLoopsFadeOutWhenStopped) {
    render::ClipLibrary clips(kRate);
    SoundMixer m(kRate);
    // Nothing is rendered between these calls, so all ten crashes fall on the same moment and must
    // share one voice.
    for (int k = 0; k < 10; ++k) m.PlayOnce("bus_crash", clips.Get("bus_crash"), 1.0f, std::nullopt);
    m.PlayOnce("cow_moo", clips.Get("cow_moo"), 1.0f, std::nullopt);
    // One voice for the ten crashes and one for the moo: a different clip is not merged.
    EXPECT_EQ(m.voices(), 2u);
    m.SetLoops({{7, "MenuMusic", 1.0f}}, {clips.Get("MenuMusic")});
    Render(m, 0.5f);
    // After half a second both one-shots are still sounding, and the loop makes three.
    EXPECT_EQ(m.voices(), 3u);
    // SetLoops takes the whole set of wanted loops, so an empty one stops the music.
    m.SetLoops({}, {});
    Render(m, 2.5f);  // the one-shots are over, the loop faded
    EXPECT_EQ(m.voices(), 0u);
    // Exactly zero, not just quiet: no tail may be left over in the mixer or its limiter.
    EXPECT_EQ(Peak(Render(m, 0.1f)), 0.0f);
}

TEST(SoundMixer, EverythingAtOnceStaysBelowFullScale) {
    render::ClipLibrary clips(kRate);
    SoundMixer m(kRate);
    m.SetLoops({{1, "level_music", 1.0f}}, {clips.Get("level_music")});
    // Goes through the recipes by number, so a new one joins this worst case by itself as long as
    // the count includes it.
    for (int k = 0; k < render::kClipRecipeCount; ++k) {
        const char* name = render::ClipName(static_cast<render::ClipRecipe>(k));
        m.PlayOnce(name, clips.Get(name), 1.0f, std::nullopt);
    }
    const auto out = Render(m, 3.0f);
    EXPECT_LE(Peak(out), MixLimiter::kCeiling + 1e-4f);
    // Staying below the ceiling by being nearly silent does not count.
    EXPECT_GT(Peak(out), 0.5f);
}

// Through the mix, a moo is low and a coin is high.
TEST(SoundMixer, DistinctEventsKeepTheirSpectra) {
    struct Case {
        const char* clip;
        // The share may lie anywhere from the first to the second: a moo needs at least 60% of its
        // energy down there, a coin at most 5%.
        double minLowShare, maxLowShare;  // of the energy, under about 700 Hz
    };
    const Case cases[] = {{"cow_moo", 0.6, 1.0}, {"building_crash", 0.5, 1.0}, {"coin", 0.0, 0.05}, {"catcher_whistle", 0.0, 0.05}};
    render::ClipLibrary clips(kRate);
    for (const Case& c : cases) {
        SoundMixer m(kRate);
        m.PlayOnce(c.clip, clips.Get(c.clip), 1.0f, std::nullopt);
        const auto out = Render(m, 2.5f);
        // A two-pole low-pass near 700 Hz splits the energy.
        const float a = 1.0f - std::exp(-2.0f * 3.14159265f * 700.0f / kRate);
        // At 22050 frames a second the factor a comes to about 0.18: each pole moves that part of
        // the way to its input on each frame.
        double low = 0.0, all = 0.0;
        float y1 = 0.0f, y2 = 0.0f;
        // Steps over the right channel. Filtering both as one row would mix them and shift the
        // split frequency.
        for (std::size_t k = 0; k < out.size(); k += 2) {
            y1 += a * (out[k] - y1);
            // The second pole takes the first one's new value, which makes the cut steeper than a
            // single pole's.
            y2 += a * (y1 - y2);
            low += y2 * y2;
            all += out[k] * out[k];
        }
        // Guards the divisions below: a silent mix has no share to measure.
        ASSERT_GT(all, 0.0) << c.clip;
        EXPECT_GE(low / all, c.minLowShare) << c.clip;
        EXPECT_LE(low / all, c.maxLowShare) << c.clip;
    }
}

} // namespace sound_mixer_test
