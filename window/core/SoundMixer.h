#pragma once
// The game's mix, made in software so that a device and an offline capture
// hear the same: voices of synthesised clips, each in the music or the
// effects group (music under the effects), placed by the listener, and the
// master limiter on the sum. Thread-free: the caller serialises Render with
// the other calls (the device's thread and the game's).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "window/core/ClipSynth.h"
#include "window/core/LoopingSound.h"
#include "window/core/MixLimiter.h"
#include "window/core/SoundListener.h"

namespace render {

class SoundMixer {
public:
    enum class Group { Music, Effects };
    static constexpr float kMusicGain = 0.4f;
    static constexpr float kEffectsGain = 1.0f;
    static constexpr std::size_t kVoices = 32;
    // The same clip started again within this many seconds is dropped: ten
    // props breaking in one frame make one crash, not a deafening stack.
    static constexpr float kRestart = 0.04f;
    static constexpr float kLoopFadeIn = 0.3f, kLoopFadeOut = 0.25f;  // seconds

    explicit SoundMixer(int sampleRate);
    int sampleRate() const { return m_rate; }

    void SetGroupGain(Group group, float gain);
    void SetListener(glm::vec3 eye, glm::vec3 target) { m_listener.Set(eye, target); }

    // Plays `clip` (its name picks its group) once, from `at` or centred.
    void PlayOnce(const std::string& name, std::shared_ptr<const Pcm> clip, float volume,
                  const std::optional<glm::vec3>& at);
    // The looping sounds that should play now (clips in `clips`, by index):
    // starts the new (fading in), stops the gone (fading out), updates the rest.
    void SetLoops(const std::vector<LoopingSound>& loops, const std::vector<std::shared_ptr<const Pcm>>& clips);
    // Paused, Render gives silence and nothing moves on.
    void SetPaused(bool paused) { m_paused = paused; }

    // Mixes the next `frames` stereo frames (interleaved left, right) into `out`.
    void Render(float* out, std::size_t frames);
    std::size_t voices() const { return m_voices.size(); }

private:
    struct Voice {
        std::shared_ptr<const Pcm> clip;
        std::string name;
        std::size_t position = 0;
        Group group = Group::Effects;
        float volume = 1.0f;
        StereoGain gain;
        std::optional<std::uint64_t> source;  // a looping sound's source
        float fade = 1.0f, fadeStep = 0.0f;   // per frame; a loop ends when its fade reaches 0
        std::uint64_t started = 0;            // frames rendered before it began
    };
    Voice* Free();

    int m_rate;
    float m_groupGain[2] = {kMusicGain, kEffectsGain};
    SoundListener m_listener;
    MixLimiter m_limiter;
    std::vector<Voice> m_voices;
    std::uint64_t m_clock = 0;  // frames rendered
    bool m_paused = false;
};

} // namespace render
