#include "window/core/MixLimiter.h"

#include <algorithm>
#include <cmath>

namespace render {

MixLimiter::MixLimiter(int sampleRate)
    : m_n(std::max<std::size_t>(2, static_cast<std::size_t>(kLookAhead * static_cast<float>(sampleRate)))),
      m_delay(m_n * 2, 0.0f),
      m_wanted(m_n, 1.0f),
      m_smooth(m_n, 1.0f),
      m_sum(static_cast<double>(m_n)),
      m_releaseStep(1.0f - std::exp(-1.0f / (kRelease * static_cast<float>(std::max(sampleRate, 1))))) {}

void MixLimiter::Process(float* stereo, std::size_t frames) {
    // Each frame asks for the gain that brings it to the ceiling. The lowest
    // ask of the window ahead, released slowly, averaged over the window:
    // the average covers a frame's own ask for its whole way through the
    // delay, so the frame leaves at or below the ceiling.
    for (std::size_t f = 0; f < frames; ++f) {
        float* x = stereo + 2 * f;
        const float level = std::max(std::abs(x[0]), std::abs(x[1]));
        m_wanted[m_at] = level > kCeiling ? kCeiling / level : 1.0f;
        const float lowest = *std::min_element(m_wanted.begin(), m_wanted.end());
        m_released = std::min(lowest, m_released + (1.0f - m_released) * m_releaseStep);
        m_sum += static_cast<double>(m_released) - static_cast<double>(m_smooth[m_at]);
        m_smooth[m_at] = m_released;
        m_gain = static_cast<float>(m_sum / static_cast<double>(m_n));

        const std::size_t oldest = (m_at + 1) % m_n;  // went in m_n - 1 frames ago
        m_delay[2 * m_at] = x[0];
        m_delay[2 * m_at + 1] = x[1];
        x[0] = std::clamp(m_delay[2 * oldest] * m_gain, -1.0f, 1.0f);
        x[1] = std::clamp(m_delay[2 * oldest + 1] * m_gain, -1.0f, 1.0f);
        m_at = oldest;
    }
}

} // namespace render
