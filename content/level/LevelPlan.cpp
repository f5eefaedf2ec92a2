/*
 * Works out a level's contents as plain data, creating no scene objects. The objectives row sets
 * how many counted things there are, and the level number adds catchers and scenery. No random
 * numbers are drawn: the family's number and the level shift which spots and legs are picked, so
 * families start differently. Walkers and catchers refer to their routes by index into the plan's
 * route list, so a route must be registered there before a start can name it.
 */
#include "content/level/LevelPlan.h"

#include <algorithm>
#include <cmath>

#include "game/Script/LevelObjectives.h"
#include "content/level/CityMap.h"
#include "content/level/VillageMap.h"

namespace content::level {

namespace {

using game::Family;
using game::Mode;
using Kind = game::ObjectiveKind;
using PropKind = LevelPlan::PropKind;

// What the row asks for, and one more, so a level never hangs on the last one.
int WithSpare(int asked) { return asked > 0 ? asked + 1 : 0; }

// x goes first into atan2, so 0 degrees faces +Z and 90 faces +X, as Yaw expects. Equal points
// give 0.
float FacingDegrees(glm::vec2 from, glm::vec2 to) {
    const glm::vec2 d = to - from;
    return glm::degrees(std::atan2(d.x, d.y));
}

// Indices of `points` from the nearest to `from` onwards; ties keep their order.
template <class T, class At>
std::vector<int> NearestFirst(const std::vector<T>& points, glm::vec2 from, At at) {
    std::vector<int> order(points.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
    // Spots on a regular grid are often equally far away; a stable sort keeps such ties in list
    // order, so a level is laid out the same way each time.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return glm::distance(at(points[static_cast<std::size_t>(a)]), from) <
               glm::distance(at(points[static_cast<std::size_t>(b)]), from);
    });
    return order;
}

// Adds `route` once and gives its index.
int UseRoute(LevelPlan& plan, const std::vector<glm::vec2>& route) {
    // Routes match only if all their points are exactly equal, which holds when the same call
    // builds them again. Routes are only appended, so indices already handed out stay valid.
    for (std::size_t k = 0; k < plan.routes.size(); ++k)
        if (plan.routes[k] == route) return static_cast<int>(k);
    plan.routes.push_back(route);
    return static_cast<int>(plan.routes.size()) - 1;
}

LevelPlan City(Family family, int level, const LevelObjectives::Row& row) {
    namespace c = city;
    const int f = static_cast<int>(family);
    LevelPlan plan;
    const glm::vec2 park = c::kParks[static_cast<std::size_t>((f + level) % 4)];
    plan.spawn = park;
    plan.spawnYaw = FacingDegrees(park, {0, 0});

    // Walkers: two to a loop, on the loops nearest the start; every level has
    // a few people about, whether or not the row counts them.
    std::vector<glm::vec2> blocks(c::kParks.begin(), c::kParks.end());
    blocks.insert(blocks.end(), c::kOffices.begin(), c::kOffices.end());
    const auto loops = NearestFirst(blocks, park, [](glm::vec2 b) { return b; });
    // At least two people: a row asking for 0 or 1 gives 2, one asking for 3 gives 4.
    const int humans = std::max(WithSpare(row.MaleDeadnumber), 2);
    for (int k = 0; k < humans; ++k) {
        // k / 2 puts walkers 0 and 1 on the nearest loop, which is the starting park's own at
        // distance 0, and 2 and 3 on the next. The two on a loop start two legs apart.
        const int route = UseRoute(plan, c::BlockLoop(blocks[static_cast<std::size_t>(loops[static_cast<std::size_t>(k / 2)])]));
        plan.prey.push_back({Kind::Human, {route, (k % 2) * 2 + f % 2, 0.35f + 0.1f * static_cast<float>(f)}});
    }

    const auto& buses = c::BusSpots();
    const auto busOrder = NearestFirst(buses, park, [](const c::BusSpot& s) { return s.at; });
    const int busCount = std::max(WithSpare(row.BusDeadnumber), level >= 1 ? 1 : 0);
    for (int k = 0; k < busCount; ++k) {
        // Odd families skip the nearest spot, so the list must hold one spot more than the buses
        // placed.
        const auto& spot = buses[static_cast<std::size_t>(busOrder[static_cast<std::size_t>(k + f % 2)])];
        plan.props.push_back({PropKind::Bus, spot.at, spot.yaw});
    }

    // Shops and kiosks take park corners, houses park sides, nearest park first.
    std::vector<glm::vec2> corners, sides;
    for (glm::vec2 p : c::kParks) {
        for (glm::vec2 s : c::ParkCornerSpots(p)) corners.push_back(s);
        for (glm::vec2 s : c::ParkSideSpots(p)) sides.push_back(s);
    }
    const auto cornerOrder = NearestFirst(corners, park, [](glm::vec2 s) { return s; });
    const auto sideOrder = NearestFirst(sides, park, [](glm::vec2 s) { return s; });
    // Shops and kiosks share this counter so that no corner is used twice. With f = 1 and two
    // shops asked for, three shops take places 1 to 3 in the order and the first kiosk takes 4.
    std::size_t nextCorner = static_cast<std::size_t>(f % 2);
    for (int k = 0; k < WithSpare(row.BuildingDeadnumber); ++k)
        plan.props.push_back({PropKind::Building, corners[static_cast<std::size_t>(cornerOrder[nextCorner++])], 0.0f});
    for (int k = 0; k < level / 4; ++k)
        plan.props.push_back({PropKind::Kiosk, corners[static_cast<std::size_t>(cornerOrder[nextCorner++])], 45.0f});
    // At most two houses in the starting park, so the way out stays open.
    int inStartPark = 0;
    // k walks the spots while placed counts only houses really put down, so a skipped spot costs
    // no house. At level 6 three are placed, at most two of them in the starting park.
    for (std::size_t k = static_cast<std::size_t>(f % 2), placed = 0; placed < static_cast<std::size_t>(1 + level / 3); ++k) {
        const glm::vec2 spot = sides[static_cast<std::size_t>(sideOrder[k])];
        // The count goes up only for spots inside the starting park: the first two see 0 and 1 and
        // pass, later ones are skipped.
        if (glm::distance(spot, park) < c::kBlockHalf && inStartPark++ >= 2) continue;
        plan.props.push_back({PropKind::House, spot, 0.0f});
        ++placed;
    }

    for (int k = 0; k < LevelPlan::CatchersFor(level); ++k)
        plan.catchers.push_back({UseRoute(plan, c::CatcherRoute(k)), (f + k) % 2, 0.25f + 0.15f * static_cast<float>(f)});
    return plan;
}

LevelPlan Village(Family family, int level, const LevelObjectives::Row& row) {
    namespace v = village;
    const int f = static_cast<int>(family);
    LevelPlan plan;
    plan.spawn = v::kSpawnSpots[static_cast<std::size_t>((f + level) % 4)];
    // With f = 1 and level 3 the first pasture is 7 % 4 = 3, and the following ones wrap round to
    // 0, 1 and 2.
    const int first = (f + 2 * level) % 4;
    plan.spawnYaw = FacingDegrees(plan.spawn, v::kPastures[static_cast<std::size_t>(first)]);
    auto pasture = [&](int k) { return v::kPastures[static_cast<std::size_t>((first + k) % 4)]; };

    // Sheep and cows graze the big loops, one to a leg; rabbits hop round the
    // small ones, two to a loop; farmhands walk the east and west meadows.
    int grazer = 0;
    // The grazer count runs on from sheep to cows, so cows take the places after the sheep. Grazer
    // 4 returns to the first pasture one leg further on; sixteen fit before a pasture and leg
    // repeat.
    auto graze = [&](Kind kind, int count) {
        for (int k = 0; k < count; ++k, ++grazer) {
            const int route = UseRoute(plan, v::SquareLoop(pasture(grazer % 4), v::kBigLoopHalf));
            plan.prey.push_back({kind, {route, (grazer / 4 + f) % 4, 0.5f}});
        }
    };
    graze(Kind::Sheep, WithSpare(row.SheepDeadnumber));
    graze(Kind::Cow, WithSpare(row.CowDeadnumber));
    for (int k = 0; k < WithSpare(row.RabbiDeadnumber); ++k) {
        const int route = UseRoute(plan, v::SquareLoop(pasture(k % 4), v::kSmallLoopHalf));
        // Rabbit 4 comes back to the first pasture two legs on from rabbit 0. The leg is not
        // wrapped here: rabbits 0 to 7 get legs 0 to 3.
        plan.prey.push_back({Kind::Rabbit, {route, (k / 4) * 2 + f % 2, 0.5f}});
    }
    for (int k = 0; k < WithSpare(row.MaleDeadnumber); ++k) {
        // The north meadow belongs to the village's own sheep.
        const int route = UseRoute(plan, v::SquareLoop(v::kMeadows[static_cast<std::size_t>(1 + k % 2)], v::kMeadowLoopHalf));
        plan.prey.push_back({Kind::Human, {route, (k / 2 + f) % 4, 0.5f}});
    }

    for (int k = 0; k < 1 + level / 3; ++k)
        plan.props.push_back({PropKind::House, v::kHouseSpots[static_cast<std::size_t>((k + f) % 6)], 0.0f});
    for (int k = 0; k < level / 3; ++k)
        plan.props.push_back({PropKind::Barn, v::kBarnSpots[static_cast<std::size_t>((k + level) % 4)], 0.0f});
    for (int k = 0; k < 2; ++k)
        plan.props.push_back({PropKind::Bale, v::kBaleSpots[static_cast<std::size_t>((k * 2 + f) % 4)], 30.0f * static_cast<float>(k)});

    const int catchers = LevelPlan::CatchersFor(level);
    for (int k = 0; k < catchers; ++k) {
        // Only the third catcher, met from level 8 on, walks the second route; the first two share
        // the other one, two legs apart.
        const bool outer = k == 2;
        const int route = UseRoute(plan, v::CatcherRoute(outer ? 1 : 0));
        plan.catchers.push_back({route, (k * 2 + f) % 4, 0.5f});
    }
    return plan;
}

} // namespace

// Levels 0 and 1 have none, 2 to 4 one, 5 to 7 two, and from 8 on three.
int LevelPlan::CatchersFor(int level) { return level < 2 ? 0 : level < 5 ? 1 : level < 8 ? 2 : 3; }

LevelPlan LevelPlan::For(Family family, Mode mode, int level) {
    const auto row = LevelObjectives::Find(family, mode, level);
    // Without a row a default one stands in, so a plan is still made from the family and level.
    const LevelObjectives::Row asked = row ? *row : LevelObjectives::Row{};
    return mode == Mode::City ? City(family, level, asked) : Village(family, level, asked);
}

} // namespace content::level
