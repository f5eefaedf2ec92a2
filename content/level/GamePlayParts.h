#pragma once
// The pieces of the level scene and what its builders hand each other. The
// scene is built in this order, which is also the order in which its
// behaviours start:
//   1. templates and the twelve player animals (inactive),
//   2. the two worlds with their wandering prey and props (active),
//   3. the depot bus (active),
//   4. the 80 level groups, spawn points and family-and-mode objects (inactive),
//   5. the level controller, then the screen it drives.
// Every prey and prop of the worlds thus starts before the controller's
// set-up, so AnimalAttack.Instance names the last wanderer of the Village
// and ObjectBreak.Instance the depot bus when set-up writes the row's kinds.
#include <array>
#include <vector>

#include "game/Script/GameController.h"
#include "content/level/LevelPlan.h"
#include "engine/GameObject.h"

namespace content::level {

struct SceneParts {
    using Objects = std::vector<engine::Handle<engine::GameObject>>;
    // Carry points on each family's animals, by animal index.
    std::array<Objects, game::kFamilyCount> carryPoints;
    // The reward effect that smashed props copy.
    engine::Handle<engine::GameObject> smashReward;
};

void BuildTemplates(GameController& draft, SceneParts& parts);
void BuildPlayerAnimals(GameController& draft, SceneParts& parts);
void BuildCityWorld(GameController& draft, SceneParts& parts);
void BuildVillageWorld(GameController& draft, SceneParts& parts);
// The prop that starts last, after both worlds.
void BuildDepotBus(GameController& draft, SceneParts& parts);
void BuildLevels(GameController& draft, SceneParts& parts);
// The screen, bound to the live controller.
void BuildLevelUi(GameController& controller);

// One prey of `kind` with its looks, sounds, effects and colliders; on
// `route` (none: it stands) from `start`.
engine::GameObject* MakePrey(engine::GameObject* parent, const SceneParts& parts, game::ObjectiveKind kind, glm::vec2 at, float yaw,
                             const std::vector<engine::Handle<engine::GameObject>>* route, int firstTarget);
// A catcher walking `route` from its `firstTarget`.
engine::GameObject* MakeCatcher(engine::GameObject* parent, const std::vector<engine::Handle<engine::GameObject>>& route,
                                glm::vec2 at, float yaw, int firstTarget, bool farmer);
// One prop of a kind at its place.
engine::GameObject* MakeProp(engine::GameObject* parent, const SceneParts& parts, LevelPlan::PropKind kind, glm::vec2 at,
                             float yaw);
// The waypoints of a route, under `parent`.
std::vector<engine::Handle<engine::GameObject>> MakeRoute(engine::GameObject* parent, const std::vector<glm::vec2>& points,
                                                          const std::string& name);
// A walker's place and heading at a start on a route.
void StartOnRoute(const std::vector<glm::vec2>& route, const LevelPlan::Start& start, glm::vec2& at, float& yaw,
                  int& firstTarget);

} // namespace content::level
