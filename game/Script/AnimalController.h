#pragma once
// Drives a creature from the two input axes and cross-fades its named clips
// (clip animation, not an animator): turns with "Horizontal", walks, runs or
// backs up with "Vertical".
#include <string>

#include "engine/Animation.h"
#include "engine/Behaviour.h"

class AnimalController : public engine::Behaviour {
    ENGINE_COMPONENT(AnimalController)
public:
    float WalkSpeed_Forward = 0.0f;  // units/s, times the vertical axis
    float WalkSpeed_Back = 0.0f;     // units/s, times the vertical axis
    float RunSpeed = 0.0f;           // units/s, times the vertical axis
    float RotateSpeed = 0.0f;        // degrees/s at full horizontal axis
    std::string Idle_Anim;
    std::string WalkFroward_Anim;
    std::string WalkBack_Anim;
    std::string Run_Anim;
    std::string Attack_Anim;
    engine::Handle<engine::Animation> anim;  // set at start: its own clip animation
    bool Attack = false;  // set by the scene: plays the attack clip and stands still

    void Start() override;
    void Update() override;

    static void Describe();

private:
    void Fade(const std::string& clip);
};
