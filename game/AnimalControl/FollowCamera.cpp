/*
 * Each frame places the camera at a fixed offset from the object tagged "Animal"; with none found,
 * it stays put.
 */
#include "game/AnimalControl/FollowCamera.h"

#include "engine/GameObject.h"
#include "engine/Registry.h"

void FollowCamera::Update() {
    const engine::GameObject* animal = engine::GameObject::FindWithTag("Animal");
    if (!animal) return;
    // Aims one unit above the animal's position, so the default Height puts the camera 17 units
    // up.
    const glm::vec3 target = animal->position() + glm::vec3(0.0f, 1.0f, 0.0f);
    gameObject()->SetPosition(target + glm::vec3(0.0f, Height, -Distance));
    gameObject()->LookAt(target);
}

void FollowCamera::Describe() {
    engine::Describe<FollowCamera>("FollowCamera")
        .Field("Height", &FollowCamera::Height)
        .Field("Distance", &FollowCamera::Distance);
}
