#pragma once
// How an animated object's state shows without skeletal clips: walking and
// running bob it (running faster, higher and leaning in), an attack lunges it
// forward and down and back. Read from an Animator (its state name, its bool
// parameters "walk"/"run" and its attack triggers) or from a clip Animation
// (the clip's name). Catalog models are posed part by part instead (RigPoser);
// this pose moves the primitives under an animated object.
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include <glm/glm.hpp>

namespace engine {
class Animation;
class Animator;
} // namespace engine

namespace render {

enum class Gait { Idle, Walk, Run };

struct Motion {
    Gait gait = Gait::Idle;
    int attackTriggers = 0;  // times an attack trigger was set, so far
    bool attacking = false;  // the state or clip itself is an attack
    bool shaking = false;    // a "vibrate" state or bool: a house about to fall
};

Motion ReadMotion(const engine::Animator& animator);
Motion ReadMotion(const engine::Animation& animation);

// The pose at one moment, in world units of an object `height` tall.
struct Pose {
    float lift = 0.0f;     // up
    float advance = 0.0f;  // along the object's forward
    float pitch = 0.0f;    // radians, nose down positive
    float roll = 0.0f;     // radians
};

// `gaitTime`: seconds spent in the gait; `lunge`: 0 to 1 through an attack, or
// below 0 for none.
Pose PoseAt(Gait gait, float gaitTime, float lunge, float height);

// Lunge length, seconds of game time.
inline constexpr float kLungeSeconds = 0.4f;

// Remembers, per object, when an attack began and how tall it was last frame.
class AnimPoser {
public:
    // The pose of object `id` now (`time`: scaled game seconds).
    Pose Update(std::uint64_t id, const Motion& motion, double time);
    void SetHeight(std::uint64_t id, float height);
    // Forgets objects not seen since `time` minus a few seconds.
    void Prune(double time);
    std::size_t tracked() const { return m_tracks.size(); }

private:
    struct Track {
        int triggers = -1;         // last seen count; -1 before the first look
        double lungeStart = -1e9;  // scaled seconds
        Gait gait = Gait::Idle;
        double gaitStart = 0.0;
        float height = 1.0f;
        double lastSeen = 0.0;
    };
    std::unordered_map<std::uint64_t, Track> m_tracks;
};

} // namespace render
