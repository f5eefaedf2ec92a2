/*
 * Renders two pieces of background music, sample by sample. Each loop function makes one track of
 * fixed length, walks it bar by bar, and adds notes given as a start time, a length and a function
 * of the seconds since that start; the finished samples are taken out at the end. Pitches are MIDI
 * note numbers that Midi turns into frequencies. The noise source belongs to the caller and
 * advances with every noisy hit, so changing the order of the hits changes their samples.
 */
#include "window/core/MusicClips.h"

#include <cmath>

#include "window/core/SynthFilter.h"
#include "window/core/SynthTrack.h"
#include "window/core/SynthWave.h"

namespace render::music_clips {

using namespace synth_wave;
using Mode = SynthFilter::Mode;

namespace {

// The pitch falls during the hit: the phase is 90u - 120u², which changes at 90 - 240u, so the
// tone starts at 90 Hz and ends at 42 Hz after 0.2 s.
void Kick(SynthTrack& t, float at, float gain) {
    t.Add(at, 0.2f, [gain](float u) { return gain * std::sin(kTau * (90.0f - 120.0f * u) * u) * Env(u, 0.001f, 0.06f); });
}

// The filter is a local captured by reference, so Add has to be done with the function before Hat
// returns.
void Hat(SynthTrack& t, SynthNoise& noise, float at, float gain, float decay) {
    SynthFilter hp(Mode::High, 6000.0f, 0.7f, t.rate());
    t.Add(at, decay * 5.0f, [&, gain, decay](float u) { return gain * hp(noise.Next()) * Env(u, 0.001f, decay); });
}

void Snare(SynthTrack& t, SynthNoise& noise, float at, float gain) {
    SynthFilter bp(Mode::Band, 1800.0f, 0.8f, t.rate());
    t.Add(at, 0.2f, [&, gain](float u) {
        return gain * Env(u, 0.001f, 0.05f) * (bp(noise.Next()) + 0.4f * std::sin(kTau * 190.0f * u));
    });
}

} // namespace

// The last arpeggio note starts at 7.75 s and lasts 0.225 s, so it ends at 7.975 s, inside the 8 s
// track; longer notes would reach the seam.
std::vector<float> LevelLoop(int rate, SynthNoise& noise) {
    constexpr float kBeat = 0.5f;
    SynthTrack t(rate, kBeat * 16.0f);
    const int roots[4] = {57, 53, 48, 55};  // A minor, F, C, G
    const int minorChord[3] = {0, 3, 7};
    const int majorChord[3] = {0, 4, 7};
    for (int bar = 0; bar < 4; ++bar) {
        const int root = roots[bar];
        const int* chord = bar == 0 ? minorChord : majorChord;
        for (int beat = 0; beat < 4; ++beat) {
            const float at = static_cast<float>(bar * 4 + beat) * kBeat;
            // The third beat moves up a fifth: in the first bar the bass plays notes 33, 33, 40,
            // 33.
            const float fb = Midi(static_cast<float>(root - 24 + (beat == 2 ? 7 : 0)));
            t.Add(at, kBeat * 0.9f, [fb](float u) { return 0.45f * Triangle(fb * u) * Env(u, 0.005f, 0.35f); });
            Kick(t, at, 0.6f);
            if (beat % 2 == 1) Snare(t, noise, at, 0.22f);
            Hat(t, noise, at + kBeat * 0.5f, 0.12f, 0.015f);
            for (int step = 0; step < 2; ++step) {
                // The eighths cycle through three chord tones and start afresh in each bar: 0, 1,
                // 2, 0, 1, 2, 0, 1.
                const float fa = Midi(static_cast<float>(root + chord[(beat * 2 + step) % 3] + 12));
                t.Add(at + static_cast<float>(step) * kBeat * 0.5f, kBeat * 0.45f, [fa](float u) {
                    const float p = fa * u;
                    return 0.16f * (Triangle(p) + 0.3f * Saw(p * 2.0f)) * Env(u, 0.004f, 0.12f);
                });
            }
        }
    }
    return t.Take();
}

std::vector<float> MenuLoop(int rate, SynthNoise& noise) {
    constexpr float kBeat = 60.0f / 96.0f;
    constexpr float kBar = 4.0f * kBeat;
    SynthTrack t(rate, kBar * 4.0f);
    const int roots[4] = {60, 57, 53, 55};  // C, A minor, F, G
    const bool minor[4] = {false, true, false, false};
    for (int bar = 0; bar < 4; ++bar) {
        const float start = static_cast<float>(bar) * kBar;
        const int third = minor[bar] ? 3 : 4;
        const int tones[3] = {roots[bar], roots[bar] + third, roots[bar] + 7};
        // The pad: each chord tone as two slightly detuned saws, low-passed, swelling over the bar.
        for (const int n : tones) {
            SynthFilter lp(Mode::Low, 900.0f, 0.7f, t.rate());
            const float f = Midi(static_cast<float>(n));
            t.Add(start, kBar, [&, f](float u) {
                // The 0.6 % detuning makes the two saws drift in and out of phase, about 1.6 times
                // a second at note 60.
                return 0.08f * Hold(u, kBar, 0.35f, 0.5f) * lp(Saw(f * u) + Saw(f * 1.006f * u));
            }, 0.05f);
        }
        // The bass on beats one and three.
        for (const int beat : {0, 2}) {
            const float fb = Midi(static_cast<float>(roots[bar] - 24));
            t.Add(start + static_cast<float>(beat) * kBeat, kBeat * 1.8f,
                  [fb](float u) { return 0.35f * Env(u, 0.01f, 0.5f) * (std::sin(kTau * fb * u) + 0.3f * Triangle(2.0f * fb * u)); });
            Kick(t, start + static_cast<float>(beat) * kBeat, 0.35f);
        }
        // A plucked arpeggio in eighths, an octave up.
        const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int k = 0; k < 8; ++k) {
            const float f = Midi(static_cast<float>(tones[pattern[k]] + 12));
            t.Add(start + static_cast<float>(k) * kBeat * 0.5f, kBeat * 0.9f,
                  [f](float u) { return 0.13f * Env(u, 0.003f, 0.18f) * (Triangle(f * u) + 0.2f * Sine(2.0f * f * u)); });
        }
        // Sixteenths, with those that fall on an eighth louder than the ones between.
        for (int k = 0; k < 16; ++k) Hat(t, noise, start + static_cast<float>(k) * kBeat * 0.25f, k % 2 ? 0.03f : 0.05f, 0.02f);
    }
    return t.Take();
}

} // namespace render::music_clips
