#include "engine/AudioSource.h"

#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

const AudioClip* AudioClip::Get(const std::string& name) {
    static std::mutex mutex;
    static std::unordered_map<std::string, std::unique_ptr<AudioClip>> clips;
    std::lock_guard lock(mutex);
    auto& slot = clips[name];
    if (!slot) slot = std::make_unique<AudioClip>(name);
    return slot.get();
}

void AudioSource::PlayOneShot(const AudioClip* c) {
    // As on the common engines, a source that is off plays nothing.
    if (!c || !isActiveAndEnabled()) return;
    Engine::Current().soundLog().push_back({c->name(), gameObject()->name()});
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    m_playing = true;
    if (!loop) Engine::Current().soundLog().push_back({clip->name(), gameObject()->name()});
}

void AudioSource::OnWorldEnter() {
    if (playOnAwake) Play();
}

} // namespace engine
