/*
 * Builds short signal sounds from sines, simple waves and filtered noise. A maker opens a
 * SynthTrack of fixed length, adds notes at start times in seconds through functions of the time
 * since the note began, and takes the samples out at the end. Bell and Brass are the shared notes;
 * the rest is timing and pitch.
 */
#include "window/core/CueClips.h"

#include <cmath>

#include "window/core/SynthFilter.h"
#include "window/core/SynthTrack.h"
#include "window/core/SynthWave.h"

namespace render::cue_clips {

using namespace synth_wave;
using Mode = SynthFilter::Mode;

namespace {

// A bell-like note: the fundamental and its inharmonic ring.
void Bell(SynthTrack& t, float start, float freq, float decay, float gain) {
    // The two upper partials carry an extra decay of their own, at 0.3 and 0.2 of the main one, so
    // the note starts bright and ends close to a plain sine. The length scales with decay: 0.06
    // gives 0.3 seconds.
    t.Add(start, decay * 5.0f, [=](float u) {
        return gain * Env(u, 0.001f, decay) *
               (std::sin(kTau * freq * u) + 0.35f * std::sin(kTau * freq * 2.0f * u) * std::exp(-u / (0.3f * decay)) +
                0.2f * std::sin(kTau * freq * 2.76f * u) * std::exp(-u / (0.2f * decay)));
    });
}

// A brassy note through a low-pass whose opening follows `wah` (0 to 1 over u).
template <class Wah>
void Brass(SynthTrack& t, float start, float length, float freq, float vibrato, float gain, Wah&& wah) {
    SynthFilter lp(Mode::Low, 500.0f, 2.0f, t.rate());
    float phase = 0.0f;
    const float dt = t.dt();
    t.Add(start, length, [&](float u) {
        // Phase is summed step by step, in cycles, because the vibrato keeps changing the
        // frequency; multiplying that changing frequency by u would bend the pitch further and
        // further. The wobble fades in over the first 0.3 seconds.
        phase += freq * (1.0f + vibrato * std::sin(kTau * 5.0f * u) * std::min(u / 0.3f, 1.0f)) * dt;
        lp.Tune(350.0f + 1600.0f * wah(u / length), 2.0f);
        return gain * Hold(u, length, 0.02f, 0.08f) * lp(Saw(phase) + 0.5f * Square(phase));
    }, 0.03f);
}

} // namespace

std::vector<float> Click(int rate, SynthNoise& noise) {
    SynthTrack t(rate, 0.05f);
    SynthFilter tick(Mode::High, 3000.0f, 0.7f, rate);
    t.Add(0.0f, 0.05f, [&](float u) {
        return Env(u, 0.0004f, 0.007f) * std::sin(kTau * 1700.0f * u) + 0.6f * Env(u, 0.0f, 0.002f) * tick(noise.Next());
    });
    return t.Take();
}

std::vector<float> Typing(int rate, SynthNoise& noise) {
    SynthTrack t(rate, 0.04f);
    t.Add(0.0f, 0.04f, [&](float u) { return Env(u, 0.0005f, 0.006f) * (0.6f * noise.Next() + std::sin(kTau * 2300.0f * u)); });
    return t.Take();
}

std::vector<float> Coin(int rate, SynthNoise&) {
    SynthTrack t(rate, 0.7f);
    Bell(t, 0.0f, 1976.0f, 0.06f, 0.6f);  // B6, short
    Bell(t, 0.07f, 2637.0f, 0.16f, 0.8f); // E7, ringing
    return t.Take();
}

std::vector<float> Whistle(int rate, SynthNoise& noise) {
    SynthTrack t(rate, 0.95f);
    // The pea in the whistle rattles the tone at about 28 times a second.
    SynthFilter air(Mode::Band, 2900.0f, 5.0f, rate);
    // The blasts run from 0 to 0.2 and from 0.3 to 0.92 seconds, which leaves a short gap between
    // them.
    for (const auto& [at, length] : {std::pair{0.0f, 0.2f}, std::pair{0.3f, 0.62f}}) {
        float phase = 0.0f;
        const float dt = t.dt();
        t.Add(at, length, [&, length = length](float u) {
            const float trill = std::sin(kTau * 28.0f * u);
            phase += 2900.0f * (1.0f + 0.035f * trill) * dt;
            // The same trill moves the loudness between 0.5 and 1 while it bends the pitch by 3.5
            // percent, so the two rattle together.
            return Hold(u, length, 0.012f, 0.03f) * (0.75f + 0.25f * trill) * (Sine(phase) + 0.35f * air(noise.Next()));
        });
    }
    return t.Take();
}

std::vector<float> LevelComplete(int rate, SynthNoise&) {
    SynthTrack t(rate, 1.6f);
    // Up the C major chord, then the chord itself, ringing.
    const float notes[] = {72.0f, 76.0f, 79.0f, 84.0f};
    for (int k = 0; k < 4; ++k) Bell(t, 0.11f * static_cast<float>(k), Midi(notes[k]), 0.12f, 0.7f);
    for (const float n : {84.0f, 88.0f, 91.0f}) Bell(t, 0.48f, Midi(n), 0.35f, 0.45f);
    for (const float n : {60.0f, 67.0f}) {
        t.Add(0.48f, 1.1f, [f = Midi(n)](float u) { return 0.3f * Env(u, 0.01f, 0.4f) * Triangle(f * u); });
    }
    return t.Take();
}

std::vector<float> LevelFailed(int rate, SynthNoise&) {
    SynthTrack t(rate, 1.95f);
    // "Wah, wah, wah, waaah": three falling steps, the last long and wavering.
    const float notes[] = {67.0f, 66.0f, 65.0f};
    // Dropped an octave these are 55, 54 and 53, so the closing 52 is one more semitone down. A
    // note lasts 0.32 of its 0.36 second step, leaving a small gap.
    for (int k = 0; k < 3; ++k)
        Brass(t, 0.36f * static_cast<float>(k), 0.32f, Midi(notes[k] - 12.0f), 0.0f, 0.8f,
              [](float x) { return std::sin(kPi * x); });
    Brass(t, 1.08f, 0.85f, Midi(52.0f), 0.03f, 0.8f, [](float x) { return std::min(x * 4.0f, 1.0f) * (1.0f - x); });
    return t.Take();
}

std::vector<float> Blip(int rate, SynthNoise&) {
    SynthTrack t(rate, 0.16f);
    t.Add(0.0f, 0.16f, [](float u) { return Env(u, 0.002f, 0.05f) * (std::sin(kTau * 660.0f * u) + 0.25f * std::sin(kTau * 1320.0f * u)); });
    return t.Take();
}

} // namespace render::cue_clips
