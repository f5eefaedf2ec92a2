#pragma once
// The level camera: stays behind and above the player animal with a fixed
// heading (looking towards +Z), so the stick's directions stay put on screen.
#include "engine/Behaviour.h"

class FollowCamera : public engine::Behaviour {
    ENGINE_COMPONENT(FollowCamera)
public:
    float Height = 16.0f;    // units above the animal
    float Distance = 14.0f;  // units behind it, towards -Z

    void Update() override;

    static void Describe();
};
