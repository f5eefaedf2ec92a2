#pragma once
// Short fades for what comes on screen: each panel or button (a UI node with
// an image) that was not shown last frame fades in over kSeconds, and what it
// holds fades with it. Drawing only: input and the game never wait for it.
// Keyed by object id; no GL, so it is tested alone.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "window/core/UiLayout.h"

namespace render {

class PanelFades {
public:
    static constexpr float kSeconds = 0.2f;

    // Reads this frame's UI at `now` (unscaled seconds, any origin, never going back).
    void Update(const UiFrame& frame, double now);
    // How opaque node `index` of the frame last read is drawn: 0 to 1, never
    // more than the node it stands on.
    float Alpha(std::size_t index) const { return index < m_alpha.size() ? m_alpha[index] : 1.0f; }

    // The fade's curve: t from 0 to 1 over kSeconds; eases out.
    static float Curve(float t);

private:
    std::unordered_map<std::uint64_t, double> m_shownSince;  // by object id
    std::vector<float> m_alpha;                              // by node of the last frame
};

} // namespace render
