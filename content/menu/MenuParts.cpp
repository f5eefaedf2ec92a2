#include "content/menu/MenuParts.h"

#include "content/SceneKit.h"
#include "engine/Image.h"

namespace content::menu {

void Tint(engine::GameObject* object, glm::vec4 colour) {
    if (auto* image = object ? object->GetComponent<engine::Image>() : nullptr) image->color = colour;
}

engine::Button* Styled(engine::Button* button, glm::vec2 centre, glm::vec2 size, glm::vec4 colour) {
    Place(button->gameObject(), centre, size);
    Tint(button->gameObject(), colour);
    return button;
}

engine::GameObject* ModalCard(engine::GameObject* panel, glm::vec2 centre, glm::vec2 size) {
    Tint(panel, kShadeColour);
    engine::GameObject* card = Panel("Card", panel);
    Place(card, centre, size);
    Tint(card, kCardColour);
    return card;
}

engine::Label* Caption(const std::string& name, engine::GameObject* parent, const std::string& text, glm::vec2 centre,
                       glm::vec2 size, float fontSize) {
    engine::Label* label = Text(name, parent, text);
    label->fontSize = fontSize;
    Place(label->gameObject(), centre, size);
    return label;
}

} // namespace content::menu
