#include "window/sdl/MixerAudio.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/Log.h"
#include "window/core/ClipSynth.h"

namespace render::sdl {

namespace {
constexpr int kChannels = 32;
// The same clip started again within this many milliseconds is dropped: ten
// props breaking in one frame make one crash, not a deafening stack of them.
constexpr Uint64 kRestartMs = 40;
} // namespace

MixerAudio::~MixerAudio() {
    if (!m_open) return;
    Mix_HaltChannel(-1);
    for (auto& [name, clip] : m_clips)
        if (clip->chunk) Mix_FreeChunk(clip->chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Info("audio", std::string("no sound: ") + SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        engine::Log::Info("audio", std::string("no sound device: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Uint16 format = 0;
    if (!Mix_QuerySpec(&m_rate, &format, &m_channels) || format != AUDIO_S16SYS) {
        engine::Log::Info("audio", "no sound: the device does not take 16-bit samples");
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    m_open = true;
    return true;
}

MixerAudio::Clip* MixerAudio::Get(const std::string& name) {
    auto& slot = m_clips[name];
    if (!slot) {
        slot = std::make_unique<Clip>();
        const Pcm pcm = SynthesizeClip(name, m_rate);
        slot->samples = ToS16(pcm, m_channels);
        // The chunk reads the samples in place; they live as long as the clip.
        slot->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(slot->samples.data()),
                                        static_cast<Uint32>(slot->samples.size() * sizeof(std::int16_t)));
        if (!slot->chunk) engine::Log::Error("audio", "cannot play the clip " + name + ": " + Mix_GetError());
    }
    return slot->chunk ? slot.get() : nullptr;
}

void MixerAudio::PlayOnce(const std::string& clip, float volume) {
    if (!m_open || m_paused) return;
    Clip* c = Get(clip);
    if (!c) return;
    const Uint64 now = SDL_GetTicks64();
    if (c->lastStart && now - c->lastStart < kRestartMs) return;
    c->lastStart = now;
    const int channel = Mix_PlayChannel(-1, c->chunk, 0);
    if (channel >= 0) Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void MixerAudio::SetLoops(const std::vector<LoopingSound>& loops) {
    if (!m_open) return;
    std::set<std::uint64_t> wanted;
    for (const LoopingSound& l : loops) {
        wanted.insert(l.source);
        const int volume = static_cast<int>(std::lround(std::clamp(l.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
        auto it = m_loopChannels.find(l.source);
        if (it != m_loopChannels.end()) {
            Mix_Volume(it->second, volume);
            continue;
        }
        Clip* c = Get(l.clip);
        if (!c) continue;
        const int channel = Mix_FadeInChannel(-1, c->chunk, -1, 300);
        if (channel < 0) continue;
        Mix_Volume(channel, volume);
        if (m_paused) Mix_Pause(channel);
        m_loopChannels[l.source] = channel;
    }
    for (auto it = m_loopChannels.begin(); it != m_loopChannels.end();) {
        if (!wanted.count(it->first)) {
            Mix_FadeOutChannel(it->second, 250);
            it = m_loopChannels.erase(it);
        } else {
            ++it;
        }
    }
}

void MixerAudio::Pause(bool paused) {
    if (!m_open || paused == m_paused) return;
    m_paused = paused;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

} // namespace render::sdl
