#pragma once
// Plays clips: once (handed to the platform's sound output) or as looping
// music while active (the window build plays what isPlaying).
#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace engine {

class AudioSource final : public Component {
    ENGINE_COMPONENT(AudioSource)
public:
    const AudioClip* clip = nullptr;  // the clip for Play and for music
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1.0f;               // 0 to 1

    // Plays `c` once over whatever plays.
    void PlayOneShot(const AudioClip* c);
    // Plays `clip` once (or looping when `loop`).
    void Play();
    void Stop() { m_playing = false; }
    bool isPlaying() const { return m_playing; }

protected:
    void OnWorldEnter() override;
    void OnWorldExit() override { m_playing = false; }

private:
    bool m_playing = false;
};

} // namespace engine
