#pragma once
// A mono buffer that clips are written into: voices are added at a start time
// for a length, as functions of the seconds since they began, and each ends
// on silence so nothing clicks when it stops.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace render {

class SynthTrack {
public:
    SynthTrack(int rate, float seconds)
        : m_rate(rate), m_samples(static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(rate)), 0.0f) {}

    int rate() const { return m_rate; }
    float dt() const { return 1.0f / static_cast<float>(m_rate); }
    std::size_t size() const { return m_samples.size(); }

    // voice(u, dt) for u from 0 to `length` seconds, from `start`; the last
    // `fade` seconds fall to silence. Past the track's end it is cut (and faded).
    template <class Voice>
    void Add(float start, float length, Voice&& voice, float fade = 0.01f) {
        const auto n = static_cast<long>(m_samples.size());
        const long from = std::max(0L, static_cast<long>(start * static_cast<float>(m_rate)));
        const long to = std::min(n, static_cast<long>((start + length) * static_cast<float>(m_rate)));
        const float end = static_cast<float>(to - from) / static_cast<float>(m_rate);
        for (long i = from; i < to; ++i) {
            const float u = static_cast<float>(i - from) / static_cast<float>(m_rate);
            const float tail = std::min(1.0f, (end - u) / fade);
            m_samples[static_cast<std::size_t>(i)] += voice(u) * tail;
        }
    }

    std::vector<float> Take() { return std::move(m_samples); }

private:
    int m_rate;
    std::vector<float> m_samples;
};

} // namespace render
