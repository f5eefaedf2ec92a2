#pragma once
// What one level group holds and where: the player's spawn, the routes, the
// prey with their kinds, the props and the catchers. Made from the objectives
// row, so every level holds at least what its row asks for, plus one spare of
// each kind it asks for.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/Script/ObjectiveKind.h"
#include "game/Script/SaveKeys.h"

namespace content::level {

struct LevelPlan {
    enum class PropKind {
        Bus,       // ObjectBreak, counts as ObjectiveKind::Bus
        Building,  // ObjectBreak, counts as ObjectiveKind::Building
        Kiosk,     // ObjectBreak, no kind: pays a point
        Barn,      // ObjectBreak, no kind
        House,     // Breakhouse
        Bale,      // ObjectBreak2
    };
    // A start on a route: on the leg from point `leg` to the next, `along` of the way.
    struct Start {
        int route = 0;
        int leg = 0;
        float along = 0.5f;
    };
    struct Prey {
        game::ObjectiveKind kind = game::ObjectiveKind::Human;
        Start start;
    };
    struct Prop {
        PropKind kind = PropKind::Bus;
        glm::vec2 at{0.0f};
        float yaw = 0.0f;  // degrees
    };

    glm::vec2 spawn{0.0f};
    float spawnYaw = 0.0f;  // degrees
    std::vector<std::vector<glm::vec2>> routes;  // closed; a two-point route goes to and fro
    std::vector<Prey> prey;
    std::vector<Prop> props;
    std::vector<Start> catchers;

    static LevelPlan For(game::Family family, game::Mode mode, int level);
    // How many catchers roam a level: none in the first two of a mode, more later.
    static int CatchersFor(int level);
};

} // namespace content::level
