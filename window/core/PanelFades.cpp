#include "window/core/PanelFades.h"

#include <algorithm>

namespace render {

float PanelFades::Curve(float t) {
    const float x = std::clamp(t, 0.0f, 1.0f);
    return 1.0f - (1.0f - x) * (1.0f - x);
}

void PanelFades::Update(const UiFrame& frame, double now) {
    std::unordered_map<std::uint64_t, double> shown;
    m_alpha.assign(frame.nodes.size(), 1.0f);
    for (std::size_t i = 0; i < frame.nodes.size(); ++i) {
        const UiNode& n = frame.nodes[i];
        float alpha = 1.0f;
        if (n.image) {
            const auto was = m_shownSince.find(n.objectId);
            const double since = was == m_shownSince.end() ? now : was->second;
            shown.emplace(n.objectId, since);
            alpha = Curve(static_cast<float>((now - since) / kSeconds));
        }
        // Parents come before their children in the frame.
        if (n.parent >= 0 && static_cast<std::size_t>(n.parent) < i)
            alpha = std::min(alpha, m_alpha[static_cast<std::size_t>(n.parent)]);
        m_alpha[i] = alpha;
    }
    // What is not shown now starts its fade again when it comes back.
    m_shownSince = std::move(shown);
}

} // namespace render
