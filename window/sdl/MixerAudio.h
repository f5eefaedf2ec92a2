#pragma once
// Sound through SDL_mixer: the game's mix is made by SoundMixer (clips made
// by ClipSynth from their names, music and effects groups, voices placed by
// the listener, the master limiter) and handed to the device through the
// mixer's music hook. Or, for tests, the mix is rendered in step with the
// game's time into a WAV file, with no device at all.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "window/core/ClipLibrary.h"
#include "window/core/LoopingSound.h"
#include "window/core/SoundMixer.h"

namespace render::sdl {

using LoopingSound = render::LoopingSound;

class MixerAudio {
public:
    MixerAudio();
    ~MixerAudio();
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // False (logged) when there is no sound device: the game goes on silent.
    bool Open();
    // No device: Advance renders the mix, written to `wavPath` at the end.
    bool Capture(const std::string& wavPath);
    bool open() const { return m_open; }

    // The camera, for placing the sounds.
    void SetListener(glm::vec3 eye, glm::vec3 target);
    void PlayOnce(const std::string& clip, const std::optional<glm::vec3>& at = std::nullopt, float volume = 1.0f);
    // The looping sounds that should play now; starts the new, stops the gone.
    void SetLoops(const std::vector<LoopingSound>& loops);
    // Stops or resumes everything (the application in the background).
    void Pause(bool paused);
    // A capture's next `seconds` of game time; nothing with a device (it pulls the mix itself).
    void Advance(float seconds);

private:
    static void Fill(void* self, std::uint8_t* stream, int bytes);
    void WriteCapture();

    bool m_open = false;
    bool m_device = false;
    int m_rate = 44100;
    int m_channels = 2;
    std::unique_ptr<ClipLibrary> m_clips;
    std::unique_ptr<SoundMixer> m_mixer;
    std::mutex m_mutex;  // the device's thread renders while the game plays
    std::vector<float> m_scratch;
    bool m_paused = false;
    std::string m_capturePath;
    std::vector<float> m_captured;  // interleaved stereo
    double m_owed = 0.0;            // frames of game time not rendered yet
};

} // namespace render::sdl
