#pragma once
// What an animator's frame advances: the current state and the time in its
// clip. The world keeps those of its animators side by side, so that the
// frame's walk reads a few bytes per animator in address order.
namespace engine {

struct AnimatorClock {
    float stateTime = 0.0f;
    float clipLength = 0.0f;  // of the current state
    int current = -1;         // index into the animator's states
    // No transition can fire: the last evaluation took none, and no parameter
    // has changed since (the state and the values it tested are the same).
    bool settled = false;
};
// Four clocks to a cache line, with 32-bit pointers as with 64-bit ones.
static_assert(sizeof(AnimatorClock) == 16);

} // namespace engine
