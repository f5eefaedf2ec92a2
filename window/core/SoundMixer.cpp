/*
 * Keeps a bounded set of voices and mixes them into stereo frames. PlayOnce and SetLoops fill
 * voices through Free, and Render advances them, removes the finished ones and limits the sum. A
 * voice with a source is a loop and one without is a one-shot, a difference that decides stealing,
 * wrapping and removal. Time is counted in rendered frames, so it stands still between Render
 * calls and while paused.
 */
#include "window/core/SoundMixer.h"

#include <algorithm>
#include <set>

namespace render {

SoundMixer::SoundMixer(int sampleRate) : m_rate(std::max(sampleRate, 8000)), m_limiter(m_rate) { m_voices.reserve(kVoices); }

void SoundMixer::SetGroupGain(Group group, float gain) { m_groupGain[static_cast<int>(group)] = std::max(gain, 0.0f); }

// Loops are never evicted, so this returns null when all 32 voices are loops. The result is only
// good until m_voices next changes.
SoundMixer::Voice* SoundMixer::Free() {
    if (m_voices.size() < kVoices) return &m_voices.emplace_back();
    // Full: the one-shot that has played longest makes way.
    Voice* oldest = nullptr;
    for (Voice& v : m_voices)
        if (!v.source && (!oldest || v.started < oldest->started)) oldest = &v;
    if (oldest) *oldest = Voice{};
    return oldest;
}

void SoundMixer::PlayOnce(const std::string& name, std::shared_ptr<const Pcm> clip, float volume,
                          const std::optional<glm::vec3>& at) {
    if (!clip || clip->samples.empty()) return;
    const auto restart = static_cast<std::uint64_t>(kRestart * static_cast<float>(m_rate));
    for (const Voice& v : m_voices)
        if (!v.source && v.name == name && m_clock - v.started < restart) return;
    Voice* v = Free();
    if (!v) return;
    v->clip = std::move(clip);
    v->name = name;
    v->group = ClassifyClip(name) == ClipKind::Music ? Group::Music : Group::Effects;
    v->volume = std::clamp(volume, 0.0f, 1.0f);
    v->gain = m_listener.GainsFor(at);
    v->started = m_clock;
}

void SoundMixer::SetLoops(const std::vector<LoopingSound>& loops, const std::vector<std::shared_ptr<const Pcm>>& clips) {
    std::set<std::uint64_t> wanted;
    for (std::size_t k = 0; k < loops.size(); ++k) {
        const LoopingSound& l = loops[k];
        wanted.insert(l.source);
        // One-shots have an empty source, which never equals a value, so only loops match.
        auto it = std::find_if(m_voices.begin(), m_voices.end(), [&](const Voice& v) { return v.source == l.source; });
        if (it == m_voices.end()) {
            const std::shared_ptr<const Pcm> clip = k < clips.size() ? clips[k] : nullptr;
            if (!clip || clip->samples.empty()) continue;
            Voice* v = Free();
            if (!v) continue;
            v->clip = clip;
            v->name = l.clip;
            v->group = ClassifyClip(l.clip) == ClipKind::Music ? Group::Music : Group::Effects;
            v->source = l.source;
            v->fade = 0.0f;
            v->started = m_clock;
            // The old iterator was the end and no longer serves once Free has added or reused a
            // voice.
            it = m_voices.begin() + (v - m_voices.data());
        }
        it->volume = std::clamp(l.volume, 0.0f, 1.0f);
        // Also set on loops already playing, so one that was fading out and is wanted again climbs
        // back from its current level without restarting.
        it->fadeStep = 1.0f / (kLoopFadeIn * static_cast<float>(m_rate));
    }
    for (Voice& v : m_voices)
        if (v.source && !wanted.count(*v.source)) v.fadeStep = -1.0f / (kLoopFadeOut * static_cast<float>(m_rate));
}

void SoundMixer::Render(float* out, std::size_t frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    if (m_paused) return;
    for (Voice& v : m_voices) {
        const std::vector<float>& s = v.clip->samples;
        const float g = v.volume * m_groupGain[static_cast<int>(v.group)];
        for (std::size_t f = 0; f < frames; ++f) {
            if (v.position >= s.size()) {
                // A loop wraps to its first sample, which exists because empty clips are refused
                // when a voice is started.
                if (!v.source) break;
                v.position = 0;
            }
            v.fade = std::clamp(v.fade + v.fadeStep, 0.0f, 1.0f);
            const float x = s[v.position++] * g * v.fade;
            out[2 * f] += x * v.gain.left;
            out[2 * f + 1] += x * v.gain.right;
        }
    }
    // Done: one-shots that reached their end, loops that faded out.
    m_voices.erase(std::remove_if(m_voices.begin(), m_voices.end(),
                                  [](const Voice& v) {
                                      // The check on the step keeps a new loop, which starts at
                                      // fade 0 but is rising.
                                      return v.source ? v.fade <= 0.0f && v.fadeStep < 0.0f : v.position >= v.clip->samples.size();
                                  }),
                   m_voices.end());
    m_limiter.Process(out, frames);
    m_clock += frames;
}

} // namespace render
