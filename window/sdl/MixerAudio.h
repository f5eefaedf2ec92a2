#pragma once
// Sound through SDL_mixer: clips made by ClipSynth from their names, played
// once on a free channel, and looping music for each source that loops, for
// as long as it plays.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace render::sdl {

struct LoopingSound {
    std::uint64_t source = 0;  // which audio source plays it (stays the same while it plays)
    std::string clip;
    float volume = 1.0f;       // 0 to 1
};

class MixerAudio {
public:
    MixerAudio() = default;
    ~MixerAudio();
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // False (logged) when there is no sound device: the game goes on silent.
    bool Open();
    bool open() const { return m_open; }

    void PlayOnce(const std::string& clip, float volume = 1.0f);
    // The looping sounds that should play now; starts the new, stops the gone.
    void SetLoops(const std::vector<LoopingSound>& loops);
    // Stops or resumes everything (the application in the background).
    void Pause(bool paused);

private:
    struct Clip {
        std::vector<std::int16_t> samples;
        Mix_Chunk* chunk = nullptr;
        std::uint64_t lastStart = 0;  // SDL ticks
    };
    Clip* Get(const std::string& name);

    bool m_open = false;
    int m_rate = 44100;
    int m_channels = 2;
    std::map<std::string, std::unique_ptr<Clip>> m_clips;
    std::map<std::uint64_t, int> m_loopChannels;  // source -> mixer channel
    bool m_paused = false;
};

} // namespace render::sdl
