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
#include "engine/SphereCollider.h"

namespace content::level {

namespace {

using engine::Shape;

// The animals the menu sells, in the same order, with how fast each runs.
struct Variant {
    const content::menu::AnimalLook& look;
    float runSpeed;  // units/s
};

constexpr auto kRunSpeeds = std::to_array<std::array<float, 3>>(
    {{12.0f, 13.0f, 12.0f}, {12.0f, 11.5f, 12.5f}, {12.0f, 11.5f, 12.5f}, {12.5f, 12.5f, 12.0f}});
static_assert(kRunSpeeds.size() == game::kFamilyCount, "run speeds for every family");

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

    engine::GameObject* mouth = engine::GameObject::Create("Mouth", animal);
    mouth->SetTag("Player");
    mouth->SetLocalPosition({0.0f, 1.0f, 1.8f});
    engine::ColliderDef bite = engine::DefaultColliderDef();
    bite.isTrigger = true;
    bite.radius = 1.3f;
    bite.layer = LevelLayers::PlayerMouth;
    mouth->AddComponent<engine::SphereCollider>(bite);

    engine::GameObject* carry = engine::GameObject::Create("CarryPoint", animal);
    carry->SetLocalPosition(glm::vec3(0.0f, 1.8f, 2.0f) * v.look.size);

    // The menu's model, facing along the animal's own forward axis.
    content::menu::BuildAnimalModel(family, v.look, animal)->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return animal;
}

} // namespace

void BuildTemplates(GameController& draft, SceneParts& parts) {
    // Copies are put where something broke; their looks float above that spot.
    engine::GameObject* templates = engine::GameObject::Create("Templates");
    engine::GameObject* star = engine::GameObject::Create("RewardEffect", templates);
    Part("Star", star, Shape::Sphere, {0, 3.0f, 0}, {1.0f, 1.0f, 1.0f}, 0xffd54f)->AddComponent<Rotator>()->yRotation = 6.0f;
    star->SetActive(false);
    engine::GameObject* coins = engine::GameObject::Create("SmashReward", templates);
    Part("Coin", coins, Shape::Cylinder, {0, 3.0f, 0}, {1.2f, 0.15f, 1.2f}, 0xffc107)->AddComponent<Rotator>()->xRotation = 8.0f;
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
