#include "window/core/ClipSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace render {

namespace {

constexpr float kPi = 3.14159265358979f;

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// A small deterministic noise source, seeded from the clip's name.
struct Noise {
    std::uint32_t state;
    explicit Noise(std::string_view seed) : state(2166136261u) {
        for (unsigned char c : seed) state = (state ^ c) * 16777619u;
        if (state == 0) state = 1;
    }
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

float Env(float t, float attack, float decay) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// A one-pole low-pass, coefficient from a cut-off in hertz.
struct LowPass {
    float a = 1.0f, y = 0.0f;
    LowPass(float cutoff, int rate) { a = 1.0f - std::exp(-2.0f * kPi * cutoff / static_cast<float>(rate)); }
    float operator()(float x) { return y += a * (x - y); }
};

float Saw(float phase) { return 2.0f * (phase - std::floor(phase + 0.5f)); }
float Triangle(float phase) { return 4.0f * std::abs(phase - std::floor(phase + 0.5f)) - 1.0f; }

void Normalise(std::vector<float>& s, float peak) {
    float m = 0.0f;
    for (float v : s) m = std::max(m, std::abs(v));
    if (m > 0.0f)
        for (float& v : s) v *= peak / m;
}

std::vector<float> Chomp(int rate, Noise& noise) {
    const int n = rate * 32 / 100;
    std::vector<float> s(static_cast<std::size_t>(n));
    LowPass lp(1800.0f, rate);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        float v = 0.0f;
        for (float start : {0.0f, 0.15f}) {
            const float u = t - start;
            if (u < 0.0f || u > 0.14f) continue;
            const float e = Env(u, 0.004f, 0.03f);
            v += e * (0.7f * noise.Next() + std::sin(2.0f * kPi * (140.0f - 300.0f * u) * u));
        }
        s[static_cast<std::size_t>(i)] = lp(v);
    }
    return s;
}

std::vector<float> Roar(int rate, Noise& noise) {
    const int n = rate * 95 / 100;
    std::vector<float> s(static_cast<std::size_t>(n));
    LowPass lp(900.0f, rate), growlLp(300.0f, rate);
    float phase = 0.0f;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float pitch = 115.0f - 45.0f * t + 6.0f * std::sin(2.0f * kPi * 7.0f * t);
        phase += pitch / static_cast<float>(rate);
        phase -= std::floor(phase);
        const float growl = growlLp(noise.Next()) * 4.0f;
        const float env = std::min(t / 0.08f, 1.0f) * std::exp(-std::max(t - 0.35f, 0.0f) / 0.25f);
        s[static_cast<std::size_t>(i)] = lp(env * (Saw(phase) * (0.7f + 0.5f * growl) + 0.25f * noise.Next()));
    }
    return s;
}

std::vector<float> Crash(int rate, Noise& noise) {
    const int n = rate * 85 / 100;
    std::vector<float> s(static_cast<std::size_t>(n));
    LowPass lp(2500.0f, rate), body(200.0f, rate);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float crackle = (noise.Next() > 0.985f ? 1.0f : 0.0f) * Env(t, 0.0f, 0.3f);
        const float rumble = body(noise.Next()) * 3.0f * Env(t, 0.01f, 0.35f);
        const float thump = std::sin(2.0f * kPi * (70.0f - 30.0f * t) * t) * Env(t, 0.002f, 0.12f);
        s[static_cast<std::size_t>(i)] = lp(noise.Next() * Env(t, 0.002f, 0.18f)) + rumble + thump + crackle;
    }
    return s;
}

std::vector<float> Typing(int rate, Noise& noise) {
    const int n = rate * 4 / 100;
    std::vector<float> s(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        s[static_cast<std::size_t>(i)] =
            Env(t, 0.0005f, 0.006f) * (0.6f * noise.Next() + std::sin(2.0f * kPi * 2300.0f * t));
    }
    return s;
}

std::vector<float> Tone(int rate, float seconds, std::initializer_list<std::pair<float, float>> notes, float decay) {
    // notes: (start seconds, frequency)
    const int n = static_cast<int>(static_cast<float>(rate) * seconds);
    std::vector<float> s(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        float v = 0.0f;
        for (const auto& [start, f] : notes) {
            const float u = t - start;
            if (u < 0.0f) continue;
            v += Env(u, 0.002f, decay) * (std::sin(2.0f * kPi * f * u) + 0.25f * std::sin(4.0f * kPi * f * u));
        }
        // End every clip at silence, so it never clicks when it stops.
        const float tail = std::min(1.0f, (seconds - t) / 0.01f);
        s[static_cast<std::size_t>(i)] = v * tail;
    }
    return s;
}

float Midi(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

// Eight seconds at 120 beats a minute: bass, an arpeggio, kick and hat. Every
// note dies away inside the loop, so the end meets the start without a seam.
std::vector<float> Music(int rate, Noise& noise) {
    constexpr float kBeat = 0.5f;
    constexpr int kBeats = 16;
    const int n = static_cast<int>(static_cast<float>(rate) * kBeat * kBeats);
    std::vector<float> s(static_cast<std::size_t>(n), 0.0f);
    const int roots[4] = {57, 53, 48, 55};  // A minor, F, C, G
    const int minorChord[3] = {0, 3, 7};
    const int majorChord[3] = {0, 4, 7};
    auto add = [&](float start, float length, auto voice) {
        const int from = static_cast<int>(start * static_cast<float>(rate));
        const int to = std::min(n, static_cast<int>((start + length) * static_cast<float>(rate)));
        for (int i = from; i < to; ++i) {
            const float u = static_cast<float>(i - from) / static_cast<float>(rate);
            const float fade = std::min(1.0f, (length - u) / 0.02f);
            s[static_cast<std::size_t>(i)] += voice(u) * fade;
        }
    };
    for (int bar = 0; bar < 4; ++bar) {
        const int root = roots[bar];
        const bool minor = bar == 0;
        for (int beat = 0; beat < 4; ++beat) {
            const float t = static_cast<float>(bar * 4 + beat) * kBeat;
            const float fb = Midi(root - 24 + (beat == 2 ? 7 : 0));
            add(t, kBeat * 0.9f, [fb](float u) { return 0.45f * Triangle(fb * u) * Env(u, 0.005f, 0.35f); });
            add(t, 0.2f, [](float u) { return 0.6f * std::sin(2.0f * kPi * (90.0f - 120.0f * u) * u) * Env(u, 0.001f, 0.06f); });
            add(t + kBeat * 0.5f, 0.06f, [&noise](float u) { return 0.12f * noise.Next() * Env(u, 0.001f, 0.015f); });
            for (int step = 0; step < 2; ++step) {
                const int* chord = minor ? minorChord : majorChord;
                const float fa = Midi(root + chord[(beat * 2 + step) % 3] + 12);
                add(t + static_cast<float>(step) * kBeat * 0.5f, kBeat * 0.45f, [fa](float u) {
                    const float p = fa * u;
                    return 0.16f * (Triangle(p) + 0.3f * Saw(p * 2.0f)) * Env(u, 0.004f, 0.12f);
                });
            }
        }
    }
    return s;
}

} // namespace

ClipKind ClassifyClip(std::string_view name) {
    const std::string n = Lower(name);
    auto has = [&](std::initializer_list<const char*> words) {
        return std::any_of(words.begin(), words.end(), [&](const char* w) { return n.find(w) != std::string::npos; });
    };
    if (has({"music", "bgm", "theme", "song", "background", "ambience", "loop"})) return ClipKind::Music;
    if (has({"eat", "chomp", "bite", "munch", "gulp"})) return ClipKind::Chomp;
    if (has({"roar", "attack", "growl", "dino", "bear", "tiger", "gorilla"})) return ClipKind::Roar;
    if (has({"break", "crash", "smash", "crack", "shatter", "destroy", "explo", "collapse", "hit"})) return ClipKind::Crash;
    if (has({"typ", "text", "keyboard", "letter"})) return ClipKind::Typing;
    if (has({"click", "button", "tap", "ui", "select"})) return ClipKind::Click;
    if (has({"coin", "reward", "cash", "money", "win", "success", "complete", "bonus"})) return ClipKind::Coin;
    return ClipKind::Blip;
}

Pcm SynthesizeClip(std::string_view name, int sampleRate) {
    Pcm pcm;
    pcm.sampleRate = std::max(sampleRate, 8000);
    Noise noise(name);
    const int r = pcm.sampleRate;
    switch (ClassifyClip(name)) {
    case ClipKind::Chomp: pcm.samples = Chomp(r, noise); break;
    case ClipKind::Roar: pcm.samples = Roar(r, noise); break;
    case ClipKind::Crash: pcm.samples = Crash(r, noise); break;
    case ClipKind::Typing: pcm.samples = Typing(r, noise); break;
    case ClipKind::Click: pcm.samples = Tone(r, 0.07f, {{0.0f, 1250.0f}}, 0.015f); break;
    case ClipKind::Coin: pcm.samples = Tone(r, 0.45f, {{0.0f, 988.0f}, {0.08f, 1319.0f}}, 0.12f); break;
    case ClipKind::Blip: pcm.samples = Tone(r, 0.16f, {{0.0f, 660.0f}}, 0.05f); break;
    case ClipKind::Music:
        pcm.samples = Music(r, noise);
        pcm.loop = true;
        break;
    }
    // Music sits under the effects, and the two together stay clear of clipping.
    Normalise(pcm.samples, pcm.loop ? 0.35f : 0.6f);
    return pcm;
}

std::vector<std::int16_t> ToS16(const Pcm& pcm, int channels, float gain) {
    channels = std::max(channels, 1);
    std::vector<std::int16_t> out(pcm.samples.size() * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
        const float v = std::clamp(pcm.samples[i] * gain, -1.0f, 1.0f);
        const auto s = static_cast<std::int16_t>(std::lround(v * 32767.0f));
        for (int c = 0; c < channels; ++c) out[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = s;
    }
    return out;
}

} // namespace render
