/*
 * Builds the small UI pieces the side features share, each a child of the given parent, and
 * returns them so the caller can add listeners, children or behaviours.
 */
#include "content/side/SideKit.h"

#include "content/SceneKit.h"
#include "content/menu/MenuParts.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/UIRect.h"

namespace content::side {

engine::Button* PlainButton(const std::string& name, engine::GameObject* parent, const std::string& caption,
                            glm::vec2 centre, glm::vec2 size, glm::vec4 colour) {
    engine::GameObject* object = Panel(name, parent);
    auto* button = object->AddComponent<engine::Button>();
    // An empty caption adds no "Text" child.
    if (!caption.empty()) Text("Text", object, caption);
    return menu::Styled(button, centre, size, colour);
}

engine::GameObject* Marker(const std::string& name, engine::GameObject* parent, glm::vec2 centre, glm::vec2 size,
                           glm::vec4 colour, bool shown) {
    engine::GameObject* marker = Panel(name, parent, shown);
    Place(marker, centre, size);
    // With zero alpha the marker is an unseen group: each settings choice hangs its bar and tick
    // under one, so they show and hide together.
    menu::Tint(marker, colour);
    return marker;
}

engine::GameObject* Holder(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* holder = engine::GameObject::Create(name, parent);
    // The hideable panel belongs beneath this object, not above it, because an inactive parent
    // would make the holder's behaviour inactive too.
    holder->AddComponent<engine::UIRect>();
    return holder;
}

} // namespace content::side
