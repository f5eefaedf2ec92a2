#pragma once
// A footprint on the ground that the player animal cannot walk into: a
// building, a wall, a tree trunk. The animal-controller pushes the animal out
// of every solid that is in the world; the bot plans around them.
#include <vector>

#include <glm/glm.hpp>

#include "engine/Behaviour.h"

class SolidObstacle : public engine::Behaviour {
    ENGINE_COMPONENT(SolidObstacle)
public:
    float HalfWidth = 1.0f;  // units, along the object's own x axis
    float HalfDepth = 1.0f;  // units, along the object's own z axis

    void OnEnable() override;
    void OnDisable() override;

    // False while physics throws the object about (a house that broke loose).
    bool Blocks() const;
    // Moves `point` (on the ground) out of the footprint grown by `radius`;
    // true when it had to move.
    bool PushOut(glm::vec3& point, float radius) const;
    // Whether a circle of `radius` at `point` overlaps the footprint.
    bool Overlaps(const glm::vec3& point, float radius) const;

    // Every solid active in the loaded scene, in no particular order.
    static const std::vector<SolidObstacle*>& All();

    static void Describe();
};
