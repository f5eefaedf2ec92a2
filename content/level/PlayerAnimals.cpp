// The four families' player animals, three of each, laid out inactive; the
// level controller shows the one the player chose. Each carries the
// animal-controller component, an animator, a solid body that smashes props,
// an eating volume at its mouth and the carry point where eaten prey ride.
#include <array>

#include "AnimalControl/PlayerAnimal.h"
#include "Script/Rotator.h"
#include "content/level/GamePlayParts.h"
#include "content/level/LevelKit.h"
#include "content/level/LevelLayers.h"
#include "engine/Animator.h"
#include "engine/CapsuleCollider.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"

namespace content::level {

namespace {

using engine::Shape;

struct Variant {
    const char* name;
    unsigned body;
    unsigned detail;
    float size;      // scale of its looks
    float runSpeed;  // units/s
};

constexpr std::array<std::array<Variant, 3>, 4> kVariants{{
    {{{"Raptor", 0x4caf50, 0x2e7d32, 0.9f, 13.0f}, {"TRex", 0x6d8b3a, 0x3e5a1e, 1.1f, 11.5f}, {"Spinosaurus", 0x26a69a, 0xe65100, 1.0f, 12.0f}}},
    {{{"BrownBear", 0x795548, 0x4e342e, 1.0f, 12.0f}, {"PolarBear", 0xf5f5f5, 0x9e9e9e, 1.1f, 11.5f}, {"Grizzly", 0x5d4037, 0x3e2723, 1.0f, 12.5f}}},
    {{{"Silverback", 0x212121, 0x9e9e9e, 1.0f, 12.0f}, {"MountainGorilla", 0x37474f, 0x263238, 1.1f, 11.5f}, {"GoldenGorilla", 0xc8a24a, 0x8d6e2f, 0.95f, 12.5f}}},
    {{{"BengalTiger", 0xff8f00, 0x212121, 1.0f, 12.5f}, {"WhiteTiger", 0xfafafa, 0x424242, 1.0f, 12.5f}, {"SabreTooth", 0xd7a86e, 0x8d6e63, 1.05f, 12.0f}}},
}};

void Looks(engine::GameObject* model, game::Family family, const Variant& v) {
    const float s = v.size;
    auto at = [s](float x, float y, float z) { return glm::vec3(x, y, z) * s; };
    switch (family) {
    case game::Family::Dino:
        Part("Body", model, Shape::Sphere, at(0, 1.6f, 0), at(1.8f, 1.6f, 2.8f), v.body);
        Part("Head", model, Shape::Cube, at(0, 2.7f, 1.7f), at(1.0f, 1.0f, 1.5f), v.body);
        Part("Jaw", model, Shape::Cube, at(0, 2.25f, 1.9f), at(0.8f, 0.3f, 1.2f), v.detail);
        Part("Tail", model, Shape::Cone, at(0, 1.6f, -2.2f), at(0.7f, 2.2f, 0.7f), v.body);
        Part("LegLeft", model, Shape::Cube, at(-0.6f, 0.5f, 0), at(0.5f, 1.0f, 0.6f), v.detail);
        Part("LegRight", model, Shape::Cube, at(0.6f, 0.5f, 0), at(0.5f, 1.0f, 0.6f), v.detail);
        break;
    case game::Family::Bear:
        Part("Body", model, Shape::Sphere, at(0, 1.4f, 0), at(2.0f, 1.8f, 2.6f), v.body);
        Part("Head", model, Shape::Sphere, at(0, 2.2f, 1.5f), at(1.1f, 1.1f, 1.1f), v.body);
        Part("Snout", model, Shape::Sphere, at(0, 2.05f, 2.05f), at(0.5f, 0.4f, 0.5f), v.detail);
        Part("EarLeft", model, Shape::Sphere, at(-0.4f, 2.75f, 1.4f), at(0.35f, 0.35f, 0.2f), v.detail);
        Part("EarRight", model, Shape::Sphere, at(0.4f, 2.75f, 1.4f), at(0.35f, 0.35f, 0.2f), v.detail);
        break;
    case game::Family::Gorilla:
        Part("Body", model, Shape::Sphere, at(0, 1.8f, 0), at(2.0f, 2.2f, 1.6f), v.body);
        Part("Head", model, Shape::Sphere, at(0, 3.1f, 0.4f), at(1.0f, 1.0f, 1.0f), v.body);
        Part("Face", model, Shape::Sphere, at(0, 3.0f, 0.85f), at(0.6f, 0.5f, 0.2f), v.detail);
        Part("ArmLeft", model, Shape::Capsule, at(-1.2f, 1.4f, 0.3f), at(0.5f, 1.3f, 0.5f), v.body);
        Part("ArmRight", model, Shape::Capsule, at(1.2f, 1.4f, 0.3f), at(0.5f, 1.3f, 0.5f), v.body);
        break;
    case game::Family::Tiger:
        Part("Body", model, Shape::Capsule, at(0, 1.2f, 0), at(1.4f, 1.2f, 2.8f), v.body);
        Part("Head", model, Shape::Sphere, at(0, 1.8f, 1.7f), at(1.0f, 1.0f, 1.0f), v.body);
        for (float z : {-0.8f, 0.0f, 0.8f}) Part("Stripe", model, Shape::Cube, at(0, 1.85f, z), at(1.45f, 0.12f, 0.2f), v.detail);
        Part("Tail", model, Shape::Cylinder, at(0, 1.4f, -1.9f), at(0.2f, 0.2f, 1.2f), v.body);
        break;
    }
}

engine::GameObject* MakeAnimal(game::Family family, const Variant& v) {
    engine::GameObject* animal = engine::GameObject::Create(v.name);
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
    carry->SetLocalPosition(glm::vec3(0.0f, 1.8f, 2.0f) * v.size);

    engine::GameObject* model = engine::GameObject::Create("Model", animal);
    Looks(model, family, v);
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
    for (std::size_t f = 0; f < kVariants.size(); ++f)
        for (const Variant& v : kVariants[f]) {
            engine::GameObject* animal = MakeAnimal(static_cast<game::Family>(f), v);
            lists[f]->emplace_back(animal);
            parts.carryPoints[f].emplace_back(animal->FindChild("CarryPoint"));
        }
}

} // namespace content::level
