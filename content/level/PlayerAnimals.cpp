// The four families' player animals, three of each, laid out inactive; the
// level controller shows the one the player chose. Each carries the
// animal-controller component, an animator, a solid body that smashes props,
// an eating volume at its mouth and the carry point where eaten prey ride.
#include <array>

#include "game/AnimalControl/PlayerAnimal.h"
#include "game/Script/Rotator.h"
#include "content/level/GamePlayParts.h"
#include "content/menu/AnimalModel.h"
#include "content/level/LevelKit.h"
#include "content/level/LevelLayers.h"
#include "engine/Animator.h"
#include "engine/CapsuleCollider.h"
#include "engine/Rigidbody.h"

namespace content::level {

namespace {

// The animals the menu sells, in the same order, with how fast each runs.
struct Variant {
    const content::menu::AnimalLook& look;
    float runSpeed;  // units/s
};

constexpr auto kRunSpeeds = std::to_array<std::array<float, 3>>(
    {{12.0f, 13.0f, 12.0f}, {12.0f, 11.5f, 12.5f}, {12.0f, 11.5f, 12.5f}, {12.5f, 12.5f, 12.0f}});
static_assert(kRunSpeeds.size() == game::kFamilyCount, "run speeds for every family");

// Where each family eats, at the model's scale 1: a capsule from the chest to
// past the snout, so that what the jaws and the front of the body touch is
// eaten. A dino's head is high and forward over a belly a person walks under;
// a bear's and a tiger's run low and forward; a gorilla's is low and its arms
// reach out to the sides.
struct EatingVolume {
    glm::vec3 centre;
    float radius;
    float length;  // end to end, caps included
    engine::Axis axis;
};

constexpr auto kEatingVolumes = std::to_array<EatingVolume>({
    {{0.0f, 1.4f, 1.5f}, 1.4f, 4.2f, engine::Axis::Z},
    {{0.0f, 1.0f, 1.4f}, 1.25f, 3.8f, engine::Axis::Z},
    {{0.0f, 1.1f, 1.0f}, 1.3f, 4.4f, engine::Axis::X},
    {{0.0f, 0.9f, 1.5f}, 1.1f, 4.0f, engine::Axis::Z},
});
static_assert(kEatingVolumes.size() == game::kFamilyCount, "an eating volume for every family");

engine::GameObject* MakeAnimal(game::Family family, const Variant& v) {
    engine::GameObject* animal = engine::GameObject::Create(v.look.name);
    animal->SetTag("Animal");
    animal->SetActive(false);

    auto* mover = animal->AddComponent<PlayerAnimal>();
    mover->RunSpeed = v.runSpeed;
    auto* animator = animal->AddComponent<engine::Animator>();
    for (const char* gait : {"idle", "walk", "run"}) {
        animator->AddParameter(gait, engine::Animator::ParamType::Bool);
        animator->AddState(gait, 1.0f);
    }
    animator->AddParameter("IsAttack", engine::Animator::ParamType::Trigger);
    animator->AddState("attack", 0.4f);
    animator->AddTransition("", "attack", "IsAttack");
    for (const char* gait : {"idle", "walk", "run"}) animator->AddTransition("", gait, gait, true);
    animator->SetBool("idle", true);

    engine::RigidbodyDef kinematic = engine::DefaultRigidbodyDef();
    kinematic.isKinematic = true;
    kinematic.useGravity = false;
    animal->AddComponent<engine::Rigidbody>(kinematic);
    engine::ColliderDef body = engine::DefaultColliderDef();
    body.radius = 1.2f;
    body.height = 2.6f;
    body.center = glm::vec3(0.0f, 1.3f, 0.0f);
    body.layer = LevelLayers::PlayerBody;
    animal->AddComponent<engine::CapsuleCollider>(body);

    const EatingVolume& eats = kEatingVolumes[static_cast<std::size_t>(family)];
    engine::GameObject* mouth = engine::GameObject::Create("Mouth", animal);
    mouth->SetTag("Player");
    mouth->SetLocalPosition(eats.centre * v.look.size);
    engine::ColliderDef bite = engine::DefaultColliderDef();
    bite.isTrigger = true;
    bite.radius = eats.radius * v.look.size;
    bite.height = eats.length * v.look.size;
    bite.direction = eats.axis;
    bite.layer = LevelLayers::PlayerMouth;
    mouth->AddComponent<engine::CapsuleCollider>(bite);

    engine::GameObject* carry = engine::GameObject::Create("CarryPoint", animal);
    carry->SetLocalPosition(glm::vec3(0.0f, 1.8f, 2.0f) * v.look.size);

    // The menu's model, facing along the animal's own forward axis.
    engine::GameObject* model = content::menu::BuildAnimalModel(v.look, animal);
    model->SetName("Model");
    model->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return animal;
}

} // namespace

void BuildTemplates(GameController& draft, SceneParts& parts) {
    // Copies are put where something broke; their looks float above that spot.
    engine::GameObject* templates = engine::GameObject::Create("Templates");
    engine::GameObject* star = engine::GameObject::Create("RewardEffect", templates);
    Dressing("Star", star, "Star", {0, 3.0f, 0})->AddComponent<Rotator>()->yRotation = 6.0f;
    star->SetActive(false);
    engine::GameObject* coins = engine::GameObject::Create("SmashReward", templates);
    Dressing("Coin", coins, "Coin", {0, 3.0f, 0})->AddComponent<Rotator>()->yRotation = 8.0f;
    coins->SetActive(false);
    draft.rootobj = star;
    parts.smashReward = coins;
}

void BuildPlayerAnimals(GameController& draft, SceneParts& parts) {
    GameController::Objects* lists[] = {&draft.DinoPlayers, &draft.Dino2Players, &draft.Dino3Players, &draft.Dino4Players};
    for (std::size_t f = 0; f < content::menu::kRosters.size(); ++f)
        for (std::size_t k = 0; k < 3; ++k) {
            const Variant v{content::menu::kRosters[f].animals[k], kRunSpeeds[f][k]};
            engine::GameObject* animal = MakeAnimal(static_cast<game::Family>(f), v);
            lists[f]->emplace_back(animal);
            parts.carryPoints[f].emplace_back(animal->FindChild("CarryPoint"));
        }
}

} // namespace content::level
