#pragma once
// A state-variable filter (trapezoidal, so it stays stable while its cut-off
// sweeps every sample): low-pass, band-pass and high-pass from one state.
#include <algorithm>
#include <cmath>

namespace render {

class SynthFilter {
public:
    enum class Mode { Low, Band, High };

    SynthFilter(Mode mode, float cutoff, float q, int rate) : m_mode(mode), m_rate(static_cast<float>(rate)) { Tune(cutoff, q); }

    // cutoff in hertz; q 0.5 (gentle) to 20 (ringing).
    void Tune(float cutoff, float q) {
        const float f = std::clamp(cutoff, 10.0f, 0.45f * m_rate);
        m_g = std::tan(3.14159265f * f / m_rate);
        m_k = 1.0f / std::max(q, 0.1f);
        m_a1 = 1.0f / (1.0f + m_g * (m_g + m_k));
    }

    float operator()(float x) {
        const float v3 = x - m_s2;
        const float v1 = m_a1 * m_s1 + m_g * m_a1 * v3;
        const float v2 = m_s2 + m_g * v1;
        m_s1 = 2.0f * v1 - m_s1;
        m_s2 = 2.0f * v2 - m_s2;
        switch (m_mode) {
        case Mode::Low: return v2;
        case Mode::Band: return v1;
        case Mode::High: return x - m_k * v1 - v2;
        }
        return v2;
    }

private:
    Mode m_mode;
    float m_rate;
    float m_g = 0.0f, m_k = 1.0f, m_a1 = 1.0f;
    float m_s1 = 0.0f, m_s2 = 0.0f;
};

} // namespace render
