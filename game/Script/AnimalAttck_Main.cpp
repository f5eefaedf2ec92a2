/*
 * Turns one trigger contact into a lost level. OnTriggerEnter stops both sides, pins the animal to
 * the hold point and records the loss in state shared through GameController. It then starts the
 * delay sequence, which brings up the loading object after 3 seconds and loads the "GameOver"
 * scene after 6.
 */
#include "game/Script/AnimalAttck_Main.h"

#include "game/AnimalControl/PlayerAnimal.h"
#include "game/Script/GameController.h"
#include "game/Script/WaypoinController.h"
#include "engine/Collider.h"
#include "engine/Registry.h"
#include "engine/Scenes.h"

namespace {
// The component of type T on `object` or its nearest ancestor that has one.
template <class T>
T* OnSelfOrAncestor(engine::GameObject* object) {
    // The search starts at the object itself, so its own component wins over a parent's; a null
    // object gives null.
    for (engine::GameObject* o = object; o; o = o->parent())
        if (T* found = o->GetComponent<T>()) return found;
    return nullptr;
}
} // namespace

void AnimalAttck_Main::Start() { anim = gameObject()->GetComponent<engine::Animator>(); }

void AnimalAttck_Main::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* caught = other.gameObject();
    if (!caught || !caught->CompareTag("Animal")) return;
    GameController* controller = GameController::Instance.get();
    if (controller && controller->joystick) controller->joystick->SetActive(false);
    // The collider may sit on a child of the animal, hence the upward search for its animator and
    // movement script.
    if (auto* animator = OnSelfOrAncestor<engine::Animator>(caught)) animator->SetEnabled(false);
    if (auto* animal = OnSelfOrAncestor<PlayerAnimal>(caught)) animal->SetEnabled(false);
    if (anim) anim->SetBool("idle", true);
    if (auto* follower = gameObject()->GetComponent<WaypoinController>()) follower->SetEnabled(false);
    if (engine::GameObject* hold = PickupObj.get()) {
        caught->SetParent(hold);
        caught->SetPosition(hold->position());
        caught->SetRotation(hold->rotation());
    }
    // Static, so the loss is recorded even when no controller instance exists.
    GameController::GameOver = 2;
    if (controller && controller->LevelFailed) controller->LevelFailed->gameObject()->SetActive(true);
    StartSequence(delay(), "delay");
}

engine::Sequence AnimalAttck_Main::delay() {
    co_await engine::Wait(3.0f);
    // Looked up afresh, since a pointer taken before the wait could be stale by now.
    if (GameController* controller = GameController::Instance.get())
        if (controller->Loading) controller->Loading->SetActive(true);
    co_await engine::Wait(3.0f);
    engine::Scenes::Load("GameOver");
}

void AnimalAttck_Main::Describe() {
    engine::Describe<AnimalAttck_Main>("AnimalAttck_Main")
        .Field("PickupObj", &AnimalAttck_Main::PickupObj)
        .Field("anim", &AnimalAttck_Main::anim);
}
