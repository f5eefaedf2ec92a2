#pragma once
// The UI as the player sees it this frame: every active UI object's rectangle
// in window pixels (origin top-left, y down), in drawing order, from the
// engine's UIRect anchors and offsets. Also answers what a pointer touches.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
} // namespace engine

namespace render {

struct Rect {
    glm::vec2 min{0.0f};  // top-left, pixels
    glm::vec2 max{0.0f};  // bottom-right, pixels

    glm::vec2 size() const { return max - min; }
    glm::vec2 centre() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    bool Empty() const { return max.x <= min.x || max.y <= min.y; }
};

// How reference pixels (1920x1080) map to the window: anchors stretch to the
// whole window, offsets and font sizes scale by `scale`, the smaller of the
// two axis ratios, so a 16:9 layout keeps its shape and a wider or taller
// window only gains room at the anchors.
struct UiCanvas {
    float width = 1920.0f;   // window pixels
    float height = 1080.0f;
    float scale = 1.0f;      // window pixels per reference pixel

    static UiCanvas ForWindow(int widthPx, int heightPx);
};

struct UiNode {
    engine::GameObject* object = nullptr;
    std::uint64_t objectId = 0;
    Rect rect;
    int parent = -1;  // nearest UI ancestor in the frame, or -1
    int depth = 0;    // UI ancestors above it
    const engine::Image* image = nullptr;
    const engine::Label* label = nullptr;
    engine::Button* button = nullptr;
    // The colour drawn under this node by itself or its UI ancestors, for
    // choosing a readable text colour; alpha 0 when only the 3D world is under it.
    glm::vec4 backdrop{0.0f};
};

class UiFrame {
public:
    // Images fainter than this let pointers through (containers and fades).
    static constexpr float kCatchAlpha = 0.02f;

    std::vector<UiNode> nodes;  // drawing order: parents before children, earlier siblings first
    UiCanvas canvas;

    // The topmost node under `p` that catches pointers (a button, or an image
    // that is not see-through), or -1. Labels never catch: a caption belongs
    // to the button or panel under it.
    int HitTest(glm::vec2 p) const;
    // The node of the button that owns node `index` (itself or the nearest
    // UI ancestor with a Button), or -1.
    int OwningButton(int index) const;
    // Nodes of buttons that are interactable, on screen and not covered at
    // their centre, in drawing order.
    std::vector<int> FocusableButtons() const;
    int FindObject(std::uint64_t objectId) const;
};

// The roots of the hierarchy (objects without a parent), in creation order.
std::vector<engine::GameObject*> SceneRoots();

// Lays out every active object with a UIRect under `roots`. An object
// without a UIRect passes its parent's rectangle (the window at the top) on
// to its children, as a canvas does.
UiFrame BuildUiFrame(const std::vector<engine::GameObject*>& roots, const UiCanvas& canvas);

} // namespace render
