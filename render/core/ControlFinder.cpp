/*
 * Picks the control that a shortcut should act on, from the operation names of button listeners
 * and the geometry of a UiFrame. The attack and back searches walk the focusable buttons and
 * return a node index, or -1 for none. AttackShortcut also remembers where the attack button last
 * was, so that a button which has taken its place is still found. The stick pad search starts from
 * a point and looks at shape, not names.
 */
#include "render/core/ControlFinder.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/Button.h"

namespace render {

namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    // Taking each character as unsigned char keeps bytes above 127 from reaching tolower as
    // negative values, which is undefined.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}
} // namespace

bool IsAttackOperation(std::string_view operation) { return Lower(operation).find("attack") != std::string::npos; }

int BackRank(std::string_view operation) {
    const std::string op = Lower(operation);
    auto has = [&](const char* word) { return op.find(word) != std::string::npos; };
    // Lower ranks win, and the order of the tests matters: "ExitNo" starts with "exit" but ends in
    // "no", so it gets 0 and not 2.
    if (has("close") || has("back") || has("resume") || has("cancel") || op.ends_with("no")) return 0;
    if (has("pause")) return 1;
    if (op.starts_with("exit")) return 2;
    return -1;
}

int FindAttackControl(const UiFrame& frame) {
    int found = -1;
    for (int k : frame.FocusableButtons()) {
        const auto& listeners = frame.nodes[static_cast<std::size_t>(k)].button->listeners;
        if (std::any_of(listeners.begin(), listeners.end(),
                        [](const engine::ButtonListener& l) { return IsAttackOperation(l.operation); }))
            found = k;  // the topmost
    }
    return found;
}

int FindBackControl(const UiFrame& frame) {
    int best = -1;
    // One past the worst rank, so the first ranked control is taken whatever its rank.
    int bestRank = 3;
    for (int k : frame.FocusableButtons()) {
        for (const auto& l : frame.nodes[static_cast<std::size_t>(k)].button->listeners) {
            const int rank = BackRank(l.operation);
            // Later nodes are drawn over earlier ones: on a tie the later wins.
            if (rank >= 0 && rank <= bestRank) {
                bestRank = rank;
                best = k;
            }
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
    const glm::vec2 size = frame.nodes[static_cast<std::size_t>(hit)].rect.size();
    const float aspect = size.x / std::max(size.y, 1.0f);
    // Roughly square: at a height of 100 the width may run from 85 to about 117.
    if (aspect < 0.85f || aspect > 1.0f / 0.85f || std::min(size.x, size.y) < minSide) return -1;
    return hit;
}

} // namespace render
