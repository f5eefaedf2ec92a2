#pragma once
// The player animal's own component: turns and moves it from the on-screen
// stick ("Horizontal" and "Vertical"), drives its animator ("idle", "walk",
// "run" and the trigger "IsAttack"), lunges on the attack control, and keeps
// it on the ground and out of solid buildings. The level switches it off when
// a catcher seizes the animal.
//
// The stick is read in the camera's ground frame: the follow camera keeps a
// fixed heading, so pushing up heads for +Z and right for +X.
#include "engine/Animator.h"
#include "engine/Behaviour.h"

class PlayerAnimal : public engine::Behaviour {
    ENGINE_COMPONENT(PlayerAnimal)
public:
    float WalkSpeed = 5.0f;      // units/s with the stick pushed all the way to walking
    float RunSpeed = 12.0f;      // units/s with the stick pushed past 0.9
    float TurnSpeed = 540.0f;    // degrees/s
    float LungeSpeed = 8.0f;     // units/s added while an attack lasts
    float AttackTime = 0.4f;     // seconds, scaled
    float GroundHeight = 0.0f;   // units: the feet stay at this height
    float BodyRadius = 1.0f;     // units: how near it comes to a solid
    engine::Handle<engine::Animator> anim;  // set at start: its own animator

    void Start() override;
    void Update() override;

    // Bound to the attack control: fires "IsAttack" and lunges forward.
    void Attack();
    bool attacking() const { return m_attackLeft > 0.0f; }

    static void Describe();

private:
    void SetGait(bool walk, bool run);
    float m_attackLeft = 0.0f;  // seconds of the running attack
};
