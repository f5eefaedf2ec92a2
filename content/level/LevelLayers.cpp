#include "content/level/LevelLayers.h"

#include "engine/PhysicsWorld.h"

namespace content {

namespace {
constexpr unsigned Bit(int layer) { return 1u << layer; }
} // namespace

void LevelLayers::Apply(engine::PhysicsWorld& world) {
    // Each mask also takes the level's layers out of every other layer's row,
    // so the layers of other scenes keep what they meet among themselves.
    world.SetLayerMask(PlayerBody, Bit(Prop) | Bit(CatcherReach));
    world.SetLayerMask(PlayerMouth, Bit(Prey));
    world.SetLayerMask(Prey, Bit(PlayerMouth) | Bit(Waypoint));
    world.SetLayerMask(Waypoint, Bit(Prey) | Bit(CatcherBody));
    world.SetLayerMask(Prop, Bit(PlayerBody));
    world.SetLayerMask(CatcherBody, Bit(Waypoint));
    world.SetLayerMask(CatcherReach, Bit(PlayerBody));
}

} // namespace content
