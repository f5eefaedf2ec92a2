#pragma once
// The game's sounds, made at start-up from a clip's name: the words in the
// name pick the kind (eat, attack roar, break crash, typing, button click,
// coin chime, music loop), a short blip for any other name. The same name
// always gives the same samples.
#include <cstdint>
#include <string_view>
#include <vector>

namespace render {

enum class ClipKind { Chomp, Roar, Crash, Typing, Click, Coin, Music, Blip };

ClipKind ClassifyClip(std::string_view name);

struct Pcm {
    int sampleRate = 44100;
    std::vector<float> samples;  // mono, -1 to 1
    bool loop = false;           // made to repeat without a seam (music)
};

Pcm SynthesizeClip(std::string_view name, int sampleRate);

// Interleaved signed 16-bit samples for a device of `channels` channels.
std::vector<std::int16_t> ToS16(const Pcm& pcm, int channels, float gain = 1.0f);

} // namespace render
