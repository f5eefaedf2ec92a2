/*
 * Synthesises the bite, the cries and the roar as float samples at the given rate. Each clip mixes
 * its voices into a SynthTrack: AddChomp lays down the bites, and Throat shapes a sawtooth and
 * noise into a cry under a Hold envelope. The voices carry phases and filter state from one sample
 * to the next, so they rely on SynthTrack::Add calling them once per sample, in order. Noise comes
 * from the one generator passed in, so adding or moving a draw changes the noise that follows.
 */
#include "window/core/VoiceClips.h"

#include <array>
#include <cmath>

#include "window/core/SynthFilter.h"
#include "window/core/SynthWave.h"

namespace render::voice_clips {

using namespace synth_wave;
using Mode = SynthFilter::Mode;

namespace {

// A throat: a buzzing source through three vowel formants. The vowel is
// the formants' centres (hertz); a mouth opening closes them all towards F1.
struct Throat {
    // The filters run side by side on the same source, each weighted by its entry in `gains`. They
    // hold state, so every cry builds its own Throat.
    std::array<SynthFilter, 3> formants;
    std::array<float, 3> gains;
    float phase = 0.0f;
    Throat(int rate, std::array<float, 3> centres, std::array<float, 3> q, std::array<float, 3> g)
        : formants{SynthFilter(Mode::Band, centres[0], q[0], rate), SynthFilter(Mode::Band, centres[1], q[1], rate),
                   SynthFilter(Mode::Band, centres[2], q[2], rate)},
          gains(g) {}
    // One sample at `pitch` hertz; `breath` 0 to 1 mixes in noise.
    float operator()(float pitch, float dt, float breath, float noise) {
        // Summing small steps keeps the wave unbroken while the pitch changes; pitch times elapsed
        // time would jump.
        phase += pitch * dt;
        phase -= std::floor(phase);
        const float source = (1.0f - breath) * Saw(phase) + breath * noise;
        float v = 0.0f;
        for (std::size_t k = 0; k < formants.size(); ++k) v += gains[k] * formants[k](source);
        return v;
    }
};

} // namespace

void AddChomp(SynthTrack& track, float start, SynthNoise& noise) {
    // Each bite lasts 0.14 s, so the first is over before the second starts at 0.15 s. Both get
    // new filters, which start from silence.
    for (const float bite : {0.0f, 0.15f}) {
        SynthFilter crunch(Mode::Band, 1100.0f, 1.2f, track.rate());
        SynthFilter teeth(Mode::High, 3000.0f, 0.7f, track.rate());
        track.Add(start + bite, 0.14f, [&](float u) {
            const float n = noise.Next();
            // The frequency heard is the slope of the phase, 150 - 600u: 150 Hz at first, 66 Hz by
            // 0.14 s.
            const float thump = std::sin(kTau * (150.0f - 300.0f * u) * u) * Env(u, 0.002f, 0.04f);
            // An attack of 0 makes Env start at full level, without reaching its division by the
            // attack.
            return 1.4f * crunch(n) * Env(u, 0.003f, 0.035f) + 0.5f * teeth(n) * Env(u, 0.0f, 0.006f) + 0.8f * thump;
        });
    }
}

std::vector<float> Chomp(int rate, SynthNoise& noise) {
    SynthTrack t(rate, 0.32f);
    AddChomp(t, 0.0f, noise);
    return t.Take();
}

std::vector<float> PersonEaten(int rate, SynthNoise& noise) {
    constexpr float kLength = 0.95f;
    // The cry starts at 0.1 s while the bites last until 0.29 s, so the two overlap and are
    // summed.
    SynthTrack t(rate, 0.1f + kLength);
    AddChomp(t, 0.0f, noise);
    // A shriek: high, rising fast, wavering, tailing off; an open "aa".
    Throat throat(rate, {950.0f, 1500.0f, 3000.0f}, {4.0f, 5.0f, 6.0f}, {1.0f, 0.7f, 0.4f});
    SynthFilter breath(Mode::High, 2500.0f, 0.7f, rate);
    const float dt = t.dt();
    t.Add(0.1f, kLength, [&](float u) {
        // Climbs from 560 to 980 Hz in 0.14 s, holds, then from 0.55 s sinks to 892 Hz at the end.
        const float rise = 560.0f + 420.0f * std::min(u / 0.14f, 1.0f) - 220.0f * std::max(u - 0.55f, 0.0f);
        const float pitch = rise * (1.0f + 0.035f * std::sin(kTau * 6.5f * u) + 0.01f * noise.Next());
        // Drawn once, so the throat and the breath share the same noise.
        const float n = noise.Next();
        return 0.9f * Hold(u, kLength, 0.03f, 0.35f) * (throat(pitch, dt, 0.08f, n) + 0.12f * breath(n));
    });
    return t.Take();
}

std::vector<float> SheepEaten(int rate, SynthNoise& noise) {
    constexpr float kLength = 0.85f;
    SynthTrack t(rate, 0.12f + kLength);
    AddChomp(t, 0.0f, noise);
    // "Baa": a nasal "eh" on a middling pitch with a strong bleating vibrato,
    // the lips opening from a closed "b" over the first tens of milliseconds.
    Throat throat(rate, {620.0f, 1750.0f, 2650.0f}, {5.0f, 7.0f, 8.0f}, {1.0f, 0.8f, 0.35f});
    SynthFilter lips(Mode::Low, 300.0f, 0.8f, rate);
    const float dt = t.dt();
    t.Add(0.12f, kLength, [&](float u) {
        const float wobble = std::sin(kTau * 7.5f * u);
        const float pitch = (340.0f - 50.0f * u) * (1.0f + 0.06f * wobble);
        // Tune changes the coefficients but keeps the filter's state, so the cut-off can sweep
        // from 300 to 3800 Hz in mid-sound.
        lips.Tune(300.0f + 3500.0f * std::min(u / 0.07f, 1.0f), 0.8f);
        // Uses the same wobble as the pitch, so loudness (0.2 to 1) and pitch peak together.
        const float tremolo = 0.6f + 0.4f * wobble;
        return 1.1f * Hold(u, kLength, 0.02f, 0.3f) * tremolo * lips(throat(pitch, dt, 0.05f, noise.Next()));
    });
    return t.Take();
}

std::vector<float> CowEaten(int rate, SynthNoise& noise) {
    constexpr float kLength = 1.75f;
    SynthTrack t(rate, 0.15f + kLength);
    AddChomp(t, 0.0f, noise);
    // "Mmm-ooo": low and long, the mouth closed at first, opening, closing again.
    Throat throat(rate, {380.0f, 800.0f, 2300.0f}, {3.0f, 4.0f, 5.0f}, {1.0f, 0.5f, 0.08f});
    SynthFilter mouth(Mode::Low, 250.0f, 0.9f, rate);
    const float dt = t.dt();
    t.Add(0.15f, kLength, [&](float u) {
        // Rises from 95 to 140 Hz in half a second, then falls to 102 Hz; both branches give 140
        // where they meet.
        const float pitch = (u < 0.5f ? 95.0f + 45.0f * (u / 0.5f) : 140.0f - 38.0f * ((u - 0.5f) / (kLength - 0.5f))) *
                            (1.0f + 0.015f * std::sin(kTau * 4.0f * u));
        // Closed until 0.25 s, fully open from 0.55 to 1.15 s and closed again at 1.75 s, which
        // moves the cut-off between 260 and 910 Hz.
        const float open = u < 0.25f ? 0.0f : std::min((u - 0.25f) / 0.3f, 1.0f) * std::min(1.0f, (kLength - u) / 0.6f);
        mouth.Tune(260.0f + 650.0f * open, 0.9f);
        return 1.6f * Hold(u, kLength, 0.12f, 0.45f) * mouth(throat(pitch, dt, 0.04f, noise.Next()));
    });
    return t.Take();
}

std::vector<float> RabbitEaten(int rate, SynthNoise& noise) {
    SynthTrack t(rate, 0.48f);
    AddChomp(t, 0.0f, noise);
    // Three thin squeaks, each a quick up-and-down sweep.
    for (const float at : {0.08f, 0.2f, 0.3f}) {
        float phase = 0.0f;
        const float dt = t.dt();
        // Drawn outside the voice, so each squeak keeps one peak between 2900 and 3400 Hz.
        const float top = 2900.0f + 500.0f * noise.Unit();
        t.Add(at, 0.075f, [&, top](float u) {
            const float x = u / 0.075f;
            // The sine is 0 at both ends, so the sweep starts and ends at 2100 Hz and reaches
            // `top` halfway.
            const float pitch = 2100.0f + (top - 2100.0f) * std::sin(kPi * x);
            phase += pitch * dt;
            return 1.1f * Hold(u, 0.075f, 0.006f, 0.03f) * (Sine(phase) + 0.2f * Sine(2.0f * phase));
        });
    }
    return t.Take();
}

std::vector<float> Roar(int rate, SynthNoise& noise) {
    constexpr float kLength = 1.3f;
    SynthTrack t(rate, kLength);
    // A low open "aw" with a rasp: the buzz is shaken by low-passed noise.
    Throat throat(rate, {520.0f, 950.0f, 2400.0f}, {2.0f, 3.0f, 4.0f}, {1.0f, 0.6f, 0.15f});
    SynthFilter rasp(Mode::Low, 40.0f, 0.7f, rate);
    SynthFilter sub(Mode::Low, 180.0f, 0.7f, rate);
    SynthFilter breath(Mode::Band, 700.0f, 1.0f, rate);
    float subPhase = 0.0f;
    const float dt = t.dt();
    t.Add(0.0f, kLength, [&](float u) {
        // Rises from 85 to 125 Hz in 0.25 s, then sinks to 70 Hz at the end.
        const float pitch = u < 0.25f ? 85.0f + 40.0f * u / 0.25f : 125.0f - 55.0f * (u - 0.25f) / (kLength - 0.25f);
        const float shake = 1.0f + 6.0f * rasp(noise.Next());
        // Half the pitch puts this an octave below the throat. The phase needs no wrapping, as Saw
        // drops whole cycles itself.
        subPhase += 0.5f * pitch * dt;
        const float n = noise.Next();
        const float v = shake * throat(pitch, dt, 0.15f, n) + 0.6f * sub(Saw(subPhase)) + 0.35f * breath(n);
        // Saturating after the envelope makes the loud middle rough while the quiet ends stay
        // nearly linear, and keeps the result within -1 to 1.
        return Soft(1.5f * Hold(u, kLength, 0.09f, 0.55f) * v);
    });
    return t.Take();
}

} // namespace render::voice_clips
