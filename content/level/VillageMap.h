#pragma once
// The countryside's ground plan, shared by the world builder and the level
// plans: a farmstead in the middle inside a ring road, four fenced pastures
// on the diagonals, meadows between them, a pond to the south and the
// forest all round.
#include <array>
#include <vector>

#include <glm/glm.hpp>

namespace content::level::village {

inline constexpr float kWall = 91.0f;        // units from the centre to the forest edge
inline constexpr float kFenceHalf = 20.0f;   // a pasture's fence, from its centre
inline constexpr float kBigLoopHalf = 12.0f; // grazing loop inside a pasture
inline constexpr float kSmallLoopHalf = 4.0f;  // rabbits' loop in a pasture's middle
inline constexpr float kMeadowLoopHalf = 7.0f;
inline constexpr float kInnerRingHalf = 22.0f;  // ring road round the farmstead
inline constexpr float kOuterRingHalf = 76.0f;  // track along the forest

inline constexpr std::array<glm::vec2, 4> kPastures{{{-45, -45}, {45, -45}, {45, 45}, {-45, 45}}};
inline constexpr std::array<glm::vec2, 3> kMeadows{{{0, 50}, {50, 0}, {-50, 0}}};
inline constexpr glm::vec2 kPond{0, -50};
inline constexpr glm::vec2 kPondHalf{10, 7};
inline constexpr glm::vec2 kWindmill{-15, -30};
inline constexpr std::array<glm::vec2, 8> kTrees{
    {{80, 20}, {80, -20}, {-80, 20}, {-80, -20}, {20, 80}, {-20, 80}, {20, -80}, {-20, -80}}};
// The cow that grazes alone in the south-west corner.
inline constexpr glm::vec2 kLoneCow{-80, -80};

// The four corners of a square loop, in walking order.
std::vector<glm::vec2> SquareLoop(glm::vec2 centre, float half);

inline constexpr std::array<glm::vec2, 6> kHouseSpots{{{-12, -12}, {12, -12}, {12, 12}, {-12, 12}, {0, 15}, {0, -15}}};
inline constexpr std::array<glm::vec2, 4> kBarnSpots{{{32, 0}, {-32, 0}, {0, 32}, {0, -32}}};
inline constexpr std::array<glm::vec2, 4> kBaleSpots{{{8, 9}, {-8, 9}, {8, -9}, {-8, -9}}};
inline constexpr std::array<glm::vec2, 4> kSpawnSpots{{{0, 0}, {-4, -4}, {4, -4}, {0, 5}}};

// Catchers' routes: the ring road and the forest track.
std::vector<glm::vec2> CatcherRoute(int index);

} // namespace content::level::village
