#pragma once
// What a replay ends by printing: the saved state and the scene as lines
// (every saved key, the scene, the level controller's statics and counters,
// the live objects with their positions rounded to kPrecision), and a hash of
// them all. Two runs that did the same print the same lines.
#include <cstdint>
#include <string>
#include <vector>

namespace app {
class GameSession;
}

namespace replay {

class SceneDigest {
public:
    static constexpr double kPrecision = 0.01;  // metres: positions are rounded to this
    // `full`: a line per object instead of their count and hash. The last
    // line is `digest HASH`.
    static std::vector<std::string> Lines(app::GameSession& session, bool full);
    // FNV-1a, 64 bits, as 16 hex digits.
    static std::string Hash(const std::vector<std::string>& lines);
};

} // namespace replay
