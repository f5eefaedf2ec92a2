/*
 * Passes a tap on to the PlayerAnimal of the object tagged "Animal", looked up afresh each time;
 * without either, nothing happens.
 */
#include "game/AnimalControl/AttackControl.h"

#include "game/AnimalControl/PlayerAnimal.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"

void AttackControl::Attack() {
    engine::GameObject* animal = engine::GameObject::FindWithTag("Animal");
    if (!animal) return;
    if (auto* player = animal->GetComponent<PlayerAnimal>()) player->Attack();
}

void AttackControl::Describe() { engine::Describe<AttackControl>("AttackControl").Operation("Attack", &AttackControl::Attack); }
