// Prey, props, routes and catchers: the things that level groups and worlds
// are made of.
#include <cmath>

#include "game/Script/AnimalAttack.h"
#include "game/Script/AnimalAttck_Main.h"
#include "game/Script/Breakhouse.h"
#include "game/Script/ObjectBreak.h"
#include "game/Script/ObjectBreak2.h"
#include "game/Script/Rotator.h"
#include "game/Script/WaypoinController.h"
#include "content/level/GamePlayParts.h"
#include "content/level/LevelKit.h"
#include "content/level/LevelLayers.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"

namespace content::level {

namespace {

using engine::Shape;
using Objects = std::vector<engine::Handle<engine::GameObject>>;

constexpr float kCatcherSpeed = 2.5f;  // units/s: slower than any animal, faster than a strolling prey
constexpr float kHouseMass = 20.0f;    // kg: the 200-unit throw lifts it about 5 units

struct PreyKind {
    const char* name;
    int score;
    const char* clip;
    float radius;   // capsule, units
    float height;   // capsule, end to end, units
    engine::Axis axis;
};

const PreyKind& KindOf(game::ObjectiveKind kind) {
    static const PreyKind human{"Human", 10, "human_scream", 0.45f, 1.9f, engine::Axis::Y};
    static const PreyKind cow{"Cow", 15, "cow_moo", 0.6f, 2.4f, engine::Axis::Z};
    static const PreyKind sheep{"Sheep", 10, "sheep_baa", 0.6f, 1.5f, engine::Axis::Y};
    static const PreyKind rabbit{"Rabbit", 5, "rabbit_squeak", 0.35f, 0.7f, engine::Axis::Y};
    switch (kind) {
    case game::ObjectiveKind::Cow: return cow;
    case game::ObjectiveKind::Sheep: return sheep;
    case game::ObjectiveKind::Rabbit: return rabbit;
    default: return human;
    }
}

void PreyLooks(engine::GameObject* prey, game::ObjectiveKind kind, int variety) {
    static const unsigned shirts[] = {0x2e86de, 0xe74c3c, 0x27ae60, 0xf39c12, 0x8e44ad};
    switch (kind) {
    case game::ObjectiveKind::Cow:
        Part("Body", prey, Shape::Cube, {0, 1.0f, 0}, {1.1f, 1.0f, 2.0f}, 0xf5f5f0);
        Part("Patch", prey, Shape::Cube, {0.3f, 1.3f, -0.2f}, {0.6f, 0.5f, 0.8f}, 0x222222);
        Part("Head", prey, Shape::Cube, {0, 1.3f, 1.2f}, {0.6f, 0.6f, 0.7f}, 0xe8d8c8);
        break;
    case game::ObjectiveKind::Sheep:
        Part("Fleece", prey, Shape::Sphere, {0, 0.8f, 0}, {1.2f, 1.0f, 1.5f}, 0xf4efe1);
        Part("Head", prey, Shape::Sphere, {0, 1.0f, 0.85f}, {0.5f, 0.5f, 0.55f}, 0x3b3b3b);
        break;
    case game::ObjectiveKind::Rabbit:
        Part("Body", prey, Shape::Sphere, {0, 0.35f, 0}, {0.6f, 0.5f, 0.8f}, 0x9c8060);
        Part("Head", prey, Shape::Sphere, {0, 0.6f, 0.35f}, {0.35f, 0.35f, 0.35f}, 0xa88a68);
        Part("Ears", prey, Shape::Cube, {0, 0.9f, 0.3f}, {0.25f, 0.4f, 0.08f}, 0xa88a68);
        break;
    default:
        Part("Body", prey, Shape::Capsule, {0, 0.9f, 0}, {0.8f, 1.2f, 0.8f}, shirts[variety % 5]);
        Part("Head", prey, Shape::Sphere, {0, 1.75f, 0}, {0.5f, 0.5f, 0.5f}, 0xf1c27d);
        break;
    }
}

engine::Animator* Gaits(engine::GameObject* o, const std::vector<const char*>& states) {
    auto* animator = o->AddComponent<engine::Animator>();
    for (const char* state : states) {
        animator->AddParameter(state, engine::Animator::ParamType::Bool);
        animator->AddState(state, 1.0f);
    }
    for (const char* state : states) animator->AddTransition("", state, state, true);
    return animator;
}

engine::Rigidbody* KinematicBody(engine::GameObject* o) {
    engine::RigidbodyDef def = engine::DefaultRigidbodyDef();
    def.isKinematic = true;
    def.useGravity = false;
    return o->AddComponent<engine::Rigidbody>(def);
}

engine::BoxCollider* PropCollider(engine::GameObject* o, glm::vec3 size) {
    engine::ColliderDef def = engine::DefaultColliderDef();
    def.size = size;
    def.center = glm::vec3(0.0f, size.y * 0.5f, 0.0f);
    def.layer = LevelLayers::Prop;
    return o->AddComponent<engine::BoxCollider>(def);
}

void Smashable(engine::GameObject* o, const SceneParts& parts, int kind, const char* clip) {
    auto* b = o->AddComponent<ObjectBreak>();
    b->myID = kind;
    b->Clip = engine::AudioClip::Get(clip);
    b->rewardparticle = parts.smashReward;
}

// A sparkle that spins where something broke.
engine::GameObject* Sparkle(engine::GameObject* parent, glm::vec3 at, unsigned color) {
    engine::GameObject* o = Part("RewardParti", parent, Shape::Sphere, at, {0.8f, 0.8f, 0.8f}, color);
    auto* spin = o->AddComponent<Rotator>();
    spin->yRotation = 6.0f;
    o->SetActive(false);
    return o;
}

} // namespace

void StartOnRoute(const std::vector<glm::vec2>& route, const LevelPlan::Start& start, glm::vec2& at, float& yaw,
                  int& firstTarget) {
    const std::size_t n = route.size();
    const std::size_t leg = static_cast<std::size_t>(start.leg) % n;
    const glm::vec2 a = route[leg];
    const glm::vec2 b = route[(leg + 1) % n];
    at = a + (b - a) * start.along;
    const glm::vec2 d = b - a;
    yaw = glm::degrees(std::atan2(d.x, d.y));
    firstTarget = static_cast<int>((leg + 1) % n);
}

Objects MakeRoute(engine::GameObject* parent, const std::vector<glm::vec2>& points, const std::string& name) {
    // Straight under the group: physics reads every trigger's pose each step,
    // and each level of parents costs it a matrix.
    Objects out;
    for (std::size_t k = 0; k < points.size(); ++k) out.emplace_back(Waypoint(name + "Waypoint" + std::to_string(k), parent, points[k]));
    return out;
}

engine::GameObject* MakePrey(engine::GameObject* parent, const SceneParts& parts, game::ObjectiveKind kind, glm::vec2 at, float yaw,
                             const Objects* route, int firstTarget) {
    const PreyKind& k = KindOf(kind);
    engine::GameObject* prey = Empty(k.name, parent, at, yaw);
    prey->SetTag("Prey");

    // The prey first, the follower after it: each frame it picks its pace
    // before the follower moves it.
    auto* attack = prey->AddComponent<AnimalAttack>();
    attack->ID = static_cast<int>(kind);
    attack->Score = k.score;
    attack->clip = engine::AudioClip::Get(k.clip);
    attack->DinoPickupObj = parts.carryPoints[0];
    attack->Dino2PickupObject = parts.carryPoints[1];
    attack->Dino3PickupObject = parts.carryPoints[2];
    attack->Dino4Pickupobject = parts.carryPoints[3];
    if (route && !route->empty()) {
        auto* follower = prey->AddComponent<WaypoinController>();
        follower->waypoints = *route;
        follower->CurrentIndex = firstTarget;
    }
    auto* animator = Gaits(prey, {"walk", "run"});
    animator->SetBool("walk", true);
    prey->AddComponent<engine::AudioSource>();
    KinematicBody(prey);
    engine::ColliderDef def = engine::DefaultColliderDef();
    def.radius = k.radius;
    def.height = k.height;
    def.direction = k.axis;
    def.center = glm::vec3(0.0f, k.axis == engine::Axis::Y ? k.height * 0.5f : 1.0f, 0.0f);
    def.layer = LevelLayers::Prey;
    prey->AddComponent<engine::CapsuleCollider>(def);

    PreyLooks(prey, kind, static_cast<int>(std::abs(at.x * 7.0f + at.y * 13.0f)));
    engine::GameObject* counter = Part("CounterEffect", prey, Shape::Sphere, {0, 3.0f, 0}, {0.6f, 0.6f, 0.6f}, 0xffd700);
    counter->SetActive(false);
    engine::GameObject* splat = Part("Particle", prey, Shape::Cylinder, {0, 0.02f, 0}, {1.6f, 0.04f, 1.6f}, 0x8b0000);
    splat->SetActive(false);
    attack->CounterEffect = counter;
    attack->Particle = splat;
    return prey;
}

engine::GameObject* MakeProp(engine::GameObject* parent, const SceneParts& parts, LevelPlan::PropKind kind, glm::vec2 at,
                             float yaw) {
    using K = LevelPlan::PropKind;
    engine::GameObject* o = nullptr;
    switch (kind) {
    case K::Bus:
        o = Empty("Bus", parent, at, yaw);
        Smashable(o, parts, 6, "bus_crash");
        PropCollider(o, {2.5f, 3.0f, 7.0f});
        Part("Body", o, Shape::Cube, {0, 1.6f, 0}, {2.5f, 2.6f, 7.0f}, 0xf1c40f);
        Part("Windows", o, Shape::Cube, {0, 2.2f, 0}, {2.55f, 0.8f, 6.2f}, 0x34495e);
        for (float z : {-2.4f, 2.4f})
            for (float x : {-1.1f, 1.1f}) Part("Wheel", o, Shape::Cylinder, {x, 0.45f, z}, {0.9f, 0.3f, 0.9f}, 0x1b1b1b);
        break;
    case K::Building:
        o = Empty("Shop", parent, at, yaw);
        Smashable(o, parts, 7, "building_crash");
        PropCollider(o, {5.0f, 6.0f, 5.0f});
        Part("Walls", o, Shape::Cube, {0, 3.0f, 0}, {5.0f, 6.0f, 5.0f}, 0xd35400);
        Part("Sign", o, Shape::Cube, {0, 4.6f, 2.55f}, {3.6f, 0.8f, 0.1f}, 0xecf0f1);
        Part("Roof", o, Shape::Cube, {0, 6.15f, 0}, {5.3f, 0.3f, 5.3f}, 0x7f8c8d);
        break;
    case K::Kiosk:
        o = Empty("Kiosk", parent, at, yaw);
        Smashable(o, parts, 0, "kiosk_crash");
        PropCollider(o, {2.0f, 2.5f, 2.0f});
        Part("Booth", o, Shape::Cube, {0, 1.25f, 0}, {2.0f, 2.5f, 2.0f}, 0x16a085);
        break;
    case K::Barn:
        o = Empty("Barn", parent, at, yaw);
        Smashable(o, parts, 0, "barn_crash");
        PropCollider(o, {6.0f, 5.0f, 8.0f});
        Part("Walls", o, Shape::Cube, {0, 2.5f, 0}, {6.0f, 5.0f, 8.0f}, 0xa93226);
        Part("Roof", o, Shape::Cube, {0, 5.4f, 0}, {6.4f, 0.8f, 8.4f}, 0x5d4037);
        break;
    case K::House: {
        o = Empty("House", parent, at, yaw);
        auto* house = o->AddComponent<Breakhouse>();
        house->clip = engine::AudioClip::Get("house_collapse");
        auto* animator = Gaits(o, {"idle", "vibrate"});
        animator->SetBool("idle", true);
        o->AddComponent<engine::AudioSource>();
        engine::RigidbodyDef def = engine::DefaultRigidbodyDef();
        def.isKinematic = true;
        def.mass = kHouseMass;
        o->AddComponent<engine::Rigidbody>(def);
        PropCollider(o, {4.0f, 4.0f, 4.0f});
        MakeSolid(o, {2.0f, 2.0f});
        Part("Walls", o, Shape::Cube, {0, 2.0f, 0}, {4.0f, 4.0f, 4.0f}, 0xf5deb3);
        Part("Roof", o, Shape::Cone, {0, 5.0f, 0}, {5.0f, 2.0f, 5.0f}, 0xb03a2e);
        Part("Door", o, Shape::Cube, {0, 1.0f, 2.02f}, {1.0f, 2.0f, 0.05f}, 0x6e2c00);
        house->RewardParti = Sparkle(o, {0, 6.5f, 0}, 0xffd700);
        break;
    }
    case K::Bale:
        o = Empty("HayBale", parent, at, yaw);
        o->AddComponent<ObjectBreak2>()->Clip = engine::AudioClip::Get("hay_smash");
        PropCollider(o, {1.6f, 1.2f, 1.6f});
        Part("Hay", o, Shape::Cylinder, {0, 0.6f, 0}, {1.6f, 1.2f, 1.6f}, 0xe1c16e);
        break;
    }
    o->SetTag("Prop");
    return o;
}

engine::GameObject* MakeCatcher(engine::GameObject* parent, const Objects& route, glm::vec2 at, float yaw,
                                int firstTarget, bool farmer) {
    engine::GameObject* catcher = Empty(farmer ? "Farmer" : "Catcher", parent, at, yaw);
    catcher->SetTag("Catcher");
    auto* main = catcher->AddComponent<AnimalAttck_Main>();
    auto* follower = catcher->AddComponent<WaypoinController>();
    follower->waypoints = route;
    follower->CurrentIndex = firstTarget;
    follower->movementSpeed = kCatcherSpeed;
    auto* animator = Gaits(catcher, {"idle", "walk"});
    animator->SetBool("walk", true);
    KinematicBody(catcher);
    // Its body meets the route's waypoints; its reach, a little ahead of it,
    // meets the player animal.
    engine::ColliderDef body = engine::DefaultColliderDef();
    body.radius = 0.5f;
    body.height = 2.0f;
    body.center = glm::vec3(0.0f, 1.0f, 0.0f);
    body.layer = LevelLayers::CatcherBody;
    catcher->AddComponent<engine::CapsuleCollider>(body);
    engine::ColliderDef reach = engine::DefaultColliderDef();
    reach.isTrigger = true;
    reach.radius = 1.6f;
    reach.center = glm::vec3(0.0f, 1.0f, 0.5f);
    reach.layer = LevelLayers::CatcherReach;
    catcher->AddComponent<engine::SphereCollider>(reach);

    Part("Body", catcher, Shape::Capsule, {0, 0.95f, 0}, {0.9f, 1.25f, 0.9f}, farmer ? 0x6d4c41 : 0x1f3a93);
    Part("Head", catcher, Shape::Sphere, {0, 1.85f, 0}, {0.5f, 0.5f, 0.5f}, 0xe0ac69);
    Part("Cap", catcher, Shape::Cylinder, {0, 2.15f, 0}, {0.55f, 0.15f, 0.55f}, farmer ? 0xc9a227 : 0x111111);
    Part("NetPole", catcher, Shape::Cylinder, {0.45f, 1.6f, 0.8f}, {0.08f, 1.0f, 0.08f}, 0x8d6e63);
    Part("Net", catcher, Shape::Sphere, {0.45f, 2.4f, 1.3f}, {0.9f, 0.9f, 0.9f}, 0xbdc3c7);
    engine::GameObject* hold = Empty("PickupObj", catcher, {0.0f, 1.6f});
    hold->SetLocalPosition({0.0f, 1.2f, 1.6f});
    main->PickupObj = hold;
    return catcher;
}

} // namespace content::level
