/*
 * Handles a prop's break in a single collision: score, effect, sound, objective count, then
 * removal. The score is static and is paid even with no level controller, while sound and counting
 * need one.
 */
#include "game/Script/ObjectBreak.h"

#include "game/Script/GameController.h"
#include "engine/Collision.h"
#include "engine/Registry.h"

void ObjectBreak::Start() { Instance = this; }

void ObjectBreak::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Animal")) return;
    GameController::PropsScore += 1;
    engine::GameObject* self = gameObject();
    // The template itself is never shown or moved; only its copy is placed and activated.
    if (const engine::GameObject* effect = rewardparticle.get()) {
        engine::GameObject* copy = engine::GameObject::Instantiate(*effect);
        copy->SetPosition(self->position());
        copy->SetActive(true);
        duplicate = copy;
    }
    if (GameController* controller = GameController::Instance.get()) {
        if (controller->audi) controller->audi->PlayOneShot(Clip);
        // Only prop kinds count here: a prey's number in `myID` counts nothing.
        const auto kind = game::ObjectiveKindOf(myID);
        if (kind && !game::IsPrey(*kind)) {
            int& counter = controller->Counter(*kind);
            // Stops at zero: a counter of 1 drops to 0, and further breaks leave it there.
            if (counter > 0) --counter;
        }
    }
    // Comes last because the steps above still use this object's position and fields.
    engine::GameObject::Destroy(self);
}

void ObjectBreak::Describe() {
    engine::Describe<ObjectBreak>("ObjectBreak")
        .Published("Instance", &ObjectBreak::Instance)
        .Field("rewardparticle", &ObjectBreak::rewardparticle)
        .Field("duplicate", &ObjectBreak::duplicate)
        .Field("Clip", &ObjectBreak::Clip)
        .Field("myID", &ObjectBreak::myID);
}
