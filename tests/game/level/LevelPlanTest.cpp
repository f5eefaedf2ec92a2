// The level layouts: walkers of one route never brush another route's
// waypoints (any waypoint would turn them), and the start is clear of the
// catchers' beats and of anything to smash.
#include <gtest/gtest.h>

#include "content/level/CityMap.h"
#include "content/level/LevelPlan.h"
#include "content/level/VillageMap.h"

using content::level::LevelPlan;
using game::Family;
using game::Mode;

namespace level_plan_test {

// From a point to a closed route's legs (a two-point route: its one leg).
float DistanceToRoute(glm::vec2 p, const std::vector<glm::vec2>& route) {
    float best = 1e9f;
    for (std::size_t k = 0; k < route.size(); ++k) {
        const glm::vec2 a = route[k];
        const glm::vec2 b = route[(k + 1) % route.size()];
        const glm::vec2 ab = b - a;
        const float t = glm::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
        best = std::min(best, glm::distance(p, a + ab * t));
    }
    return best;
}

// The routes the world itself has in a mode, besides the level's.
std::vector<std::vector<glm::vec2>> WorldRoutes(Mode mode) {
    std::vector<std::vector<glm::vec2>> out;
    if (mode == Mode::City)
        for (glm::vec2 t : content::level::city::kTowers) out.push_back(content::level::city::BlockLoop(t));
    else
        out.push_back(content::level::village::SquareLoop(content::level::village::kMeadows[0],
                                                          content::level::village::kMeadowLoopHalf));
    return out;
}

template <class F>
void ForEveryLevel(F check) {
    for (int f = 0; f < 4; ++f)
        for (int m = 0; m < 2; ++m)
            for (int level = 0; level < 10; ++level) {
                SCOPED_TRACE(testing::Message() << "family " << f << " mode " << m << " level " << level);
                check(static_cast<Mode>(m), LevelPlan::For(static_cast<Family>(f), static_cast<Mode>(m), level));
            }
}

TEST(LevelPlanTest, NoWalkerComesNearAnotherRoutesWaypoint) {
    // A waypoint's trigger reaches 1.5 units, a walker's body 0.6 to its side.
    static constexpr float kClear = 2.5f;
    ForEveryLevel([](Mode mode, const LevelPlan& plan) {
        auto routes = plan.routes;
        for (auto& r : WorldRoutes(mode)) routes.push_back(r);
        for (std::size_t a = 0; a < routes.size(); ++a)
            for (std::size_t b = 0; b < routes.size(); ++b) {
                if (a == b) continue;
                for (glm::vec2 waypoint : routes[b]) EXPECT_GT(DistanceToRoute(waypoint, routes[a]), kClear);
            }
    });
}

TEST(LevelPlanTest, TheStartIsClearOfCatchersAndOfEverythingToSmash) {
    ForEveryLevel([](Mode, const LevelPlan& plan) {
        for (const LevelPlan::Start& c : plan.catchers)
            EXPECT_GT(DistanceToRoute(plan.spawn, plan.routes[static_cast<std::size_t>(c.route)]), 15.0f);
        for (const LevelPlan::Prop& p : plan.props) EXPECT_GT(glm::distance(p.at, plan.spawn), 6.0f);
        for (std::size_t k = 0; k < plan.props.size(); ++k)
            for (std::size_t j = k + 1; j < plan.props.size(); ++j) EXPECT_GT(glm::distance(plan.props[k].at, plan.props[j].at), 3.0f);
    });
}

} // namespace
