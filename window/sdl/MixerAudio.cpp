/*
 * Plays the game's mix by one of two routes. After Open, SDL_mixer calls Fill on the audio thread
 * to pull frames from the SoundMixer; after Capture, Advance renders them on the caller's thread
 * and the destructor writes the file. Until one of the two has succeeded, the play calls do
 * nothing. With a device, m_mutex keeps the game's calls and Fill from using the mixer at once.
 */
#include "window/sdl/MixerAudio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/Log.h"
#include "window/core/WavFile.h"

namespace render::sdl {

MixerAudio::MixerAudio() = default;

MixerAudio::~MixerAudio() {
    if (!m_capturePath.empty()) WriteCapture();
    if (!m_device) return;
    // The hook goes first: Fill reaches the mixer and the scratch buffer through a raw pointer to
    // this object.
    Mix_HookMusic(nullptr, nullptr);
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
    // The device may differ from what was asked, so its real rate and channel count are read back.
    // Clips and mixer are made for that rate, and Fill fits the channels.
    if (!Mix_QuerySpec(&m_rate, &format, &m_channels) || format != AUDIO_S16SYS || m_channels < 1) {
        engine::Log::Info("audio", "no sound: the device does not take 16-bit samples");
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m_clips = std::make_unique<ClipLibrary>(m_rate);
    m_clips->Warm();
    m_mixer = std::make_unique<SoundMixer>(m_rate);
    m_device = m_open = true;
    // Hooked last, since Fill may run from here on and needs m_mixer and m_channels ready.
    Mix_HookMusic(&MixerAudio::Fill, this);
    return true;
}

bool MixerAudio::Capture(const std::string& wavPath) {
    m_capturePath = wavPath;
    m_clips = std::make_unique<ClipLibrary>(m_rate);
    m_clips->Warm();
    m_mixer = std::make_unique<SoundMixer>(m_rate);
    m_open = true;
    return true;
}

void MixerAudio::Fill(void* self, std::uint8_t* stream, int bytes) {
    auto* a = static_cast<MixerAudio*>(self);
    // The mixer renders stereo whatever the device has. On a stereo device 4096 bytes are 4096 /
    // (2 * 2) = 1024 frames, so 2048 floats of scratch.
    const auto frames = static_cast<std::size_t>(bytes) / (sizeof(std::int16_t) * static_cast<std::size_t>(a->m_channels));
    a->m_scratch.resize(frames * 2);
    {
        std::lock_guard lock(a->m_mutex);
        a->m_mixer->Render(a->m_scratch.data(), frames);
    }
    auto* out = reinterpret_cast<std::int16_t*>(stream);
    for (std::size_t f = 0; f < frames; ++f) {
        const float l = a->m_scratch[2 * f], r = a->m_scratch[2 * f + 1];
        for (int c = 0; c < a->m_channels; ++c) {
            // Mono gets both sides; channels past the front pair stay quiet.
            const float v = a->m_channels == 1 ? 0.5f * (l + r) : c == 0 ? l : c == 1 ? r : 0.0f;
            // Clamping before the scaling keeps the cast in range: 1.3 comes out as 32767, not as
            // a wrapped negative.
            out[f * static_cast<std::size_t>(a->m_channels) + static_cast<std::size_t>(c)] =
                static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        }
    }
}

void MixerAudio::SetListener(glm::vec3 eye, glm::vec3 target) {
    if (!m_open) return;
    std::lock_guard lock(m_mutex);
    m_mixer->SetListener(eye, target);
}

void MixerAudio::PlayOnce(const std::string& clip, const std::optional<glm::vec3>& at, float volume) {
    // A one-shot asked for during a pause is dropped, not kept for later.
    if (!m_open || m_paused) return;
    auto pcm = m_clips->Get(clip);  // made outside the lock: the device never waits for a synthesis
    std::lock_guard lock(m_mutex);
    m_mixer->PlayOnce(clip, std::move(pcm), volume, at);
}

void MixerAudio::SetLoops(const std::vector<LoopingSound>& loops) {
    if (!m_open) return;
    std::vector<std::shared_ptr<const Pcm>> clips;
    clips.reserve(loops.size());
    // clips[i] belongs to loops[i]; like PlayOnce, the clips are fetched before the lock is taken.
    for (const LoopingSound& l : loops) clips.push_back(m_clips->Get(l.clip));
    std::lock_guard lock(m_mutex);
    m_mixer->SetLoops(loops, clips);
}

void MixerAudio::Pause(bool paused) {
    if (!m_open || paused == m_paused) return;
    m_paused = paused;
    std::lock_guard lock(m_mutex);
    m_mixer->SetPaused(paused);
}

void MixerAudio::Advance(float seconds) {
    if (!m_open || m_capturePath.empty()) return;
    // The part of a frame left over is carried on, so the sound does not drift from game time. At
    // 44100 Hz, steps of 1/64 s owe 689.0625 frames: 689 are rendered each time, and 690 on the
    // sixteenth.
    m_owed += static_cast<double>(seconds) * m_rate;
    const auto frames = static_cast<std::size_t>(std::max(0.0, std::floor(m_owed)));
    m_owed -= static_cast<double>(frames);
    const std::size_t at = m_captured.size();
    m_captured.resize(at + 2 * frames);
    m_mixer->Render(m_captured.data() + at, frames);
}

void MixerAudio::WriteCapture() {
    std::string error;
    if (!WriteWav(m_capturePath, m_captured, 2, m_rate, error)) {
        engine::Log::Error("audio", error);
        return;
    }
    float peak = 0.0f;
    for (const float v : m_captured) peak = std::max(peak, std::abs(v));
    std::printf("audio capture %s %.2f s peak %.4f\n", m_capturePath.c_str(),
                static_cast<double>(m_captured.size()) / (2.0 * m_rate), static_cast<double>(peak));
}

} // namespace render::sdl
