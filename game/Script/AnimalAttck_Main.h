#pragma once
// A catcher: walks its route and, when the player animal enters its trigger
// volume, seizes it (the animal stops moving and animating and is held at the
// catcher's hold point) and fails the level.
#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

class AnimalAttck_Main : public engine::Behaviour {
    ENGINE_COMPONENT(AnimalAttck_Main)
public:
    engine::Handle<engine::GameObject> PickupObj;  // where a caught animal is held
    engine::Handle<engine::Animator> anim;         // set at start: its own animator ("idle")

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe();

private:
    engine::Sequence delay();
};
