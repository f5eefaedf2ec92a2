/*
 * Works out the town's positions as plan coordinates in units, from block and park centres passed
 * in or from fixed numbers. The bus list is built once, on first use, and shared.
 */
#include "content/level/CityMap.h"

namespace content::level::city {

std::vector<glm::vec2> BlockLoop(glm::vec2 b) {
    const float h = kLoopHalf;
    return {{b.x - h, b.y - h}, {b.x + h, b.y - h}, {b.x + h, b.y + h}, {b.x - h, b.y + h}};
}

const std::vector<BusSpot>& BusSpots() {
    static const std::vector<BusSpot> spots = [] {
        std::vector<BusSpot> out;
        for (float a : {-1.0f, 1.0f})
            for (float b : {-1.0f, 1.0f}) {
                // Four sign pairs times four spots make 16 buses. Both coordinates are nonzero,
                // which keeps them off the central streets that routes 0 and 1 follow.
                out.push_back({{20 * a, 40 * b}, 90});
                out.push_back({{40 * a, 20 * b}, 0});
                out.push_back({{40 * a, 60 * b}, 0});
                out.push_back({{60 * a, 40 * b}, 90});
            }
        return out;
    }();
    return spots;
}

std::vector<glm::vec2> ParkCornerSpots(glm::vec2 p) {
    return {{p.x - 7, p.y - 7}, {p.x + 7, p.y - 7}, {p.x + 7, p.y + 7}, {p.x - 7, p.y + 7}};
}

std::vector<glm::vec2> ParkSideSpots(glm::vec2 p) {
    return {{p.x, p.y - 7}, {p.x + 7, p.y}, {p.x, p.y + 7}, {p.x - 7, p.y}};
}

std::vector<glm::vec2> CatcherRoute(int index) {
    switch (index) {
    case 0: return {{0, -56}, {0, 56}};
    case 1: return {{-56, 0}, {56, 0}};
    // Any index other than 0 or 1 gets the ring.
    default: return {{-kRingHalf, -kRingHalf}, {kRingHalf, -kRingHalf}, {kRingHalf, kRingHalf}, {-kRingHalf, kRingHalf}};
    }
}

} // namespace content::level::city
