/*
 * Plays named clips by handing the clip's name and the object's name to the platform's sound
 * output, if one is set. A looping source only records that it is playing and sends nothing.
 */
#include "engine/AudioSource.h"

#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

// The map owns one clip per name until the program ends. Holding clips by unique_ptr keeps
// returned pointers valid when the map rehashes.
const AudioClip* AudioClip::Get(const std::string& name) {
    static std::mutex mutex;
    static std::unordered_map<std::string, std::unique_ptr<AudioClip>> clips;
    std::lock_guard lock(mutex);
    auto& slot = clips[name];
    if (!slot) slot = std::make_unique<AudioClip>(name);
    return slot.get();
}

namespace {
void PlayOnce(const AudioClip& clip, const GameObject& object) {
    if (const auto& output = Engine::Current().platform().soundOutput) output({clip.name(), object.name()});
}
} // namespace

void AudioSource::PlayOneShot(const AudioClip* c) {
    // As on the common engines, a source that is off plays nothing.
    if (!c || !isActiveAndEnabled()) return;
    PlayOnce(*c, *gameObject());
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    m_playing = true;
    if (!loop) PlayOnce(*clip, *gameObject());
}

void AudioSource::OnWorldEnter() {
    if (playOnAwake) Play();
}

} // namespace engine
