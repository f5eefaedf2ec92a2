/*
 * Builds each smash sound by layering short synthesised events on a track of fixed length and
 * handing back its samples. The helpers each add one kind of event at a start time in seconds, and
 * the public functions choose the times, pitches and gains. Scatter places the random debris by
 * calling back into those helpers. The caller's noise generator is shared by all layers that use
 * it, so adding, removing or reordering draws changes the sound of what comes after.
 */
#include "window/core/SmashClips.h"

#include <cmath>

#include "window/core/SynthFilter.h"
#include "window/core/SynthTrack.h"
#include "window/core/SynthWave.h"

namespace render::smash_clips {

using namespace synth_wave;
using Mode = SynthFilter::Mode;

namespace {

// A struck solid: two resonant modes ringing down (wood near 2.3 apart).
void Knock(SynthTrack& t, float start, float freq, float decay, float gain, float ratio = 2.3f) {
    // The event is cut off after six decay times, so a knock with decay 0.08 lasts 0.48 s.
    t.Add(start, decay * 6.0f, [=](float u) {
        return gain * Env(u, 0.0008f, decay) * (std::sin(kTau * freq * u) + 0.5f * std::sin(kTau * freq * ratio * u));
    });
}

// Filtered noise with a sharp start and a decay.
void Burst(SynthTrack& t, SynthNoise& noise, float start, Mode mode, float cutoff, float q, float decay, float gain,
           float attack = 0.001f) {
    // The filter carries state from sample to sample, so each burst gets its own. The lambda holds
    // it by reference, which requires Add to finish calling it before this function returns.
    SynthFilter f(mode, cutoff, q, t.rate());
    t.Add(start, attack + decay * 6.0f, [&](float u) { return gain * Env(u, attack, decay) * f(noise.Next()); });
}

// A low thud whose pitch falls from f0 to f1.
void Thump(SynthTrack& t, float start, float f0, float f1, float decay, float gain) {
    float phase = 0.0f;
    const float dt = t.dt();
    t.Add(start, decay * 6.0f, [&, f0, f1, decay, gain](float u) {
        // The pitch changes all the time, so the phase, in cycles, is summed step by step;
        // multiplying the current pitch by u would give the wrong phase. From 110 to 45 Hz with
        // decay 0.12, the pitch at 0.12 s is 45 + 65 * 0.37, about 69 Hz.
        phase += (f1 + (f0 - f1) * std::exp(-u / decay)) * dt;
        return gain * Env(u, 0.002f, decay) * Sine(phase);
    });
}

// A glass shard: a high ring with an inharmonic overtone.
void Shard(SynthTrack& t, float start, float freq, float gain) {
    t.Add(start, 0.3f, [=](float u) {
        return gain * Env(u, 0.0005f, 0.05f) * (std::sin(kTau * freq * u) + 0.6f * std::sin(kTau * freq * 2.76f * u));
    });
}

// Metal: two inharmonic FM partials clanging down.
void Clang(SynthTrack& t, float start, float freq, float index, float decay, float gain) {
    t.Add(start, decay * 6.0f, [=](float u) {
        const float e = Env(u, 0.001f, decay);
        // The envelope scales the modulation depth as well as the volume, so the clang starts
        // bright and grows purer as it fades: index 3.5 is down to 1.75 when e is 0.5.
        return gain * e * std::sin(kTau * freq * u + index * e * std::sin(kTau * freq * 1.414f * u));
    });
}

// A rumble: low-passed noise swelling in and dying slowly.
void Rumble(SynthTrack& t, SynthNoise& noise, float start, float length, float cutoff, float gain) {
    SynthFilter f(Mode::Low, cutoff, 0.8f, t.rate());
    SynthFilter g(Mode::Low, cutoff, 0.8f, t.rate());
    // Two low-pass filters in series cut the highs more steeply than one. Each needs its own
    // state, so g cannot be replaced by a second call of f.
    t.Add(start, length, [&](float u) { return gain * Env(u, 0.04f, length * 0.35f) * g(f(noise.Next())); }, 0.1f);
}

// `count` events between `from` and `to`, crowding towards the start.
template <class Event>
void Scatter(SynthNoise& noise, int count, float from, float to, Event&& event) {
    for (int k = 0; k < count; ++k) {
        const float x = noise.Unit();
        // Squaring x, a draw from 0 to 1, pulls events towards `from`. Between 0.06 and 1.1, x =
        // 0.5 lands at 0.32 rather than 0.58, with strength 1 - 0.7 * 0.25 = 0.825. Strength falls
        // to 0.3 at `to`, which must differ from `from` or the division fails.
        const float at = from + (to - from) * x * x;
        event(at, 1.0f - 0.7f * (at - from) / (to - from));
    }
}

} // namespace

std::vector<float> Bus(int rate, SynthNoise& noise) {
    SynthTrack t(rate, 1.4f);
    Thump(t, 0.0f, 110.0f, 45.0f, 0.12f, 0.9f);
    Clang(t, 0.0f, 420.0f, 3.5f, 0.22f, 0.7f);
    Clang(t, 0.07f, 613.0f, 2.5f, 0.18f, 0.5f);
    Clang(t, 0.16f, 297.0f, 3.0f, 0.25f, 0.4f);
    // The crunch: gritty high noise bending metal.
    SynthFilter grit(Mode::Band, 2600.0f, 1.4f, rate);
    // Noise peaks above 0.6 pass whole and the rest shrinks to a fifth (0.7 stays, 0.5 becomes
    // 0.1), which leaves sparse spikes instead of an even hiss.
    t.Add(0.0f, 0.6f, [&](float u) {
        const float n = noise.Next();
        return 1.2f * Env(u, 0.002f, 0.15f) * grit(std::abs(n) > 0.6f ? n : 0.2f * n);
    });
    // A shard rings for 0.3 s, so even one at 1.1 s ends within the 1.4 s track.
    Scatter(noise, 16, 0.06f, 1.1f, [&](float at, float g) { Shard(t, at, 3200.0f + 4200.0f * noise.Unit(), 0.35f * g); });
    return t.Take();
}

std::vector<float> Building(int rate, SynthNoise& noise) {
    SynthTrack t(rate, 2.3f);
    Thump(t, 0.0f, 70.0f, 28.0f, 0.3f, 1.0f);
    Rumble(t, noise, 0.0f, 2.3f, 140.0f, 6.0f);
    Burst(t, noise, 0.0f, Mode::Band, 500.0f, 0.8f, 0.5f, 1.0f, 0.01f);
    // Each piece of debris is a tiny noise burst with its own pitch and length. The longest, at
    // 2.0 s with decay 0.032, ends near 2.19 s, inside the 2.3 s track.
    Scatter(noise, 45, 0.15f, 2.0f, [&](float at, float g) {
        Burst(t, noise, at, Mode::Band, 700.0f + 1800.0f * noise.Unit(), 2.0f, 0.012f + 0.02f * noise.Unit(), 1.2f * g);
    });
    Scatter(noise, 10, 0.2f, 1.6f, [&](float at, float g) { Knock(t, at, 160.0f + 220.0f * noise.Unit(), 0.04f, 0.5f * g, 1.7f); });
    return t.Take();
}

std::vector<float> House(int rate, SynthNoise& noise) {
    SynthTrack t(rate, 1.9f);
    // The crack, the walls groaning, then the boards coming down.
    Burst(t, noise, 0.0f, Mode::High, 1500.0f, 0.7f, 0.006f, 2.0f);
    Knock(t, 0.0f, 260.0f, 0.08f, 0.8f);
    SynthFilter groan(Mode::Band, 600.0f, 4.0f, rate);
    float phase = 0.0f;
    const float dt = t.dt();
    // A sawtooth wavering between 115 and 165 Hz three times a second, through a narrow band. It
    // lasts until 0.53 s and so overlaps the collapse that starts at 0.35 s.
    t.Add(0.08f, 0.45f, [&](float u) {
        phase += (140.0f + 25.0f * std::sin(kTau * 3.0f * u)) * dt;
        return 0.9f * Hold(u, 0.45f, 0.05f, 0.15f) * groan(Saw(phase));
    });
    Rumble(t, noise, 0.35f, 1.5f, 320.0f, 3.5f);
    Scatter(noise, 20, 0.35f, 1.6f, [&](float at, float g) {
        Knock(t, at, 150.0f + 350.0f * noise.Unit(), 0.05f + 0.06f * noise.Unit(), 0.6f * g);
    });
    return t.Take();
}

// Follows the plan of House with lower pitches and longer times: the groan wavers between 80 and
// 110 Hz for 0.8 s. A second crack at 0.25 s and a thump at 0.55 s are added, and the rumble runs
// to the end of the track.
std::vector<float> Barn(int rate, SynthNoise& noise) {
    SynthTrack t(rate, 2.3f);
    Burst(t, noise, 0.0f, Mode::High, 1200.0f, 0.7f, 0.008f, 2.0f);
    Burst(t, noise, 0.25f, Mode::High, 1200.0f, 0.7f, 0.006f, 1.4f);
    Knock(t, 0.0f, 180.0f, 0.1f, 0.8f);
    SynthFilter groan(Mode::Band, 420.0f, 5.0f, rate);
    float phase = 0.0f;
    const float dt = t.dt();
    t.Add(0.05f, 0.8f, [&](float u) {
        phase += (95.0f + 15.0f * std::sin(kTau * 2.0f * u)) * dt;
        return 1.0f * Hold(u, 0.8f, 0.1f, 0.25f) * groan(Saw(phase));
    });
    Thump(t, 0.55f, 80.0f, 35.0f, 0.25f, 0.8f);
    Rumble(t, noise, 0.5f, 1.8f, 220.0f, 4.0f);
    Scatter(noise, 28, 0.5f, 2.0f, [&](float at, float g) {
        Knock(t, at, 100.0f + 250.0f * noise.Unit(), 0.06f + 0.07f * noise.Unit(), 0.6f * g);
    });
    return t.Take();
}

// High pitches and short decays keep it light. All the layers end before the track does: the
// latest possible knock starts at 0.38 s and lasts 0.15 s.
std::vector<float> Kiosk(int rate, SynthNoise& noise) {
    SynthTrack t(rate, 0.6f);
    Thump(t, 0.0f, 160.0f, 90.0f, 0.05f, 0.4f);
    Burst(t, noise, 0.0f, Mode::Band, 1900.0f, 0.9f, 0.09f, 1.2f);
    Clang(t, 0.0f, 910.0f, 2.0f, 0.09f, 0.5f);
    Scatter(noise, 5, 0.05f, 0.38f, [&](float at, float g) { Knock(t, at, 700.0f + 700.0f * noise.Unit(), 0.025f, 0.5f * g, 2.9f); });
    return t.Take();
}

std::vector<float> Hay(int rate, SynthNoise& noise) {
    SynthTrack t(rate, 0.65f);
    // Straw brushing past: a band of noise sweeping down, no hard edge at all.
    SynthFilter sweep(Mode::Band, 2500.0f, 1.2f, rate);
    SynthFilter rustle(Mode::High, 4000.0f, 0.7f, rate);
    t.Add(0.0f, 0.65f, [&](float u) {
        // Retuned on each sample, so the centre slides from 2600 to 700 Hz over the clip and the
        // constructor's 2500 is never heard.
        sweep.Tune(2600.0f - 1900.0f * u / 0.65f, 1.2f);
        const float n = noise.Next();
        // Only draws above 0.97 let the noise through, about 3 samples in 100 if the draws are
        // even, which makes separate ticks.
        const float crackle = noise.Unit() > 0.97f ? n : 0.0f;
        return Hold(u, 0.65f, 0.06f, 0.4f) * (0.9f * sweep(n) + 0.25f * rustle(crackle));
    });
    Thump(t, 0.02f, 90.0f, 60.0f, 0.06f, 0.15f);
    return t.Take();
}

// Two snaps 0.085 s apart, the second at 0.6 of the strength, then a softer knock an octave below
// theirs.
std::vector<float> Bench(int rate, SynthNoise& noise) {
    SynthTrack t(rate, 0.5f);
    for (const auto& [at, g] : {std::pair{0.0f, 1.0f}, std::pair{0.085f, 0.6f}}) {
        Burst(t, noise, at, Mode::High, 2000.0f, 0.7f, 0.004f, 1.6f * g);
        Knock(t, at, 420.0f, 0.045f, 0.7f * g);
    }
    Knock(t, 0.26f, 210.0f, 0.05f, 0.4f, 2.7f);
    return t.Take();
}

std::vector<float> Fence(int rate, SynthNoise& noise) {
    SynthTrack t(rate, 0.6f);
    for (const auto& [at, g] : {std::pair{0.0f, 1.0f}, std::pair{0.05f, 0.7f}, std::pair{0.16f, 0.5f}})
        Burst(t, noise, at, Mode::High, 2500.0f, 0.7f, 0.003f, 2.0f * g);
    // A rail knock lasts 0.18 s, so the latest, at 0.42 s, just fits the 0.6 s track.
    Scatter(noise, 6, 0.05f, 0.42f, [&](float at, float g) { Knock(t, at, 550.0f + 250.0f * noise.Unit(), 0.03f, 0.5f * g); });
    return t.Take();
}

// Has no scattered debris or pitched ring, so it suits props of no particular material. Only the
// noise differs from one call to the next.
std::vector<float> Crash(int rate, SynthNoise& noise) {
    SynthTrack t(rate, 0.85f);
    Thump(t, 0.0f, 80.0f, 40.0f, 0.12f, 0.8f);
    Burst(t, noise, 0.0f, Mode::Low, 2500.0f, 0.7f, 0.18f, 1.0f, 0.002f);
    Rumble(t, noise, 0.0f, 0.85f, 200.0f, 3.0f);
    return t.Take();
}

} // namespace render::smash_clips
