#pragma once
// The physics of one engine, on Bullet: colliders and rigid bodies, stepped at
// a fixed rate inside the frame, with trigger and collision events.
#include <memory>

namespace engine {

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Runs the fixed steps that fit in `scaledDt` and delivers their events.
    void Step(float scaledDt);
};

} // namespace engine
