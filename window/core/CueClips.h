#pragma once
// The game's signals: clicks, typing, the coin, the catcher's whistle and the
// level's end. Each returns mono samples at `rate`.
#include <vector>

#include "window/core/SynthNoise.h"

namespace render::cue_clips {

std::vector<float> Click(int rate, SynthNoise& noise);
std::vector<float> Typing(int rate, SynthNoise& noise);
std::vector<float> Coin(int rate, SynthNoise& noise);           // a bright two-note ding
std::vector<float> Whistle(int rate, SynthNoise& noise);        // a catcher's trilled whistle, short-long
std::vector<float> LevelComplete(int rate, SynthNoise& noise);  // a rising jingle
std::vector<float> LevelFailed(int rate, SynthNoise& noise);    // a falling, drooping one
std::vector<float> Blip(int rate, SynthNoise& noise);           // any name we do not know

} // namespace render::cue_clips
