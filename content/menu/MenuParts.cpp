/*
 * Finishes what SceneKit's Panel and Text make by setting place, colour and font size, and keeps
 * no state between calls. Screen parts take a centre as a fraction of their parent and a size in
 * pixels, while WorldModel sets a local 3D position, turn and scale instead. Styled and ModalCard
 * both colour through Tint.
 */
#include "content/menu/MenuParts.h"

#include <glm/gtc/quaternion.hpp>

#include "content/SceneKit.h"
#include "engine/Image.h"
#include "engine/Look.h"
#include "engine/UIRect.h"

namespace content::menu {

void Tint(engine::GameObject* object, glm::vec4 colour) {
    // A null object or one without an image is passed over silently.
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

// Centre and size must match those the button was placed with, as neither is read back from it.
engine::Label* Hint(engine::Button* button, glm::vec2 buttonCentre, glm::vec2 buttonSize, const std::string& text) {
    constexpr glm::vec2 kHintSize{260, 90};
    constexpr float kGap = 20.0f;
    // The hint is the button's sibling, so hiding the button alone leaves it showing.
    engine::GameObject* parent = button->gameObject()->parent();
    engine::Label* label = Text(button->gameObject()->name() + "Hint", parent, text);
    label->fontSize = 30.0f;
    auto* rect = label->gameObject()->GetComponent<engine::UIRect>();
    // Anchored where the button is, offset left by half of both and the gap.
    rect->anchorMin = rect->anchorMax = buttonCentre;
    // For a button 300 wide this is -(150 + 20 + 130) = -300: the hint spans -430 to -170, ending
    // 20 short of the button's left edge at -150.
    const float centreX = -(buttonSize.x * 0.5f + kGap + kHintSize.x * 0.5f);
    rect->offsetMin = glm::vec2(centreX, 0.0f) - kHintSize * 0.5f;
    rect->offsetMax = glm::vec2(centreX, 0.0f) + kHintSize * 0.5f;
    return label;
}

engine::Label* Caption(const std::string& name, engine::GameObject* parent, const std::string& text, glm::vec2 centre,
                       glm::vec2 size, float fontSize) {
    engine::Label* label = Text(name, parent, text);
    label->fontSize = fontSize;
    Place(label->gameObject(), centre, size);
    return label;
}

engine::GameObject* WorldModel(const std::string& name, const std::string& mesh, engine::GameObject* parent, glm::vec3 at,
                               float turn, float scale) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->SetLocalPosition(at);
    // Degrees become radians first, since glm builds the quaternion from Euler angles in radians.
    object->SetLocalRotation(glm::quat(glm::radians(glm::vec3(0.0f, turn, 0.0f))));
    object->SetLocalScale(glm::vec3(scale));
    auto* look = object->AddComponent<engine::Look>();
    look->shape = engine::Shape::Mesh;
    look->mesh = mesh;
    look->color = glm::vec4(1.0f);  // the model's own colours
    return object;
}

} // namespace content::menu
