#pragma once
// The game's sounds, made at start-up from a clip's name: the words in the
// name pick the recipe (a prey eaten, a prop smashed, a roar, a signal, a
// scene's music loop), a short blip for any other name. The same name always
// gives the same samples.
#include <cstdint>
#include <string_view>
#include <vector>

namespace render {

// The broad kind of a sound: it decides the mixer group (music or effects).
enum class ClipKind { Chomp, Roar, Crash, Typing, Click, Coin, Music, Blip, Call, Jingle };

// What the sound is exactly: each has a recipe of its own.
enum class ClipRecipe {
    Chomp, PersonEaten, SheepEaten, CowEaten, RabbitEaten, Roar,
    BusCrash, BuildingCrash, HouseCollapse, BarnCrash, KioskCrash, HaySwish, BenchSnap, FenceCrack, Crash,
    Typing, Click, Coin, Whistle, LevelComplete, LevelFailed, LevelMusic, MenuMusic, Blip,
};
inline constexpr int kClipRecipeCount = static_cast<int>(ClipRecipe::Blip) + 1;

ClipRecipe RecipeOf(std::string_view name);
ClipKind KindOf(ClipRecipe recipe);
ClipKind ClassifyClip(std::string_view name);
// A name that picks `recipe`: the one the game uses where it plays it.
const char* ClipName(ClipRecipe recipe);

struct Pcm {
    int sampleRate = 44100;
    std::vector<float> samples;  // mono, -1 to 1
    bool loop = false;           // made to repeat without a seam (music)
};

Pcm SynthesizeClip(std::string_view name, int sampleRate);

// Interleaved signed 16-bit samples for a device of `channels` channels.
std::vector<std::int16_t> ToS16(const Pcm& pcm, int channels, float gain = 1.0f);

} // namespace render
