/*
 * Turns one roster entry into a single mesh object under the given parent, scaled evenly and
 * turned about the vertical axis.
 */
#include "content/menu/AnimalModel.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Look.h"

namespace content::menu {

engine::GameObject* BuildAnimalModel(const AnimalLook& look, engine::GameObject* parent) {
    engine::GameObject* model = engine::GameObject::Create(look.name, parent);
    model->SetLocalScale(glm::vec3(look.size));
    // Three-quarter view, facing the player.
    model->SetLocalRotation(glm::quat(glm::radians(glm::vec3(0.0f, 200.0f, 0.0f))));
    auto* shown = model->AddComponent<engine::Look>();
    shown->shape = engine::Shape::Mesh;
    // The one string names both the object and its mesh, so renaming a roster entry changes both.
    shown->mesh = look.name;
    shown->color = glm::vec4(1.0f);  // the model's own colours
    return model;
}

} // namespace content::menu
