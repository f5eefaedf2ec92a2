#pragma once
// The clips made so far, by name: each is synthesised once, on first use or
// ahead of time with Warm, and shared by every voice that plays it.
#include <map>
#include <memory>
#include <string>

#include "window/core/ClipSynth.h"

namespace render {

class ClipLibrary {
public:
    explicit ClipLibrary(int sampleRate) : m_rate(sampleRate) {}

    std::shared_ptr<const Pcm> Get(const std::string& name);
    // Makes every clip the game is known to play, so none is made mid-game.
    void Warm();

private:
    int m_rate;
    std::map<std::string, std::shared_ptr<const Pcm>> m_clips;
};

} // namespace render
