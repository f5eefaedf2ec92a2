/*
 * Moves a prey between walking and fleeing, and handles the moment it is eaten. Update compares
 * its distance to the player animal each frame and sets the animation and the route speed to
 * match. The first touch by a "Player" collider stops the prey's own movement, adds its points,
 * lowers the counter of its kind in GameController, hangs it on the chosen animal and refills
 * energy. The prey is destroyed 3 seconds later, after Delay has hidden the counter effect.
 */
#include "game/Script/AnimalAttack.h"

#include "game/Script/FamilyFlags.h"
#include "game/Script/GameController.h"
#include "game/Script/WaypoinController.h"
#include "engine/CapsuleCollider.h"
#include "engine/Prefs.h"
#include "engine/Registry.h"
#include "engine/Rigidbody.h"

namespace {
constexpr float kFleeDistance = 20.0f;  // units
constexpr float kWalkSpeed = 1.0f;      // units/s
constexpr float kRunSpeed = 3.0f;       // units/s
} // namespace

void AnimalAttack::Start() {
    Instance = this;
    Currentscore = 0;
    audi = gameObject()->GetComponent<engine::AudioSource>();
    anim = gameObject()->GetComponent<engine::Animator>();
    waypc = gameObject()->GetComponent<WaypoinController>();
}

void AnimalAttack::Update() {
    // With no player animal in play there is nothing to run from; the prey
    // keeps its pace.
    const engine::GameObject* animal = engine::GameObject::FindWithTag("Animal");
    if (!animal) return;
    // Exactly 20 units still counts as near.
    const bool near = glm::distance(animal->position(), gameObject()->position()) <= kFleeDistance;
    if (anim) {
        anim->SetBool("walk", !near);
        anim->SetBool("run", near);
    }
    if (WaypoinController* follower = waypc.get()) follower->movementSpeed = near ? kRunSpeed : kWalkSpeed;
}

void AnimalAttack::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject() || !other.gameObject()->CompareTag("Player")) return;
    if (audi) audi->PlayOneShot(clip);
    // The route follower would otherwise keep moving the prey away from the carry point.
    if (waypc) waypc->SetEnabled(false);
    if (anim) anim->SetEnabled(false);
    Currentscore += Score;
    // The controller may be absent: the points and effects still happen, but no counter or energy
    // changes.
    GameController* controller = GameController::Instance.get();
    if (controller && controller->anim) controller->anim->SetTrigger("IsAttack");
    AnimalId_();
    engine::GameObject* particle = Particle.get();
    // Detached before the prey is moved and later destroyed, so the particles stay where it was
    // eaten.
    if (particle) particle->SetParent(nullptr);
    if (CounterEffect) CounterEffect->SetActive(true);
    if (particle) particle->SetActive(true);
    engine::GameObject* self = gameObject();
    // Keeps physics from pulling the prey off the carry point.
    if (auto* body = self->GetComponent<engine::Rigidbody>()) body->SetConstraints(engine::kFreezePosition);
    // Off, so that a second touch during the carry does not count it again.
    if (auto* capsule = self->GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(false);
    PickupObject_();
    if (controller) controller->RefillEnergy();
    StartSequence(Delay(), "Delay");
    // Longer than the 2 seconds in Delay, so the sequence can hide the counter effect before its
    // owner is gone.
    engine::GameObject::Destroy(self, 3.0f);
}

void AnimalAttack::AnimalId_() {
    GameController* controller = GameController::Instance.get();
    if (!controller) return;
    // Only prey kinds count here: a prop's number in `ID` counts nothing.
    const auto kind = game::ObjectiveKindOf(ID);
    if (!kind || !game::IsPrey(*kind)) return;
    // A reference to the controller's own counter, so the decrement lands there: 2 becomes 1, and
    // 0 stays 0 when more prey are eaten than the level asks for.
    int& counter = controller->Counter(*kind);
    if (counter > 0) --counter;
}

// Without a chosen family, a valid index or a carry point the prey stays where it is, and the rest
// of the eating goes on.
void AnimalAttack::PickupObject_() {
    const auto family = game::FirstChosenFamily();
    if (!family) return;
    // Indexed by the family's number, so the order has to follow the family enum; the assert below
    // checks only the count.
    const Objects* points[] = {&DinoPickupObj, &Dino2PickupObject, &Dino3PickupObject, &Dino4Pickupobject};
    static_assert(std::size(points) == game::kFamilyCount, "a carry point list for every family");
    const Objects& list = *points[static_cast<std::size_t>(*family)];
    const int index = engine::Prefs::GetInt(game::SaveKeys::Of(*family).selected);
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return;
    engine::GameObject* carry = list[static_cast<std::size_t>(index)].get();
    if (!carry) return;
    engine::GameObject* self = gameObject();
    // As a child of the carry point the prey follows the animal; position and rotation are then
    // matched to it once.
    self->SetParent(carry);
    self->SetPosition(carry->position());
    self->SetRotation(carry->rotation());
}

engine::Sequence AnimalAttack::Delay() {
    co_await engine::Wait(2.0f);
    // Looked up again after the wait, as the effect may have been destroyed in the meantime.
    if (CounterEffect) CounterEffect->SetActive(false);
}

void AnimalAttack::Describe() {
    engine::Describe<AnimalAttack>("AnimalAttack")
        .Published("Instance", &AnimalAttack::Instance)
        .Field("DinoPickupObj", &AnimalAttack::DinoPickupObj)
        .Field("Dino2PickupObject", &AnimalAttack::Dino2PickupObject)
        .Field("Dino3PickupObject", &AnimalAttack::Dino3PickupObject)
        .Field("Dino4Pickupobject", &AnimalAttack::Dino4Pickupobject)
        .Field("audi", &AnimalAttack::audi)
        .Field("clip", &AnimalAttack::clip)
        .Field("CounterEffect", &AnimalAttack::CounterEffect)
        .Field("Particle", &AnimalAttack::Particle)
        .Field("Score", &AnimalAttack::Score)
        .Field("ID", &AnimalAttack::ID)
        .Static("Currentscore", &AnimalAttack::Currentscore)
        .Field("anim", &AnimalAttack::anim)
        .Field("waypc", &AnimalAttack::waypc)
        .Operation("AnimalId_", &AnimalAttack::AnimalId_)
        .Operation("PickupObject_", &AnimalAttack::PickupObject_);
}
