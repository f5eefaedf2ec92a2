/*
 * Keeps a shared list of the enabled solids and tests circles on the ground against their turned
 * rectangles. Both tests move the point into the solid's own frame, where the rectangle is
 * axis-aligned, and clamp it to find the nearest footprint point; PushOut then turns the result
 * back into world space. Height plays no part.
 */
#include "game/AnimalControl/SolidObstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Rigidbody.h"

namespace {
// All() hands out this live list, so enabling or disabling a solid inside a loop over it would
// upset the loop.
std::vector<SolidObstacle*>& Registered() {
    static std::vector<SolidObstacle*> solids;
    return solids;
}

// The footprint's frame: the object's position and its turn about the vertical.
struct Frame {
    glm::vec2 origin;
    glm::vec2 axisX;  // the object's own x on the ground
    glm::vec2 axisZ;  // the object's own z on the ground
};

Frame FrameOf(const engine::GameObject& o) {
    const glm::vec3 p = o.position();
    const glm::vec3 f = o.forward();
    glm::vec2 z(f.x, f.z);
    const float len = glm::length(z);
    // An object facing straight up or down has no heading on the ground; +Z stands in, which
    // avoids a division by zero.
    z = len > 1e-6f ? z / len : glm::vec2(0.0f, 1.0f);
    return {glm::vec2(p.x, p.z), glm::vec2(z.y, -z.x), z};
}
} // namespace

void SolidObstacle::OnEnable() { Registered().push_back(this); }

void SolidObstacle::OnDisable() { std::erase(Registered(), this); }

const std::vector<SolidObstacle*>& SolidObstacle::All() { return Registered(); }

bool SolidObstacle::Blocks() const {
    const auto* body = gameObject()->GetComponent<engine::Rigidbody>();
    // Without a body, or with a kinematic or disabled one, physics does not move the object, so it
    // blocks.
    return !body || body->isKinematic() || !body->enabled();
}

bool SolidObstacle::Overlaps(const glm::vec3& point, float radius) const {
    const Frame f = FrameOf(*gameObject());
    const glm::vec2 d = glm::vec2(point.x, point.z) - f.origin;
    const glm::vec2 local(glm::dot(d, f.axisX), glm::dot(d, f.axisZ));
    const glm::vec2 closest(std::clamp(local.x, -HalfWidth, HalfWidth), std::clamp(local.y, -HalfDepth, HalfDepth));
    return glm::length(local - closest) < radius;
}

bool SolidObstacle::PushOut(glm::vec3& point, float radius) const {
    const Frame f = FrameOf(*gameObject());
    const glm::vec2 d = glm::vec2(point.x, point.z) - f.origin;
    glm::vec2 local(glm::dot(d, f.axisX), glm::dot(d, f.axisZ));
    const glm::vec2 closest(std::clamp(local.x, -HalfWidth, HalfWidth), std::clamp(local.y, -HalfDepth, HalfDepth));
    const glm::vec2 away = local - closest;
    const float dist = glm::length(away);
    // A point exactly `radius` away counts as clear, as in Overlaps.
    if (dist >= radius) return false;
    if (dist > 1e-5f) {
        // With half sizes 1 and radius 1, local (1.5, 0) has its closest point at (1, 0) and moves
        // out to (2, 0).
        local = closest + away / dist * radius;
    } else {
        // The centre is inside: leave by the nearest side.
        const float outX = HalfWidth - std::abs(local.x);
        const float outZ = HalfDepth - std::abs(local.y);
        // With the same sizes, local (0.8, 0.1) is 0.2 from the x side and 0.9 from the z side, so
        // x becomes 2; a tie leaves along z.
        if (outX < outZ)
            local.x = (local.x < 0.0f ? -1.0f : 1.0f) * (HalfWidth + radius);
        else
            local.y = (local.y < 0.0f ? -1.0f : 1.0f) * (HalfDepth + radius);
    }
    const glm::vec2 world = f.origin + f.axisX * local.x + f.axisZ * local.y;
    point.x = world.x;
    point.z = world.y;
    return true;
}

void SolidObstacle::Describe() {
    engine::Describe<SolidObstacle>("SolidObstacle")
        .Field("HalfWidth", &SolidObstacle::HalfWidth)
        .Field("HalfDepth", &SolidObstacle::HalfDepth);
}
