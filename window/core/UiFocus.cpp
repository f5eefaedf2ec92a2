/*
 * Holds the focus and the pointer presses as object ids, with 0 for none, and looks them up again
 * in whichever frame is passed in, because node indices can change between frames. Sync reconciles
 * the focus with the buttons that can be reached now, while Step and Move shift it on key or pad
 * input. UiPointers pairs Down with Up, so a click needs both to land on the same button.
 */
#include "window/core/UiFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Button.h"

namespace render {

namespace {
// Gives a position in `list`, not a node index; `list[k]` is the node.
int IndexIn(const std::vector<int>& list, const UiFrame& frame, std::uint64_t id) {
    for (std::size_t k = 0; k < list.size(); ++k)
        if (frame.nodes[static_cast<std::size_t>(list[k])].objectId == id) return static_cast<int>(k);
    return -1;
}
// The panel a button sits on: its nearest UI ancestor that shows an image
// and is not itself a button, or -1 for a button on no panel.
int PanelOf(const UiFrame& frame, int node) {
    // The walk starts at the parent, so the button's own image is not considered.
    for (int k = frame.nodes[static_cast<std::size_t>(node)].parent; k >= 0; k = frame.nodes[static_cast<std::size_t>(k)].parent) {
        const UiNode& n = frame.nodes[static_cast<std::size_t>(k)];
        if (n.image && !n.button) return k;
    }
    return -1;
}
} // namespace

void UiFocus::Sync(const UiFrame& frame) {
    const std::vector<int> list = frame.FocusableButtons();
    if (m_focused != 0 && IndexIn(list, frame, m_focused) < 0) m_focused = 0;
    // m_panel keeps its value here, so the next comparison is still with the last panel recorded.
    if (list.empty()) return;
    // The list is in drawing order, so its last button is the one drawn on top.
    const int top = PanelOf(frame, list.back());
    const std::uint64_t topId = top < 0 ? 0 : frame.nodes[static_cast<std::size_t>(top)].objectId;
    // While the same panel stays on top, the focus is left where the player moved it.
    if (topId == m_panel) return;
    // A panel that closed hands nothing on: the one under it was there all along.
    const bool opened = m_panel == 0 || frame.FindObject(m_panel) >= 0;
    // Recorded even when a panel closed, so that the next Sync compares with the panel now on top.
    m_panel = topId;
    if (!opened) return;
    for (int k : list)
        if (PanelOf(frame, k) == top) {
            m_focused = frame.nodes[static_cast<std::size_t>(k)].objectId;
            return;
        }
}

void UiFocus::Step(const UiFrame& frame, bool backwards) {
    const std::vector<int> list = frame.FocusableButtons();
    const bool wasVisible = m_visible;
    m_visible = true;
    if (list.empty()) {
        m_focused = 0;
        return;
    }
    const int n = static_cast<int>(list.size());
    int at = IndexIn(list, frame, m_focused);
    if (at >= 0 && !wasVisible) return;  // the first press only shows the focus
    // Without a focus, start at the end that suits the direction. Going back adds n - 1 so the
    // remainder never sees a negative: with 4 buttons, 0 becomes 3.
    if (at < 0)
        at = backwards ? n - 1 : 0;
    else
        at = (at + (backwards ? n - 1 : 1)) % n;
    m_focused = frame.nodes[static_cast<std::size_t>(list[static_cast<std::size_t>(at)])].objectId;
}

void UiFocus::Move(const UiFrame& frame, glm::vec2 dir) {
    const std::vector<int> list = frame.FocusableButtons();
    const bool wasVisible = m_visible;
    m_visible = true;
    const int at = IndexIn(list, frame, m_focused);
    if (at >= 0 && !wasVisible) return;  // the first arrow only shows the focus
    if (at < 0) {
        m_focused = list.empty() ? 0 : frame.nodes[static_cast<std::size_t>(list.front())].objectId;
        return;
    }
    // A zero direction cannot be normalised; the focus is shown but stays put.
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    const glm::vec2 from = frame.nodes[static_cast<std::size_t>(list[static_cast<std::size_t>(at)])].rect.centre();
    float best = std::numeric_limits<float>::max();
    std::uint64_t bestId = 0;
    for (int k : list) {
        const UiNode& n = frame.nodes[static_cast<std::size_t>(k)];
        if (n.objectId == m_focused) continue;
        const glm::vec2 d = n.rect.centre() - from;
        const float along = glm::dot(d, dir);
        if (along <= 1.0f) continue;  // not in that direction
        // The 2D cross product with a unit `dir` is the distance off its line. A button 100 ahead
        // and 0 aside costs 100; one 60 ahead and 40 aside costs 140 and loses.
        const float across = std::abs(d.x * dir.y - d.y * dir.x);
        // Straight ahead wins over nearer buttons far off to the side.
        const float cost = along + 2.0f * across;
        if (cost < best) {
            best = cost;
            bestId = n.objectId;
        }
    }
    // With nothing in that direction the focus stays; it does not wrap round as Step does.
    if (bestId) m_focused = bestId;
}

UiPointers::Press UiPointers::Down(int pointer, glm::vec2 p, const UiFrame& frame) {
    // Forget an earlier press of this pointer, so that a Blocked or Free result leaves Up nothing
    // to click.
    m_down.erase(pointer);
    const int hit = frame.HitTest(p);
    if (hit < 0) return Press::Free;
    const int owner = frame.OwningButton(hit);
    if (owner < 0) return Press::Blocked;
    const UiNode& n = frame.nodes[static_cast<std::size_t>(owner)];
    if (!n.button->interactable) return Press::Blocked;
    m_down[pointer] = n.objectId;
    return Press::Button;
}

std::uint64_t UiPointers::Up(int pointer, glm::vec2 p, const UiFrame& frame) {
    auto it = m_down.find(pointer);
    if (it == m_down.end()) return 0;
    const std::uint64_t id = it->second;
    // Erased before the release is tested, so one Down gives at most one click, wherever the
    // pointer comes up.
    m_down.erase(it);
    const int hit = frame.HitTest(p);
    const int owner = hit < 0 ? -1 : frame.OwningButton(hit);
    if (owner < 0 || frame.nodes[static_cast<std::size_t>(owner)].objectId != id) return 0;
    return id;
}

std::uint64_t UiPointers::Held(int pointer) const {
    auto it = m_down.find(pointer);
    return it == m_down.end() ? 0 : it->second;
}

} // namespace render
