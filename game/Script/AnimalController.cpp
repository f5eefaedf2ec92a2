/*
 * Maps the two axes to one turn, one clip and at most one move per frame. Update turns first, then
 * a single if-chain picks both the clip and the signed forward speed, so the earliest matching
 * branch wins. Fade passes the clip on to the animation that Start looked up.
 */
#include "game/Script/AnimalController.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Registry.h"
#include "engine/Time.h"

void AnimalController::Start() { anim = gameObject()->GetComponent<engine::Animation>(); }

void AnimalController::Update() {
    const float h = engine::Input::GetAxis("Horizontal");
    const float v = engine::Input::GetAxis("Vertical");
    const float dt = engine::Time::deltaTime();
    engine::GameObject* self = gameObject();
    // Applied before the attack test, so the creature can still turn while attacking.
    self->Rotate(glm::vec3(0.0f, h * RotateSpeed * dt, 0.0f));

    float forward = 0.0f;
    if (Attack) {
        Fade(Attack_Anim);
    } else if (v > 0.1f && v < 0.9f) {
        // With v at 0.5 and a walk speed of 2 this is 1 unit/s, or 0.02 units in a 0.02 s frame.
        forward = v * WalkSpeed_Forward;
        Fade(WalkFroward_Anim);
    } else if (v > 0.9f) {
        forward = v * RunSpeed;
        Fade(Run_Anim);
    } else if (h < 0.0f || (h > 0.1f && h < 0.9f)) {
        // During a left turn with v at 0 this is 0, so the walk clip plays on the spot.
        forward = v * WalkSpeed_Forward;
        Fade(WalkFroward_Anim);
    } else if (v < 0.0f) {
        // v is negative here, so a positive WalkSpeed_Back gives a backward move.
        forward = v * WalkSpeed_Back;
        Fade(WalkBack_Anim);
    } else {
        Fade(Idle_Anim);
    }
    if (forward != 0.0f) self->Translate(glm::vec3(0.0f, 0.0f, forward * dt));
}

void AnimalController::Fade(const std::string& clip) {
    if (anim) anim->CrossFade(clip);
}

void AnimalController::Describe() {
    engine::Describe<AnimalController>("AnimalController")
        .Field("WalkSpeed_Forward", &AnimalController::WalkSpeed_Forward)
        .Field("WalkSpeed_Back", &AnimalController::WalkSpeed_Back)
        .Field("RunSpeed", &AnimalController::RunSpeed)
        .Field("RotateSpeed", &AnimalController::RotateSpeed)
        .Field("Idle_Anim", &AnimalController::Idle_Anim)
        .Field("WalkFroward_Anim", &AnimalController::WalkFroward_Anim)
        .Field("WalkBack_Anim", &AnimalController::WalkBack_Anim)
        .Field("Run_Anim", &AnimalController::Run_Anim)
        .Field("Attack_Anim", &AnimalController::Attack_Anim)
        .Field("anim", &AnimalController::anim)
        .Field("Attack", &AnimalController::Attack);
}
