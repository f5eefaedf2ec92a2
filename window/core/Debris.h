#pragma once
// Bits that fly when something in the world disappears (a smashed prop, an
// eaten prey): the objects drawn last frame that are gone now burst into small
// cubes of their colour, which fly out, fall and shrink away.
#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "window/core/SceneCollector.h"

namespace render {

class Debris {
public:
    static constexpr float kLifetime = 0.9f;      // seconds of scaled time
    static constexpr std::size_t kMaxBits = 600;  // the oldest make room for new ones

    // Compares this frame's items with the last frame's and moves the bits on
    // by `dt` scaled seconds. On a scene change nothing bursts: the old scene
    // did not break, it was left.
    void Update(const SceneItems& scene, float dt, bool sceneChanged);
    // Adds the bits to `scene` as instances of `cubeMesh`.
    void AppendTo(SceneItems& scene, int cubeMesh) const;
    std::size_t bits() const { return m_bits.size(); }
    void Clear();

private:
    struct Seen {
        glm::vec3 centre;
        float radius;
        glm::vec4 colour;
    };
    struct Bit {
        glm::vec3 position, velocity;
        glm::vec4 colour;
        float size;
        float age;
    };
    void Burst(const Seen& s);

    std::unordered_map<std::uint64_t, Seen> m_last;  // object id -> last frame's look
    std::vector<Bit> m_bits;
    std::mt19937 m_random{12345u};
};

} // namespace render
