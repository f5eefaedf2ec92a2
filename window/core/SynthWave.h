#pragma once
// Waveforms and envelopes shared by the synthesised clips. Phases are in
// cycles (0 to 1 is one period); times in seconds.
#include <algorithm>
#include <cmath>

namespace render::synth_wave {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kTau = 2.0f * kPi;

inline float Sine(float phase) { return std::sin(kTau * phase); }
inline float Saw(float phase) { return 2.0f * (phase - std::floor(phase + 0.5f)); }
inline float Triangle(float phase) { return 4.0f * std::abs(phase - std::floor(phase + 0.5f)) - 1.0f; }
inline float Square(float phase) { return phase - std::floor(phase) < 0.5f ? 1.0f : -1.0f; }

// A linear attack then an exponential decay (time constant `decay`).
inline float Env(float t, float attack, float decay) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Rises over `attack`, holds, falls to silence over the last `release` of `length`.
inline float Hold(float t, float length, float attack, float release) {
    if (t < 0.0f || t > length) return 0.0f;
    return std::min({1.0f, t / attack, (length - t) / release});
}

inline float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// A soft saturation: hard hits stay round instead of clipping.
inline float Soft(float x) { return std::tanh(x); }

} // namespace render::synth_wave
