#include "window/core/RigPoser.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "window/core/MeshLibrary.h"
#include "window/core/models/RigModel.h"

namespace render {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;
// Faster than this (units/s at scale 1) counts as moving; slower, the limbs settle.
constexpr float kMovingSpeed = 0.15f;
// A jump further than this in one frame (units at scale 1) is a teleport, not a step.
constexpr float kTeleport = 6.0f;

const glm::vec3 kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);

// Positive swings a limb's foot forward (a turn about -x).
glm::quat Swing(float a) { return glm::angleAxis(-a, kX); }
// Positive tips the nose down and opens a jaw (a turn about +x).
glm::quat Nod(float a) { return glm::angleAxis(a, kX); }

// A quick flick now and then: 0 most of the time.
float Twitch(float t) {
    const float f = t - std::floor(t);
    return f < 0.12f ? std::sin(f / 0.12f * kPi) : 0.0f;
}

struct PartMove {
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 offset{0.0f};
};

} // namespace

double RigPoser::Cycles(std::uint64_t id) const {
    const auto it = m_tracks.find(id);
    return it == m_tracks.end() ? 0.0 : it->second.cycles;
}

void RigPoser::Prune(double time) {
    for (auto it = m_tracks.begin(); it != m_tracks.end();) {
        if (time - it->second.lastSeen > 5.0 || time < it->second.lastSeen - 5.0)
            it = m_tracks.erase(it);
        else
            ++it;
    }
}

void RigPoser::Pose(std::uint64_t id, const DrawnModel& model, const RigState& state, const glm::mat4& world,
                    double time, std::vector<glm::mat4>& out) {
    out.assign(model.parts.size(), glm::mat4(1.0f));
    const float t = static_cast<float>(time);
    // Static things with nothing that turns keep their rest pose, untracked.
    const bool hasWheels = std::any_of(model.parts.begin(), model.parts.end(),
                                       [](const ModelPart& p) { return p.role == PartRole::Wheel; });
    if (!model.moves && !state.motion.shaking) return;

    const glm::vec3 size = model.boundsMax - model.boundsMin;
    const float height = std::max(size.y, 0.1f);
    const float length = std::max(size.z, 0.1f);
    const float stride = model.stride > 0.0f ? model.stride : std::max(0.5f, height * 0.9f);

    // The ground covered since the last frame, at scale 1.
    float speed = 0.0f;
    Track* track = nullptr;
    const bool tracked = model.plan != BodyPlan::Static || hasWheels;
    if (tracked) {
        Track& tr = m_tracks[id];
        track = &tr;
        tr.lastSeen = time;
        const glm::vec3 position(world[3]);
        const float scale = std::max(glm::length(glm::vec3(world[1])), 1e-4f);
        const double dt = time - tr.lastTime;
        if (tr.seen && dt > 0.0) {
            const glm::vec2 step(position.x - tr.lastPosition.x, position.z - tr.lastPosition.z);
            const float d = glm::length(step) / scale;
            if (d < kTeleport && !state.carried) {
                tr.distance += d;
                tr.cycles += d / stride;
                speed = static_cast<float>(d / dt);
            }
            const float target = speed > kMovingSpeed ? 1.0f : 0.0f;
            tr.moving += (target - tr.moving) * std::min(1.0f, static_cast<float>(dt) * 8.0f);
        }
        if (!tr.seen || dt > 0.0) {
            tr.lastPosition = position;
            tr.lastTime = time;
        }
        tr.seen = true;
        // A trigger fired since the last frame starts a lunge; an attack state
        // lunges again and again while it lasts.
        const Motion& m = state.motion;
        const bool inLunge = time - tr.lungeStart <= kLungeSeconds;
        if ((tr.triggers >= 0 && m.attackTriggers > tr.triggers) || (m.attacking && !inLunge)) {
            tr.lungeStart = time;
            ++tr.lunges;
        }
        tr.triggers = m.attackTriggers;
    }

    const Motion& motion = state.motion;
    const float w = track && !state.carried ? track->moving : 0.0f;
    const float phase = track ? static_cast<float>((track->cycles - std::floor(track->cycles)) * kTwoPi) : 0.0f;
    const float s = std::sin(phase);
    const bool running = motion.gait == Gait::Run;
    const float amp = (running ? 0.75f : 0.45f) * w;
    float lunge = -1.0f;
    if (track) {
        const float l = static_cast<float>((time - track->lungeStart) / kLungeSeconds);
        if (l >= 0.0f && l <= 1.0f) lunge = l;
    }
    const float sl = lunge >= 0.0f ? std::sin(lunge * kPi) : 0.0f;
    // Each object breathes and looks about on a clock of its own.
    const float own = static_cast<float>(id % 97) * 0.61f;

    // The whole model: the lunge, the dangle of a carried prey, a shaking house.
    glm::mat4 root(1.0f);
    root = glm::translate(root, glm::vec3(0.0f, 0.0f, 0.12f * length * sl));
    if (state.carried) {
        const glm::vec3 centre = (model.boundsMin + model.boundsMax) * 0.5f;
        root = glm::translate(root, centre);
        root = root * glm::mat4_cast(glm::angleAxis(0.55f + 0.15f * std::sin(t * kTwoPi * 0.8f + own), kZ) *
                                     Nod(0.3f + 0.1f * std::sin(t * kTwoPi * 1.1f)));
        root = glm::translate(root, -centre);
    }
    if (motion.shaking) {
        const float a = 0.05f * std::max(1.0f, height * 0.1f);
        root = glm::translate(root, glm::vec3(a * std::sin(t * kTwoPi * 9.0f), 0.0f, a * std::sin(t * kTwoPi * 11.0f + 1.0f)));
        root = root * glm::mat4_cast(glm::angleAxis(0.015f * std::sin(t * kTwoPi * 7.0f), kZ));
    }

    // Limb swings of the plan's gait: front left, front right, hind left, hind right.
    float fl = 0.0f, fr = 0.0f, hl = 0.0f, hr = 0.0f;
    float bodyLift = 0.0f, bodyPitch = 0.0f, bodyRoll = 0.0f;
    const float twoStep = 0.5f - 0.5f * std::cos(2.0f * phase);  // a bump per footfall
    switch (model.plan) {
    case BodyPlan::Biped:
        hl = amp * s;
        hr = -amp * s;
        fl = -0.4f * amp * s;  // arms swing opposite the legs
        fr = 0.4f * amp * s;
        bodyLift = w * height * (running ? 0.045f : 0.022f) * twoStep;
        bodyRoll = w * 0.04f * s;
        bodyPitch = running ? 0.18f * w : 0.0f;
        break;
    case BodyPlan::Quadruped:
        fl = hr = amp * s;  // diagonal pairs
        fr = hl = -amp * s;
        bodyLift = w * height * (running ? 0.04f : 0.018f) * twoStep;
        bodyPitch = w * 0.03f * std::sin(2.0f * phase) + (running ? 0.08f * w : 0.0f);
        break;
    case BodyPlan::Knuckles:
        fl = fr = amp * s;  // arms together, then legs together
        hl = hr = -amp * s;
        bodyRoll = w * 0.08f * s;
        bodyPitch = w * 0.07f * std::sin(phase) + (running ? 0.1f * w : 0.0f);
        bodyLift = w * height * 0.03f * twoStep;
        break;
    case BodyPlan::Hopper:
        hl = hr = amp * 1.3f * s;                       // both hind legs push
        fl = fr = amp * 1.1f * std::sin(phase - 0.5f * kPi);  // then the front pair lands
        bodyLift = w * height * 0.15f * std::max(0.0f, s);
        bodyPitch = -w * 0.18f * std::cos(phase);
        break;
    default:
        break;
    }
    // Breathing, at rest more than on the move.
    bodyLift += (1.0f - 0.5f * w) * height * 0.008f * std::sin(t * kTwoPi * 0.35f + own);
    bodyPitch += 0.25f * sl;

    float headNod = -0.4f * bodyPitch * (1.0f - sl) + 0.35f * sl;
    float headYaw = (1.0f - w) * (0.3f * std::sin(t * 0.45f + own) + 0.1f * std::sin(t * 1.3f + own * 2.0f));
    float jaw = 0.9f * sl;
    if (state.eating) {
        jaw = std::max(jaw, 0.25f + 0.2f * std::sin(t * kTwoPi * 3.0f));
        headNod += 0.08f * std::sin(t * kTwoPi * 3.0f);
    }
    if (model.plan == BodyPlan::Knuckles && sl > 0.0f) {
        if (track && track->lunges % 2 == 0) {
            // Chest beat: both arms up, fists drumming in turn.
            const float beat = std::sin(t * kTwoPi * 6.0f);
            fl = 1.5f * sl + 0.25f * beat;
            fr = 1.5f * sl - 0.25f * beat;
        } else {
            fr = 2.0f * sl;  // a swipe of the right arm
            fl = 0.3f * sl;
        }
    }
    if (state.carried) {
        // Limbs hang and swing with the carrier's steps.
        const float swingA = 0.35f * std::sin(t * kTwoPi * 1.3f + own);
        const float swingB = 0.35f * std::sin(t * kTwoPi * 1.3f + own + 1.7f);
        fl = 0.7f + swingA;
        fr = 0.7f + swingB;
        hl = -0.6f + swingB;
        hr = -0.6f - swingA;
        headNod = 0.45f;
        headYaw = 0.2f * std::sin(t * kTwoPi * 0.9f);
        jaw = 0.3f;
    }
    const float tailYaw = -0.3f * w * s + 0.12f * std::sin(t * 1.3f + own) + (state.carried ? 0.4f * std::sin(t * 5.0f) : 0.0f);

    for (std::size_t k = 0; k < model.parts.size(); ++k) {
        const ModelPart& part = model.parts[k];
        PartMove move;
        switch (part.role) {
        case PartRole::Body:
            move.offset.y = bodyLift;
            move.rotation = Nod(bodyPitch) * glm::angleAxis(bodyRoll, kZ);
            break;
        case PartRole::Head: move.rotation = glm::angleAxis(headYaw, kY) * Nod(headNod); break;
        case PartRole::Jaw: move.rotation = Nod(jaw); break;
        case PartRole::Tail: move.rotation = glm::angleAxis(tailYaw, kY); break;
        case PartRole::FrontLeft: move.rotation = Swing(fl); break;
        case PartRole::FrontRight: move.rotation = Swing(fr); break;
        case PartRole::HindLeft: move.rotation = Swing(hl); break;
        case PartRole::HindRight: move.rotation = Swing(hr); break;
        case PartRole::Ear: {
            const float side = part.pivot.x >= 0.0f ? 1.0f : -1.0f;
            move.rotation = glm::angleAxis(side * 0.35f * Twitch(t * 0.45f + own + static_cast<float>(k) * 0.37f), kZ);
            break;
        }
        case PartRole::Wheel:
            if (track && part.radius > 1e-3f)
                move.rotation = glm::angleAxis(static_cast<float>(std::fmod(track->distance / part.radius, 2.0 * kPi)), kX);
            break;
        case PartRole::Spin: move.rotation = glm::angleAxis(std::fmod(t * 1.5f, kTwoPi), kZ); break;
        default: break;
        }
        glm::mat4 local = glm::translate(glm::mat4(1.0f), move.offset + part.pivot) * glm::mat4_cast(move.rotation);
        local = glm::translate(local, -part.pivot);
        const glm::mat4& parent = part.parent >= 0 && static_cast<std::size_t>(part.parent) < k
                                      ? out[static_cast<std::size_t>(part.parent)]
                                      : root;
        out[k] = parent * local;
    }
}

} // namespace render
