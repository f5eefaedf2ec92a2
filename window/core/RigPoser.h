#pragma once
// Poses a catalog model part by part, without clips: the limbs swing in the
// pattern of the model's body plan with a phase that follows the ground the
// object really covers (so feet do not slide), the body bobs and leans into a
// run, tails sway, ears twitch, heads look about; an attack lunges with the
// jaw wide, an animal carrying a prey chomps, a carried prey dangles, wheels
// roll with the distance, sails spin, a shaking house shakes.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "window/core/AnimPose.h"

namespace render {

struct DrawnModel;

// What the poser is told of one model this frame.
struct RigState {
    Motion motion;         // of the nearest animated ancestor (or none)
    bool carried = false;  // rides a carry point: the prey in an animal's mouth
    bool eating = false;   // its animal carries a prey
};

class RigPoser {
public:
    // The pose of each part of `model` in the model's own space (parents and
    // the whole model's motion included), for the Look on object `id` whose
    // unposed world matrix is `world`; `time` is scaled game seconds.
    void Pose(std::uint64_t id, const DrawnModel& model, const RigState& state, const glm::mat4& world, double time,
              std::vector<glm::mat4>& out);
    // Stride cycles object `id` has walked so far; 0 for one not seen.
    double Cycles(std::uint64_t id) const;
    // Forgets objects not seen since `time` minus a few seconds.
    void Prune(double time);
    std::size_t tracked() const { return m_tracks.size(); }

private:
    struct Track {
        bool seen = false;
        glm::vec3 lastPosition{0.0f};
        double lastTime = 0.0;
        double cycles = 0.0;    // stride cycles walked
        double distance = 0.0;  // ground covered at scale 1, for wheels
        float moving = 0.0f;    // 0 standing to 1 moving, eased
        int triggers = -1;      // attack triggers seen; -1 before the first look
        double lungeStart = -1e9;
        int lunges = 0;         // attacks so far: a gorilla swipes and beats its chest in turn
        double lastSeen = 0.0;
    };
    std::unordered_map<std::uint64_t, Track> m_tracks;
};

} // namespace render
