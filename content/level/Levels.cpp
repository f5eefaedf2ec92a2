// The 80 level groups (four families, two modes, ten levels), each with its
// spawn point, laid out inactive; and the family-and-mode decorations.
#include <array>

#include "game/Script/LevelObjectives.h"
#include "content/level/GamePlayParts.h"
#include "content/level/LevelKit.h"

namespace content::level {

namespace {

using engine::Shape;
using game::Family;
using game::Mode;

// One family's row: name and sign colour, then the controller's members for levels, spawn points
// and sign, each a pair with the city at 0 and the village at 1.
struct FamilySlots {
    const char* name;
    unsigned colour;
    std::array<GameController::Objects GameController::*, 2> levels;
    std::array<GameController::Objects GameController::*, 2> spawns;
    std::array<GameController::Object GameController::*, 2> decoration;
};

using GC = GameController;
// The row number is cast to Family when the plans are looked up, so the order has to follow that
// enum.
const FamilySlots kFamilies[] = {
    {"Dino", 0x43a047, {&GC::DinoCityLevel, &GC::DinoVillageLevel}, {&GC::DinoSpawnCity, &GC::DinoSpawnVillage},
     {&GC::CityDino, &GC::VillageDino}},
    {"Bear", 0x6d4c41, {&GC::BearCityLevel, &GC::BearVillageLevel}, {&GC::BearSpawnCity, &GC::BearSpawnVillage},
     {&GC::CityBear, &GC::VillageBear}},
    {"Gorilla", 0x424242, {&GC::GorillaCityLevel, &GC::GorillaVillageLevel}, {&GC::GorillaSpawnCity, &GC::GorillaSpwanVillage},
     {&GC::CityGorilla, &GC::VillageGorilla}},
    {"Tiger", 0xfb8c00, {&GC::TigerCityLevel, &GC::TigerVillageLevel}, {&GC::TigerSpawnCity, &GC::TigerSpwanVillage},
     {&GC::CityTiger, &GC::VillageTiger}},
};
static_assert(std::size(kFamilies) == game::kFamilyCount, "one row for every family");

const char* kModes[2] = {"City", "Village"};

// Builds one level from its plan. Routes come first since prey and catchers are tied to them, and
// they keep the plan's order, so one route number serves both plan.routes and routes.
engine::GameObject* BuildGroup(const std::string& name, const LevelPlan& plan, const SceneParts& parts, bool village) {
    engine::GameObject* group = engine::GameObject::Create(name);
    group->SetActive(false);
    std::vector<GameController::Objects> routes;
    for (std::size_t k = 0; k < plan.routes.size(); ++k) routes.push_back(MakeRoute(group, plan.routes[k], "Route" + std::to_string(k)));
    for (const LevelPlan::Prey& p : plan.prey) {
        glm::vec2 at;
        float yaw = 0.0f;
        int first = 0;
        StartOnRoute(plan.routes[static_cast<std::size_t>(p.start.route)], p.start, at, yaw, first);
        // The pointer leads into the local routes vector. It stays good through the loop because
        // the vector no longer grows, and it ends with this function.
        MakePrey(group, parts, p.kind, at, yaw, &routes[static_cast<std::size_t>(p.start.route)], first);
    }
    for (const LevelPlan::Prop& p : plan.props) MakeProp(group, parts, p.kind, p.at, p.yaw);
    for (const LevelPlan::Start& c : plan.catchers) {
        glm::vec2 at;
        float yaw = 0.0f;
        int first = 0;
        StartOnRoute(plan.routes[static_cast<std::size_t>(c.route)], c, at, yaw, first);
        MakeCatcher(group, routes[static_cast<std::size_t>(c.route)], at, yaw, first, village);
    }
    return group;
}

// A billboard by the south gate in the family's colour.
engine::GameObject* Decoration(const std::string& name, unsigned colour, bool village) {
    engine::GameObject* o = Empty(name, nullptr, {village ? 10.0f : -8.0f, -86.0f}, 0.0f, false);
    Part("Post", o, Shape::Cylinder, {0, 2.5f, 0}, {0.4f, 5.0f, 0.4f}, 0x5d4037);
    Part("Board", o, Shape::Cube, {0, 5.5f, 0}, {6.0f, 3.0f, 0.3f}, colour);
    // The flattened sphere reaches z 0.3 while the board's face is at 0.15, so the paw stands out
    // on the side towards the middle of the map.
    Part("Paw", o, Shape::Sphere, {0, 5.5f, 0.2f}, {1.6f, 1.6f, 0.2f}, 0xffffff);
    return o;
}

} // namespace

// Goes through family, mode and level, appending a group and its spawn point together, so the same
// zero-based index finds both in their lists. Names count from one: the dinosaur's first city
// level is DinoCityLevel1 with DinoCitySpawn1.
void BuildLevels(GameController& draft, SceneParts& parts) {
    // Spawn points hang under their own object rather than in the inactive groups, so switching a
    // level on or off leaves them alone.
    engine::GameObject* spawns = engine::GameObject::Create("SpawnPoints");
    for (std::size_t f = 0; f < std::size(kFamilies); ++f) {
        const FamilySlots& slots = kFamilies[f];
        for (int m = 0; m < 2; ++m) {
            const std::string prefix = std::string(slots.name) + kModes[m];
            for (int level = 0; level < LevelObjectives::kLevels; ++level) {
                const LevelPlan plan = LevelPlan::For(static_cast<Family>(f), static_cast<Mode>(m), level);
                const std::string suffix = std::to_string(level + 1);
                (draft.*slots.levels[static_cast<std::size_t>(m)])
                    .emplace_back(BuildGroup(prefix + "Level" + suffix, plan, parts, m == 1));
                (draft.*slots.spawns[static_cast<std::size_t>(m)])
                    .emplace_back(Empty(prefix + "Spawn" + suffix, spawns, plan.spawn, plan.spawnYaw));
            }
            // Outside the level loop: all the levels of a family and mode share one sign.
            draft.*slots.decoration[static_cast<std::size_t>(m)] = Decoration(prefix + "Sign", slots.colour, m == 1);
        }
    }
}

} // namespace content::level
