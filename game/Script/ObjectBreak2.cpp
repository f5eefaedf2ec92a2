/*
 * Breaks a prop on contact with the animal, adding to the same static score as ObjectBreak but
 * touching no objective counter. Effect and sound both come through the level controller, so
 * without one the prop just scores and disappears.
 */
#include "game/Script/ObjectBreak2.h"

#include "game/Script/GameController.h"
#include "engine/Collision.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"

void ObjectBreak2::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Animal")) return;
    GameController::PropsScore += 2;
    engine::GameObject* self = gameObject();
    if (GameController* controller = GameController::Instance.get()) {
        if (const engine::GameObject* effect = controller->rootobj.get()) {
            engine::GameObject* copy = engine::GameObject::Instantiate(*effect);
            copy->SetActive(true);
            copy->SetPosition(self->position());
            // Each break overwrites this handle, so it refers to the latest copy only.
            controller->duplicate = copy;
        }
        if (controller->audi) controller->audi->PlayOneShot(Clip);
    }
    engine::GameObject::Destroy(self);
}

void ObjectBreak2::Describe() { engine::Describe<ObjectBreak2>("ObjectBreak2").Field("Clip", &ObjectBreak2::Clip); }
