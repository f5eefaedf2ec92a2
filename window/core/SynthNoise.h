#pragma once
// White noise for the synthesised clips, seeded from the clip's name so that
// the same name always gives the same samples.
#include <cstdint>
#include <string_view>

namespace render {

class SynthNoise {
public:
    explicit SynthNoise(std::string_view seed) {
        for (unsigned char c : seed) m_state = (m_state ^ c) * 16777619u;
        if (m_state == 0) m_state = 1;
    }
    // -1 to 1.
    float Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<float>(m_state) / 2147483648.0f - 1.0f;
    }
    // 0 to 1.
    float Unit() { return 0.5f * (Next() + 1.0f); }

private:
    std::uint32_t m_state = 2166136261u;
};

} // namespace render
