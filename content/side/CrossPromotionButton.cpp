// The menu's cross-promotion button: a picture button on the main panel that
// carries the behaviour. Shown with the scene's picture until the list says
// otherwise; its press is registered by the behaviour itself.
#include "game/_CP/CrossPromotion.h"
#include "content/SceneKit.h"
#include "content/SideFeatures.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/UIRect.h"

namespace content {

void BuildCrossPromotion(engine::GameObject* /*canvas*/, engine::GameObject* mainPanel) {
    engine::GameObject* button = Panel("CrossPromotion", mainPanel);
    Place(button, {0.1f, 0.42f}, {240, 240});
    auto* image = button->GetComponent<engine::Image>();
    image->scenePicture = "CrossPromotionDefault";
    image->color = glm::vec4(1.0f);
    button->AddComponent<engine::Button>();
    // URL, store hosts and flags keep the class's settings; `--set` and
    // `--promo-url` change them for a run.
    button->AddComponent<CrossPromotion>();
    // A picture alone reads as a second Play button: say what it is. A child
    // of the tile, it goes when the tile goes.
    engine::Label* caption = Text("CrossPromotionCaption", button, "Our other game");
    caption->fontSize = 30.0f;
    auto* rect = caption->gameObject()->GetComponent<engine::UIRect>();
    rect->anchorMin = rect->anchorMax = glm::vec2(0.5f, 0.0f);
    rect->offsetMin = glm::vec2(-150.0f, -60.0f);
    rect->offsetMax = glm::vec2(150.0f, -8.0f);
}

} // namespace content
