/*
 * Makes four-corner walking loops; catcher index 0 takes the inner ring road, and other values
 * take the forest track.
 */
#include "content/level/VillageMap.h"

namespace content::level::village {

std::vector<glm::vec2> SquareLoop(glm::vec2 c, float h) {
    return {{c.x - h, c.y - h}, {c.x + h, c.y - h}, {c.x + h, c.y + h}, {c.x - h, c.y + h}};
}

std::vector<glm::vec2> CatcherRoute(int index) {
    return SquareLoop({0, 0}, index == 0 ? kInnerRingHalf : kOuterRingHalf);
}

} // namespace content::level::village
