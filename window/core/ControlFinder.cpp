#include "window/core/ControlFinder.h"

#include <algorithm>
#include <vector>

#include "engine/Button.h"
#include "engine/Image.h"

namespace render {

int BackRank(engine::ButtonRole role) {
    switch (role) {
    case engine::ButtonRole::Back: return 0;
    case engine::ButtonRole::Pause: return 1;
    case engine::ButtonRole::Exit: return 2;
    default: return -1;
    }
}

int FindAttackControl(const UiFrame& frame) {
    int found = -1;
    for (int k : frame.FocusableButtons())
        if (frame.nodes[static_cast<std::size_t>(k)].button->role == engine::ButtonRole::Attack) found = k;  // the topmost
    return found;
}

int FindBackControl(const UiFrame& frame) {
    int best = -1;
    int bestRank = 3;
    for (int k : frame.FocusableButtons()) {
        const int rank = BackRank(frame.nodes[static_cast<std::size_t>(k)].button->role);
        // Later nodes are drawn over earlier ones: on a tie the later wins.
        if (rank >= 0 && rank <= bestRank) {
            bestRank = rank;
            best = k;
        }
    }
    return best;
}

int AttackShortcut::Find(const UiFrame& frame) {
    const int k = FindAttackControl(frame);
    if (k >= 0) {
        m_spot = frame.nodes[static_cast<std::size_t>(k)].rect.centre();
        return k;
    }
    if (!m_spot) return -1;
    const int hit = frame.HitTest(*m_spot);
    const int owner = hit < 0 ? -1 : frame.OwningButton(hit);
    if (owner < 0 || !frame.nodes[static_cast<std::size_t>(owner)].button->interactable) return -1;
    return owner;
}

int FindStickPad(const UiFrame& frame, glm::vec2 p, float minSide) {
    const int hit = frame.HitTest(p);
    if (hit < 0 || frame.OwningButton(hit) >= 0) return -1;
    // A touch on the pad's knob is a touch on the pad: the pad is the panel
    // hit or the one holding it, up to the first see-through container.
    for (int k = hit; k >= 0; k = frame.nodes[static_cast<std::size_t>(k)].parent) {
        const UiNode& n = frame.nodes[static_cast<std::size_t>(k)];
        if (!n.image || n.image->color.a < UiFrame::kCatchAlpha) break;
        const glm::vec2 size = n.rect.size();
        const float aspect = size.x / std::max(size.y, 1.0f);
        if (aspect >= 0.85f && aspect <= 1.0f / 0.85f && std::min(size.x, size.y) >= minSide) return k;
    }
    return -1;
}

bool MoveKnobOnPad(UiFrame& frame, std::uint64_t padObject, glm::vec2 offset) {
    const int pad = frame.FindObject(padObject);
    if (pad < 0) return false;
    // Parents come before their children: one pass finds all the pad holds.
    std::vector<bool> held(frame.nodes.size(), false);
    for (std::size_t k = static_cast<std::size_t>(pad) + 1; k < frame.nodes.size(); ++k) {
        const int parent = frame.nodes[k].parent;
        if (parent < 0 || (parent != pad && !held[static_cast<std::size_t>(parent)])) continue;
        held[k] = true;
        frame.nodes[k].rect.min += offset;
        frame.nodes[k].rect.max += offset;
    }
    return true;
}

} // namespace render
