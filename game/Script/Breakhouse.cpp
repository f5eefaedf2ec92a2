/*
 * Times how long an animal stays in contact and breaks the house once that passes the limit. The
 * collision callbacks set and clear delaytime, which gates the timer in Update, and Shake switches
 * the animation to match.
 */
#include "game/Script/Breakhouse.h"

#include "game/Script/GameController.h"
#include "engine/Collision.h"
#include "engine/Registry.h"
#include "engine/Time.h"

namespace {
bool IsAnimal(const engine::Collision& c) { return c.gameObject && c.gameObject->CompareTag("Animal"); }
} // namespace

void Breakhouse::Start() {
    anim = gameObject()->GetComponent<engine::Animator>();
    // Needs anim from the line above; without it Shake returns at once.
    Shake(false);
    rig = gameObject()->GetComponent<engine::Rigidbody>();
    audi = gameObject()->GetComponent<engine::AudioSource>();
}

void Breakhouse::OnCollisionEnter(const engine::Collision& collision) {
    if (!IsAnimal(collision)) return;
    GameController::PropsScore += 3;
    delaytime = true;
    Shake(true);
}

void Breakhouse::OnCollisionExit(const engine::Collision& collision) {
    if (!IsAnimal(collision)) return;
    delaytime = false;
    // Touches do not add up: two of 0.15 seconds each leave the house standing.
    time = 0.0f;
    Shake(false);
}

void Breakhouse::Update() {
    if (!delaytime) return;
    time += engine::Time::deltaTime();
    if (time <= 0.2f) return;
    // Repeats on every frame the touch lasts: the first destruction request
    // decides when the house goes.
    if (audi) audi->PlayOneShot(clip);
    if (engine::GameObject* effect = RewardParti.get()) {
        // Detached first, so that the effect is not destroyed along with the house.
        effect->SetParent(nullptr);
        effect->SetActive(true);
    }
    // A kinematic body ignores forces, so this must come before AddForce.
    if (rig) rig->SetKinematic(false);
    // Stops the animator from driving the house while physics throws it.
    if (anim) anim->SetEnabled(false);
    if (rig) rig->AddForce(glm::vec3(0.0f, 200.0f, 0.0f), engine::ForceMode::Impulse);
    engine::GameObject::Destroy(gameObject(), 2.0f);
}

void Breakhouse::Shake(bool shaking) {
    if (!anim) return;
    // The two flags are kept opposite, so exactly one state is requested at a time.
    anim->SetBool("vibrate", shaking);
    anim->SetBool("idle", !shaking);
}

void Breakhouse::Describe() {
    engine::Describe<Breakhouse>("Breakhouse")
        .Field("anim", &Breakhouse::anim)
        .Field("time", &Breakhouse::time)
        .Field("delaytime", &Breakhouse::delaytime)
        .Field("RewardParti", &Breakhouse::RewardParti)
        .Field("rig", &Breakhouse::rig)
        .Field("audi", &Breakhouse::audi)
        .Field("clip", &Breakhouse::clip);
}
