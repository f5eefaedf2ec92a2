#pragma once
// What is left when something in the world disappears (a smashed prop, an
// eaten prey): the objects drawn last frame that are gone now break, drawn
// here only. A catalog model breaks by its plan: a house falls apart into its
// pieces, which fly out and tumble; a vehicle tips over onto its side; a
// building crumbles storey by storey in puffs of dust; any other model's
// parts scatter; a creature (an eaten prey) goes in a puff. The pieces are instances of the parts' own meshes, with
// simple ballistic physics; after a few seconds they sink and vanish. Any
// other Look bursts into small cubes of its colour.
#include <cstdint>
#include <functional>
#include <random>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "window/core/SceneCollector.h"

namespace render {

class Debris {
public:
    static constexpr float kLifetime = 0.9f;      // seconds of scaled time, of a cube bit
    static constexpr std::size_t kMaxBits = 600;  // the oldest make room for new ones
    static constexpr float kWreckSeconds = 3.0f;  // a broken model's pieces, before they have sunk
    static constexpr float kLongestWreck = 5.0f;  // a tall building takes longer, never more than this
    static constexpr std::size_t kMaxPieces = 500;  // whole wrecks, oldest first, make room

    // Compares this frame's items with the last frame's and moves the bits and
    // pieces on by `dt` scaled seconds. On a scene change nothing breaks: the
    // old scene did not break, it was left.
    // `hidden`, when given, says whether a vanished object still exists (it
    // was only switched off, as a menu swaps its models): those do not break.
    void Update(const SceneItems& scene, float dt, bool sceneChanged,
                const std::function<bool(std::uint64_t)>& hidden = {});
    // Adds the bits (as instances of `cubeMesh`) and the pieces to `scene`.
    void AppendTo(SceneItems& scene, int cubeMesh) const;
    std::size_t bits() const { return m_bits.size(); }
    // Where the things that broke in the last Update were (their centres).
    const std::vector<glm::vec3>& vanished() const { return m_vanished; }
    std::size_t pieces() const;
    void Clear();

private:
    struct Seen {
        glm::vec3 centre;
        float radius;
        glm::vec4 colour;
        std::size_t first = 0, count = 0;  // its items in m_lastItems
    };
    struct Bit {
        glm::vec3 position, velocity;
        glm::vec4 colour;
        float size;
        float age;
        float lifetime = kLifetime;
        float gravity;  // dust floats
    };
    // One part of a broken model: its world matrix when it broke, moved as a
    // rigid body about its centre.
    struct Piece {
        int mesh;
        glm::mat4 base;
        glm::vec3 centre, halfSize;
        glm::vec4 colour;
        glm::vec3 offset{0.0f}, velocity{0.0f};
        glm::quat turn{1, 0, 0, 0};
        glm::vec3 spin{0.0f};  // radians/s about each world axis
        bool flies = true;     // off on its own; else it rides the wreck's motion
    };
    struct Wreck {
        BodyPlan plan;
        float age = 0.0f;
        float lifetime = kWreckSeconds;
        float ground = 0.0f;
        glm::vec3 centre{0.0f};
        float radius = 0.0f;
        std::vector<Piece> pieces;
        // A vehicle: the edge it tips over and how far it has gone.
        glm::vec3 tipPivot{0.0f}, tipAxis{0.0f, 0.0f, 1.0f};
        float tipAngle = 0.0f, tipRate = 0.0f;
        // A building: storey heights lowest first, and when each gives way.
        std::vector<float> storeys;
        int puffs = 0;  // storeys whose dust has risen
    };
    void Burst(const Seen& s);
    void Break(const Seen& s);
    void Dust(const Wreck& w, int count);
    float Drop(const Wreck& w) const;
    glm::mat4 Placed(const Wreck& w, const Piece& p) const;

    std::unordered_map<std::uint64_t, Seen> m_last;  // object id -> last frame's look
    std::vector<DrawItem> m_lastItems;
    std::vector<Bit> m_bits;
    std::vector<glm::vec3> m_vanished;
    std::vector<Wreck> m_wrecks;
    std::mt19937 m_random{12345u};
};

} // namespace render
