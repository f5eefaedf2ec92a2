#include "game/AnimalControl/PlayerAnimal.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "game/AnimalControl/SolidObstacle.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Registry.h"
#include "engine/Time.h"

namespace {
constexpr float kDeadZone = 0.1f;
constexpr float kRunFrom = 0.9f;

float YawOf(const glm::vec3& forward) { return std::atan2(forward.x, forward.z); }

// The shortest signed turn from `from` to `to`, radians.
float TurnBetween(float from, float to) {
    float d = std::fmod(to - from, glm::two_pi<float>());
    if (d > glm::pi<float>()) d -= glm::two_pi<float>();
    if (d < -glm::pi<float>()) d += glm::two_pi<float>();
    return d;
}
} // namespace

void PlayerAnimal::Start() {
    anim = gameObject()->GetComponent<engine::Animator>();
    SetGait(false, false);
}

void PlayerAnimal::Update() {
    const float dt = engine::Time::deltaTime();
    engine::GameObject* self = gameObject();
    const glm::vec2 stick(engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Vertical"));
    const float push = std::min(glm::length(stick), 1.0f);

    const float startYaw = YawOf(self->forward());
    float yaw = startYaw;
    float speed = 0.0f;
    if (push > kDeadZone) {
        const float wanted = std::atan2(stick.x, stick.y);
        const float turn = TurnBetween(yaw, wanted);
        const float step = glm::radians(TurnSpeed) * dt;
        yaw += std::clamp(turn, -step, step);
        // Only the part of the push along the new heading moves it, so a
        // sharp turn happens nearly on the spot instead of in a wide arc.
        const float along = std::max(0.0f, std::cos(TurnBetween(yaw, wanted)));
        speed = (push > kRunFrom ? RunSpeed : WalkSpeed * push / kRunFrom) * along;
        SetGait(push <= kRunFrom, push > kRunFrom);
    } else {
        SetGait(false, false);
    }
    if (m_attackLeft > 0.0f) {
        speed += LungeSpeed;
        m_attackLeft -= dt;
    }

    // Upright, turned only about the vertical; left alone while it neither
    // turns nor tilts, so a standing animal keeps its exact pose.
    if (yaw != startYaw || self->up().y < 0.9999f) self->SetRotation(glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
    glm::vec3 p = self->position() + glm::vec3(std::sin(yaw), 0.0f, std::cos(yaw)) * (speed * dt);
    p.y = GroundHeight;
    // A few passes settle corners where two solids meet.
    for (int pass = 0; pass < 3; ++pass) {
        bool moved = false;
        for (const SolidObstacle* solid : SolidObstacle::All())
            if (solid->Blocks()) moved |= solid->PushOut(p, BodyRadius);
        if (!moved) break;
    }
    if (p != self->position()) self->SetPosition(p);
}

void PlayerAnimal::Attack() {
    if (!isActiveAndEnabled()) return;
    if (anim) anim->SetTrigger("IsAttack");
    m_attackLeft = AttackTime;
}

void PlayerAnimal::SetGait(bool walk, bool run) {
    if (!anim) return;
    anim->SetBool("idle", !walk && !run);
    anim->SetBool("walk", walk);
    anim->SetBool("run", run);
}

void PlayerAnimal::Describe() {
    engine::Describe<PlayerAnimal>("PlayerAnimal")
        .Field("WalkSpeed", &PlayerAnimal::WalkSpeed)
        .Field("RunSpeed", &PlayerAnimal::RunSpeed)
        .Field("TurnSpeed", &PlayerAnimal::TurnSpeed)
        .Field("LungeSpeed", &PlayerAnimal::LungeSpeed)
        .Field("AttackTime", &PlayerAnimal::AttackTime)
        .Field("GroundHeight", &PlayerAnimal::GroundHeight)
        .Field("BodyRadius", &PlayerAnimal::BodyRadius)
        .Field("anim", &PlayerAnimal::anim)
        .Operation("Attack", &PlayerAnimal::Attack);
}
