/*
 * Flattens the object tree into a list of nodes with window rectangles and answers queries on it.
 * BuildUiFrame walks the roots depth first, handing each child its parent's rectangle, node index,
 * depth and backdrop. A node is appended before its children are visited, so list order is drawing
 * order and a parent's index is lower than its child's. HitTest relies on this by reading the list
 * backwards, and OwningButton climbs the parent indices until -1.
 */
#include "window/core/UiLayout.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/UIRect.h"

namespace render {

UiCanvas UiCanvas::ForWindow(int widthPx, int heightPx) {
    UiCanvas c;
    // Sizes of zero or less count as one pixel, which keeps the scale above zero.
    c.width = static_cast<float>(std::max(widthPx, 1));
    c.height = static_cast<float>(std::max(heightPx, 1));
    // A 1280x1080 window gives the smaller of 0.667 and 1, so offsets shrink to two thirds.
    c.scale = std::min(c.width / engine::UIRect::kReferenceWidth, c.height / engine::UIRect::kReferenceHeight);
    return c;
}

std::vector<engine::GameObject*> SceneRoots() {
    std::vector<engine::GameObject*> roots;
    engine::Engine* e = engine::Engine::TryCurrent();
    if (!e) return roots;
    for (engine::GameObject* o : e->AllObjects())
        if (!o->parent() && !o->destroyed()) roots.push_back(o);
    return roots;
}

namespace {

struct Builder {
    UiFrame& frame;

    // `parentRect` is in y-up canvas pixels (origin bottom-left), the space
    // the anchors are written in.
    void Visit(engine::GameObject* object, const Rect& parentRectUp, int parentNode, int depth, glm::vec4 backdrop) {
        // Returning here leaves out the whole subtree, not just this object.
        if (!object->activeSelf() || object->destroyed()) return;
        Rect rectUp = parentRectUp;
        int node = parentNode;
        // A disabled UIRect counts as a missing one: no node is made, but the children are still
        // visited.
        if (const auto* ui = object->GetComponent<engine::UIRect>(); ui && ui->enabled()) {
            const glm::vec2 size = parentRectUp.size();
            const float s = frame.canvas.scale;
            // Anchors are fractions of the parent, offsets are scaled pixels. In a parent 1920
            // wide at scale 1, both x anchors at 0.5 with offsets -100 and 100 give 860 to 1060.
            rectUp.min = parentRectUp.min + ui->anchorMin * size + ui->offsetMin * s;
            rectUp.max = parentRectUp.min + ui->anchorMax * size + ui->offsetMax * s;

            UiNode n;
            n.object = object;
            n.objectId = object->id();
            // y-up to y-down window pixels.
            n.rect.min = {rectUp.min.x, frame.canvas.height - rectUp.max.y};
            // The flip swaps the y edges: at height 1080, 100 to 300 upwards becomes 780 to 980
            // downwards.
            n.rect.max = {rectUp.max.x, frame.canvas.height - rectUp.min.y};
            n.parent = parentNode;
            n.depth = depth;
            auto* image = object->GetComponent<engine::Image>();
            if (image && image->enabled()) n.image = image;
            auto* label = object->GetComponent<engine::Label>();
            if (label && label->enabled()) n.label = label;
            auto* button = object->GetComponent<engine::Button>();
            if (button && button->enabled()) n.button = button;
            // A fainter image leaves the inherited colour in place. `backdrop` is passed by value,
            // so a change reaches this node and its descendants but not its siblings.
            if (n.image && n.image->color.a > 0.3f) backdrop = n.image->color;
            n.backdrop = backdrop;
            // Read before the push, so it is the index this node is about to get.
            node = static_cast<int>(frame.nodes.size());
            frame.nodes.push_back(n);
            ++depth;
        }
        for (engine::GameObject* child : object->children()) Visit(child, rectUp, node, depth, backdrop);
    }
};

} // namespace

UiFrame BuildUiFrame(const std::vector<engine::GameObject*>& roots, const UiCanvas& canvas) {
    UiFrame frame;
    frame.canvas = canvas;
    Builder b{frame};
    const Rect screen{{0.0f, 0.0f}, {canvas.width, canvas.height}};
    for (engine::GameObject* root : roots) b.Visit(root, screen, -1, 0, glm::vec4(0.0f));
    return frame;
}

int UiFrame::HitTest(glm::vec2 p) const {
    for (int k = static_cast<int>(nodes.size()) - 1; k >= 0; --k) {
        const UiNode& n = nodes[static_cast<std::size_t>(k)];
        if (!n.rect.Contains(p)) continue;
        // A button catches the pointer even with a faint image or none.
        if (n.button) return k;
        if (n.image && n.image->color.a >= kCatchAlpha) return k;
    }
    return -1;
}

int UiFrame::OwningButton(int index) const {
    for (int k = index; k >= 0; k = nodes[static_cast<std::size_t>(k)].parent)
        if (nodes[static_cast<std::size_t>(k)].button) return k;
    return -1;
}

std::vector<int> UiFrame::FocusableButtons() const {
    std::vector<int> out;
    const Rect screen{{0.0f, 0.0f}, {canvas.width, canvas.height}};
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        const UiNode& n = nodes[k];
        if (!n.button || !n.button->interactable || n.rect.Empty()) continue;
        // The centre stands for the whole button, so one that is partly covered still counts. An
        // icon inside the button may lie over it, as OwningButton leads back from the icon to the
        // button.
        const glm::vec2 c = n.rect.centre();
        if (!screen.Contains(c)) continue;
        // A button under an overlay cannot be reached by a tap, so not by the keyboard either.
        if (OwningButton(HitTest(c)) != static_cast<int>(k)) continue;
        out.push_back(static_cast<int>(k));
    }
    return out;
}

// UiFocus::Sync takes -1 for a panel's id to mean that the panel has closed.
int UiFrame::FindObject(std::uint64_t objectId) const {
    for (std::size_t k = 0; k < nodes.size(); ++k)
        if (nodes[k].objectId == objectId) return static_cast<int>(k);
    return -1;
}

} // namespace render
