#pragma once
// The town's ground plan, shared by the world builder and the level plans.
// Sixteen blocks of 24 x 24 units on a 40-unit grid with 16-unit streets
// between them: four parks in the middle, offices on the edges, towers on
// the corners; a wall runs round the whole town.
#include <array>
#include <vector>

#include <glm/glm.hpp>

namespace content::level::city {

inline constexpr float kWall = 91.0f;          // units from the centre to the inside of the wall
inline constexpr float kBlockHalf = 12.0f;     // units
inline constexpr float kTowerHalf = 10.0f;     // solid footprint of a corner tower
inline constexpr float kOfficeHalf = 9.0f;     // solid footprint of an edge office
inline constexpr float kLoopHalf = 16.0f;      // walkers' loop round a block, along the streets
inline constexpr float kRingHalf = 80.0f;      // the catchers' ring in the outer street

inline constexpr std::array<glm::vec2, 4> kParks{{{-20, -20}, {20, -20}, {20, 20}, {-20, 20}}};
inline constexpr std::array<glm::vec2, 8> kOffices{
    {{-60, -20}, {-60, 20}, {60, -20}, {60, 20}, {-20, -60}, {20, -60}, {-20, 60}, {20, 60}}};
inline constexpr std::array<glm::vec2, 4> kTowers{{{-60, -60}, {60, -60}, {60, 60}, {-60, 60}}};

// The four corners of the loop round a block, in walking order.
std::vector<glm::vec2> BlockLoop(glm::vec2 block);

// Where buses park: in the middle of the streets that no catcher walks.
struct BusSpot {
    glm::vec2 at;
    float yaw;  // degrees: 0 along the street running north-south
};
const std::vector<BusSpot>& BusSpots();

// Inside a park: the four corner spots take shops and kiosks, the four side
// spots houses; the centre stays free for the player to start on.
std::vector<glm::vec2> ParkCornerSpots(glm::vec2 park);
std::vector<glm::vec2> ParkSideSpots(glm::vec2 park);

// Catchers' routes: the two central streets, walked to and fro, and the ring.
std::vector<glm::vec2> CatcherRoute(int index);
inline constexpr int kCatcherRoutes = 3;

// The bus parked at the north gate, which every level scene has.
inline constexpr glm::vec2 kDepotBus{0.0f, 86.0f};

} // namespace content::level::city
