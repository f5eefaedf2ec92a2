#pragma once
// The level scene's collision layers and which of them meet. Only the pairs
// the game reacts to are tested: the player's body against props and the
// catchers' reach, its mouth against prey, and prey and catchers against the
// waypoint triggers of their routes.
namespace engine {
class PhysicsWorld;
}

namespace content {

struct LevelLayers {
    static constexpr int PlayerBody = 8;
    static constexpr int PlayerMouth = 9;
    static constexpr int Prey = 10;
    static constexpr int Waypoint = 11;
    static constexpr int Prop = 12;
    static constexpr int CatcherBody = 13;
    static constexpr int CatcherReach = 14;

    // Sets the layer matrix for the level scene.
    static void Apply(engine::PhysicsWorld& world);
};

} // namespace content
