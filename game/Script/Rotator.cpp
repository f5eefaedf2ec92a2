/*
 * Turns its object on each Update, so an angle of 2 gives 120 degrees a second at 60 frames.
 */
#include "game/Script/Rotator.h"

#include "engine/GameObject.h"
#include "engine/Registry.h"

void Rotator::Update() { gameObject()->Rotate(glm::vec3(xRotation, yRotation, zRotation)); }

void Rotator::Describe() {
    engine::Describe<Rotator>("Rotator")
        .Field("xRotation", &Rotator::xRotation)
        .Field("yRotation", &Rotator::yRotation)
        .Field("zRotation", &Rotator::zRotation);
}
