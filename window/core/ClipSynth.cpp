/*
 * Turns a clip name into finished samples. RecipeOf finds known words in the lower-cased name and
 * picks an enum value, which is also the index of a table row holding the group, the maker
 * function and the target peak. SynthesizeClip runs that maker with a noise source built from the
 * name, then scales the result to the peak, so makers need to care just about relative levels.
 * ToS16 is a separate last step that turns the mono floats into a device's format.
 */
#include "window/core/ClipSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "window/core/CueClips.h"
#include "window/core/MusicClips.h"
#include "window/core/SmashClips.h"
#include "window/core/SynthNoise.h"
#include "window/core/VoiceClips.h"

namespace render {

namespace clip_synth {

using Maker = std::vector<float> (*)(int, SynthNoise&);

struct Recipe {
    ClipRecipe recipe;
    ClipKind kind;
    const char* name;  // the game's name for it
    Maker make;
    float peak;        // how loud it is made, before the mixer's gains
};

// In ClipRecipe's order. The peaks set the effects' balance: a building
// outweighs a bench, a click never startles.
const Recipe kRecipes[] = {
    {ClipRecipe::Chomp, ClipKind::Chomp, "chomp", voice_clips::Chomp, 0.7f},
    {ClipRecipe::PersonEaten, ClipKind::Chomp, "human_scream", voice_clips::PersonEaten, 0.75f},
    {ClipRecipe::SheepEaten, ClipKind::Chomp, "sheep_baa", voice_clips::SheepEaten, 0.75f},
    {ClipRecipe::CowEaten, ClipKind::Chomp, "cow_moo", voice_clips::CowEaten, 0.85f},
    {ClipRecipe::RabbitEaten, ClipKind::Chomp, "rabbit_squeak", voice_clips::RabbitEaten, 0.6f},
    {ClipRecipe::Roar, ClipKind::Roar, "roar", voice_clips::Roar, 0.9f},
    {ClipRecipe::BusCrash, ClipKind::Crash, "bus_crash", smash_clips::Bus, 0.85f},
    {ClipRecipe::BuildingCrash, ClipKind::Crash, "building_crash", smash_clips::Building, 0.95f},
    {ClipRecipe::HouseCollapse, ClipKind::Crash, "house_collapse", smash_clips::House, 0.85f},
    {ClipRecipe::BarnCrash, ClipKind::Crash, "barn_crash", smash_clips::Barn, 0.9f},
    {ClipRecipe::KioskCrash, ClipKind::Crash, "kiosk_crash", smash_clips::Kiosk, 0.65f},
    {ClipRecipe::HaySwish, ClipKind::Crash, "hay_smash", smash_clips::Hay, 0.45f},
    {ClipRecipe::BenchSnap, ClipKind::Crash, "bench_smash", smash_clips::Bench, 0.65f},
    {ClipRecipe::FenceCrack, ClipKind::Crash, "fence_crack", smash_clips::Fence, 0.6f},
    {ClipRecipe::Crash, ClipKind::Crash, "crash", smash_clips::Crash, 0.8f},
    {ClipRecipe::Typing, ClipKind::Typing, "typing_click", cue_clips::Typing, 0.3f},
    {ClipRecipe::Click, ClipKind::Click, "button_click", cue_clips::Click, 0.4f},
    {ClipRecipe::Coin, ClipKind::Coin, "coin", cue_clips::Coin, 0.55f},
    {ClipRecipe::Whistle, ClipKind::Call, "catcher_whistle", cue_clips::Whistle, 0.55f},
    {ClipRecipe::LevelComplete, ClipKind::Jingle, "level_complete", cue_clips::LevelComplete, 0.7f},
    {ClipRecipe::LevelFailed, ClipKind::Jingle, "level_failed", cue_clips::LevelFailed, 0.7f},
    {ClipRecipe::LevelMusic, ClipKind::Music, "level_music", music_clips::LevelLoop, 0.8f},
    {ClipRecipe::MenuMusic, ClipKind::Music, "MenuMusic", music_clips::MenuLoop, 0.8f},
    {ClipRecipe::Blip, ClipKind::Blip, "blip", cue_clips::Blip, 0.6f},
};
// This checks the number of rows and not their order: a row put in the wrong place still compiles,
// and Of would then return another recipe's maker.
static_assert(std::size(kRecipes) == static_cast<std::size_t>(kClipRecipeCount));

const Recipe& Of(ClipRecipe r) { return kRecipes[static_cast<std::size_t>(r)]; }

// Goes through unsigned char because tolower is undefined for negative values, which plain char
// can hold for non-ASCII bytes.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Scales the clip so its loudest sample, of either sign, lands on peak: with a loudest of 2.0 and
// a peak of 0.5, the samples are multiplied by 0.25. Silent or empty clips stay as they are, which
// avoids a division by zero.
void Normalise(std::vector<float>& s, float peak) {
    float m = 0.0f;
    for (float v : s) m = std::max(m, std::abs(v));
    if (m > 0.0f)
        for (float& v : s) v *= peak / m;
}

} // namespace clip_synth

// Words match anywhere in the name and the first matching line wins, so the order of the tests is
// part of the result. An empty or unknown name falls through to Blip.
ClipRecipe RecipeOf(std::string_view name) {
    const std::string n = clip_synth::Lower(name);
    auto has = [&](std::initializer_list<const char*> words) {
        return std::any_of(words.begin(), words.end(), [&](const char* w) { return n.find(w) != std::string::npos; });
    };
    using R = ClipRecipe;
    if (has({"music", "bgm", "theme", "song", "background", "ambience", "loop"})) return has({"menu", "title"}) ? R::MenuMusic : R::LevelMusic;
    // Who is eaten, before the bite: "human_scream" is a person's cry after a chomp.
    if (has({"human", "person", "people", "scream", "shriek"})) return R::PersonEaten;
    if (has({"sheep", "baa", "bleat"})) return R::SheepEaten;
    if (has({"cow", "moo"})) return R::CowEaten;
    if (has({"rabbit", "bunny", "squeak"})) return R::RabbitEaten;
    if (has({"eat", "chomp", "bite", "munch", "gulp"})) return R::Chomp;
    if (has({"whistle", "catcher", "caught", "shout", "farmer"})) return R::Whistle;
    if (has({"fail", "lose", "lost", "gameover", "game_over", "defeat"})) return R::LevelFailed;
    if (has({"complete", "win", "success", "victory", "cleared"})) return R::LevelComplete;
    if (has({"roar", "attack", "growl", "dino", "bear", "tiger", "gorilla"})) return R::Roar;
    if (has({"bus", "car", "truck", "vehicle"})) return R::BusCrash;
    // "building_crash" also contains "ui" and "crash", so this test has to stay ahead of both of
    // those.
    if (has({"building", "shop", "tower", "office"})) return R::BuildingCrash;
    if (has({"barn"})) return R::BarnCrash;
    if (has({"house", "collapse"})) return R::HouseCollapse;
    if (has({"kiosk", "booth", "stall"})) return R::KioskCrash;
    if (has({"hay", "straw", "bale"})) return R::HaySwish;
    if (has({"bench", "snap"})) return R::BenchSnap;
    if (has({"fence", "crack"})) return R::FenceCrack;
    // General breaking words come after the named props, so "fence_smash" is still a fence.
    if (has({"break", "crash", "smash", "shatter", "destroy", "explo", "hit"})) return R::Crash;
    // "typing_click" holds a word from this list and one from the next, so typing must be tested
    // first.
    if (has({"typ", "text", "keyboard", "letter"})) return R::Typing;
    if (has({"click", "button", "tap", "ui", "select"})) return R::Click;
    if (has({"coin", "reward", "cash", "money", "bonus"})) return R::Coin;
    return R::Blip;
}

ClipKind KindOf(ClipRecipe recipe) { return clip_synth::Of(recipe).kind; }

ClipKind ClassifyClip(std::string_view name) { return KindOf(RecipeOf(name)); }

const char* ClipName(ClipRecipe recipe) { return clip_synth::Of(recipe).name; }

Pcm SynthesizeClip(std::string_view name, int sampleRate) {
    Pcm pcm;
    // The raised rate is stored in the clip as well as given to the maker, so a request for 0
    // yields a clip that says 8000.
    pcm.sampleRate = std::max(sampleRate, 8000);
    SynthNoise noise(name);
    const clip_synth::Recipe& r = clip_synth::Of(RecipeOf(name));
    pcm.samples = r.make(pcm.sampleRate, noise);
    pcm.loop = r.kind == ClipKind::Music;
    clip_synth::Normalise(pcm.samples, r.peak);
    return pcm;
}

std::vector<std::int16_t> ToS16(const Pcm& pcm, int channels, float gain) {
    channels = std::max(channels, 1);
    std::vector<std::int16_t> out(pcm.samples.size() * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
        // Clamping comes before the conversion so that too much gain flattens the peaks rather
        // than overflowing 16 bits: 0.8 at gain 2 is 1.6, held to 1 and written as 32767.
        const float v = std::clamp(pcm.samples[i] * gain, -1.0f, 1.0f);
        const auto s = static_cast<std::int16_t>(std::lround(v * 32767.0f));
        for (int c = 0; c < channels; ++c) out[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = s;
    }
    return out;
}

} // namespace render
