#pragma once
// The master limiter on the final stereo mix: it looks a few milliseconds
// ahead, so the gain is already down when a peak arrives and nothing ever
// passes the ceiling, and lets go slowly after, so loud moments do not pump.
#include <cstddef>
#include <vector>

namespace render {

class MixLimiter {
public:
    static constexpr float kCeiling = 0.89f;      // about -1 dBFS
    static constexpr float kLookAhead = 0.003f;   // seconds (the mix is this much late)
    static constexpr float kRelease = 0.15f;      // seconds, time constant

    explicit MixLimiter(int sampleRate);

    // Limits `frames` interleaved stereo frames in place.
    void Process(float* stereo, std::size_t frames);
    // The gain applied to the last frame: 1 when nothing was loud.
    float gain() const { return m_gain; }

private:
    std::size_t m_n;                  // look-ahead in frames
    std::vector<float> m_delay;       // m_n stereo frames
    std::vector<float> m_wanted;      // the gain each of the last m_n frames asked for
    std::vector<float> m_smooth;      // the released gain of the last m_n frames
    double m_sum = 0.0;               // of m_smooth
    std::size_t m_at = 0;
    float m_released = 1.0f;
    float m_releaseStep;
    float m_gain = 1.0f;
};

} // namespace render
