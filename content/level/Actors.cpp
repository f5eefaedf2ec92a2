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
#include "content/level/CountedModel.h"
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

// The constants that tell one kind of prey from another; MakePrey copies them into the components
// it adds.
struct PreyKind {
    const char* name;
    int score;
    const char* clip;
    float radius;   // capsule, units
    float height;   // capsule, end to end, units
    engine::Axis axis;
};

// Kinds without a case of their own get the human entry. The entries are function statics, so the
// returned reference stays valid after the call.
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

// Body and shirt cycle separately, by 4 and by 5, so 20 varieties pass before a pairing repeats:
// variety 7 gives PersonD in 0x27ae60. The variety must not be negative, or the remainder would
// index before the arrays.
void PreyLooks(engine::GameObject* prey, game::ObjectiveKind kind, int variety) {
    // People vary in build and clothes, and their shirts in colour.
    static const char* const people[] = {"PersonA", "PersonB", "PersonC", "PersonD"};
    static const unsigned shirts[] = {0x2e86de, 0xe74c3c, 0x27ae60, 0xf39c12, 0x8e44ad};
    if (kind == game::ObjectiveKind::Human)
        Model(prey, people[variety % 4], shirts[variety % 5]);
    else
        Model(prey, std::string(ModelOfKind(kind)));
}

// Each name is both a Bool parameter and a state, so callers pick a gait with SetBool on that same
// name. No gait is switched on here; the caller sets the starting one. The second loop waits until
// the states are all declared.
engine::Animator* Gaits(engine::GameObject* o, const std::vector<const char*>& states) {
    auto* animator = o->AddComponent<engine::Animator>();
    for (const char* state : states) {
        animator->AddParameter(state, engine::Animator::ParamType::Bool);
        animator->AddState(state, 1.0f);
    }
    for (const char* state : states) animator->AddTransition("", state, state, true);
    return animator;
}

// For walkers that scripts move: forces and gravity don't act on the body. The house sets up its
// own, because it needs a mass.
engine::Rigidbody* KinematicBody(engine::GameObject* o) {
    engine::RigidbodyDef def = engine::DefaultRigidbodyDef();
    def.isKinematic = true;
    def.useGravity = false;
    return o->AddComponent<engine::Rigidbody>(def);
}

// Raises the box by half its height so that it stands on the object's origin: a bus 3 units high
// gets its centre at 1.5 and spans 0 to 3.
engine::BoxCollider* PropCollider(engine::GameObject* o, glm::vec3 size) {
    engine::ColliderDef def = engine::DefaultColliderDef();
    def.size = size;
    def.center = glm::vec3(0.0f, size.y * 0.5f, 0.0f);
    def.layer = LevelLayers::Prop;
    return o->AddComponent<engine::BoxCollider>(def);
}

// The kind ends up in myID: MakeProp passes 6 for buses, 7 for shops and 0 for kiosks and barns.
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
    // Starts hidden; MakeProp hands it to the house's Breakhouse as RewardParti.
    o->SetActive(false);
    return o;
}

} // namespace

// Finds the spot, heading and next waypoint for a walker that starts part of the way along a leg.
// On the square (0,0), (10,0), (10,10), (0,10), leg 1 with along 0.5 gives the spot (10,5), yaw 0
// and target 2. The route needs at least one point, since the leg is taken modulo its size.
void StartOnRoute(const std::vector<glm::vec2>& route, const LevelPlan::Start& start, glm::vec2& at, float& yaw,
                  int& firstTarget) {
    const std::size_t n = route.size();
    const std::size_t leg = static_cast<std::size_t>(start.leg) % n;
    const glm::vec2 a = route[leg];
    const glm::vec2 b = route[(leg + 1) % n];
    at = a + (b - a) * start.along;
    const glm::vec2 d = b - a;
    // With x as the first argument the angle runs from the plan's y axis towards x: a leg along +y
    // gives 0 degrees, one along +x gives 90.
    yaw = glm::degrees(std::atan2(d.x, d.y));
    // The target is the far end of the leg, so the walker goes on the way it faces; on the last
    // leg it wraps to point 0.
    firstTarget = static_cast<int>((leg + 1) % n);
}

// Waypoints keep the order of the points, so a firstTarget from StartOnRoute for the same points
// is a valid index into the result.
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
    // The enum's numeric value becomes the ID, so reordering the enum would change the ID that
    // AnimalAttack gets.
    attack->ID = static_cast<int>(kind);
    attack->Score = k.score;
    attack->clip = engine::AudioClip::Get(k.clip);
    attack->DinoPickupObj = parts.carryPoints[0];
    attack->Dino2PickupObject = parts.carryPoints[1];
    attack->Dino3PickupObject = parts.carryPoints[2];
    attack->Dino4Pickupobject = parts.carryPoints[3];
    // A null or empty route is allowed and leaves the prey without a follower.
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
    // An upright capsule is lifted by half its height to rest on the ground: 0.95 for a human. The
    // cow's capsule lies along Z, where height is its length, so its centre is fixed at 1.0; with
    // radius 0.6 it spans 0.4 to 1.6 above the ground.
    def.center = glm::vec3(0.0f, k.axis == engine::Axis::Y ? k.height * 0.5f : 1.0f, 0.0f);
    def.layer = LevelLayers::Prey;
    prey->AddComponent<engine::CapsuleCollider>(def);

    // The look comes from the position rather than a random number, so the same spot gives the
    // same person on every build. At (3, 4) the sum is 21 + 52 = 73, which picks PersonB and shirt
    // 0xf39c12. The absolute value keeps the variety from going negative.
    PreyLooks(prey, kind, static_cast<int>(std::abs(at.x * 7.0f + at.y * 13.0f)));
    // This and the splat below are children of the prey, so they move with it; both start hidden
    // and are handed to AnimalAttack.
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
    // Every kind needs a case that sets this, because the tag after the switch is put on it
    // without a check.
    engine::GameObject* o = nullptr;
    switch (kind) {
    case K::Bus:
        o = Empty("Bus", parent, at, yaw);
        Smashable(o, parts, 6, "bus_crash");
        PropCollider(o, {2.5f, 3.0f, 7.0f});
        Model(o, "Bus");
        break;
    case K::Building:
        o = Empty("Shop", parent, at, yaw);
        Smashable(o, parts, 7, "building_crash");
        PropCollider(o, {5.0f, 6.0f, 5.0f});
        Model(o, "Shop");
        break;
    case K::Kiosk:
        o = Empty("Kiosk", parent, at, yaw);
        Smashable(o, parts, 0, "kiosk_crash");
        PropCollider(o, {2.0f, 2.5f, 2.0f});
        Model(o, "Kiosk");
        break;
    case K::Barn:
        o = Empty("Barn", parent, at, yaw);
        Smashable(o, parts, 0, "barn_crash");
        PropCollider(o, {6.0f, 5.0f, 8.0f});
        Model(o, "Barn");
        break;
    // Unlike the other props, the house carries Breakhouse, an animator and a rigidbody of its
    // own.
    case K::House: {
        o = Empty("House", parent, at, yaw);
        auto* house = o->AddComponent<Breakhouse>();
        house->clip = engine::AudioClip::Get("house_collapse");
        auto* animator = Gaits(o, {"idle", "vibrate"});
        animator->SetBool("idle", true);
        o->AddComponent<engine::AudioSource>();
        engine::RigidbodyDef def = engine::DefaultRigidbodyDef();
        // While this flag is set the house stays put whatever forces act on it, so the mass below
        // counts only once the flag is cleared.
        def.isKinematic = true;
        def.mass = kHouseMass;
        o->AddComponent<engine::Rigidbody>(def);
        PropCollider(o, {4.0f, 4.0f, 4.0f});
        // Half of the 4 by 4 base given to the collider above; a change to the house's size has to
        // touch both.
        MakeSolid(o, {2.0f, 2.0f});
        Model(o, "House");
        house->RewardParti = Sparkle(o, {0, 6.5f, 0}, 0xffd700);
        break;
    }
    // Bales take ObjectBreak2 with just a clip: no kind number and no reward particle.
    case K::Bale:
        o = Empty("HayBale", parent, at, yaw);
        o->AddComponent<ObjectBreak2>()->Clip = engine::AudioClip::Get("hay_smash");
        PropCollider(o, {1.6f, 1.2f, 1.6f});
        Model(o, "HayBale");
        break;
    }
    o->SetTag("Prop");
    return o;
}

// The farmer flag changes only the object's name and model; route, speed and colliders are the
// same for both. The route and firstTarget must belong together, as StartOnRoute and MakeRoute
// give them for one list of points.
engine::GameObject* MakeCatcher(engine::GameObject* parent, const Objects& route, glm::vec2 at, float yaw,
                                int firstTarget, bool farmer) {
    engine::GameObject* catcher = Empty(farmer ? "Farmer" : "Catcher", parent, at, yaw);
    catcher->SetTag("Catcher");
    auto* main = catcher->AddComponent<AnimalAttck_Main>();
    auto* follower = catcher->AddComponent<WaypoinController>();
    follower->waypoints = route;
    follower->CurrentIndex = firstTarget;
    // Set here for catchers only; MakePrey leaves the follower's speed alone.
    follower->movementSpeed = kCatcherSpeed;
    auto* animator = Gaits(catcher, {"idle", "walk"});
    animator->SetBool("walk", true);
    KinematicBody(catcher);
    // Its body meets the route's waypoints; its reach, a little ahead of it,
    // meets the player animal.
    engine::ColliderDef body = engine::DefaultColliderDef();
    body.radius = 0.5f;
    body.height = 2.0f;
    // Half of the 2-unit height, so the capsule stands on the ground.
    body.center = glm::vec3(0.0f, 1.0f, 0.0f);
    body.layer = LevelLayers::CatcherBody;
    catcher->AddComponent<engine::CapsuleCollider>(body);
    engine::ColliderDef reach = engine::DefaultColliderDef();
    // A trigger reports overlaps without pushing, so the reach can pass into the animal.
    reach.isTrigger = true;
    reach.radius = 1.6f;
    // Moved half a unit forward, the 1.6-unit sphere reaches 2.1 units ahead of the catcher but
    // only 1.1 behind it.
    reach.center = glm::vec3(0.0f, 1.0f, 0.5f);
    reach.layer = LevelLayers::CatcherReach;
    catcher->AddComponent<engine::SphereCollider>(reach);

    Model(catcher, farmer ? "Farmer" : "Catcher");
    engine::GameObject* hold = Empty("PickupObj", catcher, {0.0f, 1.6f});
    // Replaces the position given to Empty, which has no height, with one 1.2 units up and 1.6
    // ahead, inside the reach sphere.
    hold->SetLocalPosition({0.0f, 1.2f, 1.6f});
    main->PickupObj = hold;
    return catcher;
}

} // namespace content::level
