#pragma once
// Where a UI object sits inside its parent's rectangle: anchors as fractions
// of the parent (0,0 bottom-left to 1,1 top-right) plus offsets in reference
// pixels of a 1920x1080 screen. Children draw over their parent, later
// siblings over earlier ones.
#include <glm/glm.hpp>

#include "engine/Component.h"

namespace engine {

class UIRect final : public Component {
    ENGINE_COMPONENT(UIRect)
public:
    static constexpr float kReferenceWidth = 1920.0f;
    static constexpr float kReferenceHeight = 1080.0f;

    glm::vec2 anchorMin{0.0f};  // fraction of the parent
    glm::vec2 anchorMax{1.0f};
    glm::vec2 offsetMin{0.0f};  // reference pixels from anchorMin
    glm::vec2 offsetMax{0.0f};  // reference pixels from anchorMax

    // A rectangle of `size` reference pixels centred at `centre` (fractions of the parent).
    void Place(glm::vec2 centre, glm::vec2 size) {
        anchorMin = anchorMax = centre;
        offsetMin = -size * 0.5f;
        offsetMax = size * 0.5f;
    }
    // Fills the parent, less `margin` reference pixels on every side.
    void Fill(float margin = 0.0f) {
        anchorMin = glm::vec2(0.0f);
        anchorMax = glm::vec2(1.0f);
        offsetMin = glm::vec2(margin);
        offsetMax = glm::vec2(-margin);
    }
};

} // namespace engine
