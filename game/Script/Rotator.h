#pragma once
// Spins its object by a fixed amount every frame (not per second, so it
// keeps turning while the level is paused).
#include "engine/Behaviour.h"

class Rotator : public engine::Behaviour {
    ENGINE_COMPONENT(Rotator)
public:
    float xRotation = 0.0f;  // degrees per frame about the object's own x axis
    float yRotation = 0.0f;  // degrees per frame about its own y axis
    float zRotation = 0.0f;  // degrees per frame about its own z axis

    void Update() override;

    static void Describe();
};
