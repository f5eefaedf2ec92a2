#include "window/core/FollowCamera.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace render {

namespace {

// Things at least this share of the animal's size can hide it.
constexpr float kOccluderShare = 0.5f;
// How far past a wall the pulled-in eye stops, in units.
constexpr float kWallMargin = 0.3f;
// How fast the lead and a pulled-in eye ease back: 1/seconds.
constexpr float kLeadRate = 3.0f;
constexpr float kPullOutRate = 2.5f;
// Faster than an animal runs: the player was moved, not running.
constexpr float kTeleportSpeed = 60.0f;

float SizeOf(const SceneItems& scene) {
    const glm::vec3 s = scene.playerBounds.valid ? scene.playerBounds.size() : glm::vec3(1.0f);
    return std::clamp(std::max({s.x, s.y, s.z}), 0.5f, 40.0f);
}

// From the focus point to the eye, for an animal of `size`.
glm::vec3 Offset(float size) {
    const float pitch = glm::radians(FollowCamera::kPitchDegrees);
    const float distance = 2.6f * size + 8.0f;
    return glm::vec3(0.0f, std::sin(pitch), -std::cos(pitch)) * distance;
}

glm::vec3 FocusOf(glm::vec3 position, float size) { return position + glm::vec3(0.0f, 0.45f * size, 0.0f); }

// One step of a critically damped follower of a target that moves from `from`
// to `to` in this step: exact for a target moving at a steady speed, so the
// path does not depend on how often it is stepped. It keeps no lag behind a
// steady motion and eases over every change of speed.
void FollowStep(glm::vec3& x, glm::vec3& v, glm::vec3 from, glm::vec3 to, float rate, float dt) {
    glm::vec3 u = (to - from) / dt;
    if (glm::length(u) > kTeleportSpeed) {
        u = glm::vec3(0.0f);
        from = to;
    }
    const glm::vec3 c1 = x - from;
    const glm::vec3 c2 = (v - u) + rate * c1;
    const float decay = std::exp(-rate * dt);
    x = to + (c1 + c2 * dt) * decay;
    v = u + (c2 - rate * (c1 + c2 * dt)) * decay;
}

// An item's world box: its mesh's box through its transform.
void WorldBox(const DrawItem& item, const MeshData& mesh, glm::vec3& lo, glm::vec3& hi) {
    const glm::vec3 c = (mesh.boundsMin + mesh.boundsMax) * 0.5f, e = (mesh.boundsMax - mesh.boundsMin) * 0.5f;
    const glm::vec4 rows[3] = {item.instance.row0, item.instance.row1, item.instance.row2};
    for (int k = 0; k < 3; ++k) {
        const glm::vec3 r(rows[k]);
        const float centre = glm::dot(r, c) + rows[k].w;
        const float extent = glm::dot(glm::abs(r), e);
        lo[k] = centre - extent;
        hi[k] = centre + extent;
    }
}

bool Contains(glm::vec3 lo, glm::vec3 hi, glm::vec3 p) {
    return p.x > lo.x && p.x < hi.x && p.y > lo.y && p.y < hi.y && p.z > lo.z && p.z < hi.z;
}

// Where the segment a + t (b - a), t in [0, 1], is inside the box: false when never.
bool Crossing(glm::vec3 lo, glm::vec3 hi, glm::vec3 a, glm::vec3 b, float& enter, float& leave) {
    enter = 0.0f;
    leave = 1.0f;
    const glm::vec3 d = b - a;
    for (int k = 0; k < 3; ++k) {
        if (std::abs(d[k]) < 1e-7f) {
            if (a[k] <= lo[k] || a[k] >= hi[k]) return false;
            continue;
        }
        float t0 = (lo[k] - a[k]) / d[k], t1 = (hi[k] - a[k]) / d[k];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

// Distance from `p` to the segment a-b.
float DistanceToSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = b - a;
    const float t = std::clamp(glm::dot(p - a, d) / std::max(glm::dot(d, d), 1e-9f), 0.0f, 1.0f);
    return glm::distance(p, a + d * t);
}

} // namespace

CameraPose FollowCamera::Behind(glm::vec3 position, float size) {
    size = std::clamp(size, 0.5f, 40.0f);
    CameraPose p;
    p.target = FocusOf(position, size);
    p.eye = p.target + Offset(size);
    p.fovY = glm::radians(kLevelFovDegrees);
    return p;
}

void FollowCamera::Shake(float strength) {
    // A new smash does not cut short a bigger one in hand.
    const float left = m_shakeAge < kShakeTime ? m_shake * (1.0f - m_shakeAge / kShakeTime) : 0.0f;
    m_shake = std::max(strength, left);
    m_shakeAge = 0.0f;
}

void FollowCamera::FollowPlayer(const SceneItems& scene, float dt, bool jump) {
    const float size = SizeOf(scene);
    const glm::vec3 at = scene.playerPosition;
    if (jump) {
        m_size = size;
        m_lead = glm::vec3(0.0f);
        m_lastPlayer = at;
        m_focus = m_lastFocusGoal = FocusOf(at, size);
        m_focusVelocity = glm::vec3(0.0f);
    } else if (dt > 0.0f) {
        m_size += (size - m_size) * (1.0f - std::exp(-kFollowRate * dt));
        // Lead along the heading by how fast the animal goes: it sees where it is going.
        glm::vec3 moved = at - m_lastPlayer;
        moved.y = 0.0f;
        float speed = glm::length(moved) / dt;
        if (speed > kTeleportSpeed) speed = 0.0f;
        glm::vec3 heading(scene.playerForward.x, 0.0f, scene.playerForward.z);
        heading = glm::length(heading) > 1e-4f ? glm::normalize(heading) : glm::vec3(0.0f);
        const glm::vec3 lead = heading * std::min(speed * kLeadTime, 0.8f * m_size + 2.0f);
        m_lead += (lead - m_lead) * (1.0f - std::exp(-kLeadRate * dt));
        m_lastPlayer = at;
        const glm::vec3 goal = FocusOf(at, m_size) + m_lead;
        FollowStep(m_focus, m_focusVelocity, m_lastFocusGoal, goal, kFollowRate, dt);
        m_lastFocusGoal = goal;
    }
    m_eased.target = m_focus;
    m_eased.eye = m_focus + Offset(m_size);
    m_eased.fovY = glm::radians(kLevelFovDegrees);
}

void FollowCamera::KeepInSight(SceneItems& scene, const MeshLibrary& meshes, float dt, bool jump) {
    const glm::vec3 target = m_eased.target, wanted = m_eased.eye;
    const float reach = glm::length(wanted - target);
    const float big = kOccluderShare * m_size;
    const glm::vec3 body = scene.playerBounds.valid ? scene.playerBounds.centre() : target;
    Bounds own = scene.playerBounds;
    if (own.valid) {
        own.min -= glm::vec3(0.25f);
        own.max += glm::vec3(0.25f);
    }
    struct Blocker {
        std::size_t item;
        glm::vec3 lo, hi;
    };
    // Only what comes near the line can hide the animal or hold the eye: a
    // sphere test first keeps this to a handful of boxes in a busy street.
    std::vector<Blocker> near;
    for (std::size_t k = 0; k < scene.items.size(); ++k) {
        const DrawItem& item = scene.items[k];
        if (item.player || item.radius < big || item.mesh < 0 || static_cast<std::size_t>(item.mesh) >= meshes.size()) continue;
        if (DistanceToSegment(item.centre, target, wanted) > item.radius &&
            DistanceToSegment(item.centre, body, wanted) > item.radius)
            continue;
        Blocker b{k, {}, {}};
        WorldBox(item, meshes.mesh(item.mesh), b.lo, b.hi);
        const bool ownLook = own.valid && glm::all(glm::greaterThanEqual(b.lo, own.min)) &&
                             glm::all(glm::lessThanEqual(b.hi, own.max));
        if (ownLook || std::max({b.hi.x - b.lo.x, b.hi.y - b.lo.y, b.hi.z - b.lo.z}) < big) continue;
        near.push_back(b);
    }

    // Pull in along the line to the animal until the eye is out of every box
    // (those round the animal too cannot be left that way: they are faded).
    float need = 1.0f;
    for (int pass = 0; pass < 4; ++pass) {
        const glm::vec3 eye = target + (wanted - target) * need;
        bool moved = false;
        for (const Blocker& b : near) {
            if (!Contains(b.lo, b.hi, eye) || Contains(b.lo, b.hi, target)) continue;
            float enter = 0.0f, leave = 1.0f;
            // From the animal out towards the eye: where it first enters the box.
            if (!Crossing(b.lo, b.hi, target, eye, enter, leave)) continue;
            need = std::max(0.0f, need * enter - kWallMargin / std::max(reach, 1e-3f));
            moved = true;
        }
        if (!moved) break;
    }
    if (jump || need < m_pull)
        m_pull = need;
    else
        m_pull += (need - m_pull) * (1.0f - std::exp(-kPullOutRate * std::max(dt, 0.0f)));

    // Close in, the lead would put the animal at the edge: the view slides
    // back over it, keeping its heading.
    const glm::vec3 animal = m_lastFocusGoal - m_lead;
    m_pose = m_eased;
    m_pose.target = animal + (target - animal) * m_pull;
    m_pose.eye = m_pose.target + (wanted - target) * m_pull;

    // Fade what hides the animal's body or the ground it heads for.
    for (const Blocker& b : near) {
        float enter = 0.0f, leave = 1.0f;
        if (!Crossing(b.lo, b.hi, m_pose.eye, target, enter, leave) && !Crossing(b.lo, b.hi, m_pose.eye, body, enter, leave))
            continue;
        DrawItem& item = scene.items[b.item];
        item.instance.colour.a = std::min(item.instance.colour.a, kFadeAlpha);
        item.transparent = true;
    }
}

void FollowCamera::ApplyShake(float dt) {
    m_clock += std::max(dt, 0.0f);
    if (m_shake <= 0.0f) return;
    m_shakeAge += std::max(dt, 0.0f);
    if (m_shakeAge >= kShakeTime) {
        m_shake = 0.0f;
        return;
    }
    const float left = 1.0f - m_shakeAge / kShakeTime;
    const float a = m_shake * left * left;
    // Off-beat wobbles on each axis, read from the clock so any frame rate shakes alike.
    const float t = m_clock * 6.2831853f;
    const glm::vec3 wobble(std::sin(t * 17.0f), std::sin(t * 23.0f + 1.3f) * 0.7f, std::sin(t * 19.0f + 2.1f) * 0.5f);
    m_pose.eye += wobble * a;
    m_pose.target += wobble * (a * 0.6f);
}

void FollowCamera::Update(SceneItems& scene, const MeshLibrary& meshes, const std::optional<SceneCamera>& camera, float dt) {
    Mode mode;
    if (scene.hasPlayer) {
        mode = Mode::Player;
    } else if (camera) {
        mode = Mode::Scene;
    } else {
        mode = Mode::Overview;
    }
    const bool jump = m_snap || mode != m_mode;
    m_snap = false;
    m_mode = mode;

    if (mode == Mode::Player) {
        FollowPlayer(scene, dt, jump);
        KeepInSight(scene, meshes, dt, jump);
        ApplyShake(dt);
        return;
    }

    CameraPose want;
    if (mode == Mode::Scene) {
        want.eye = camera->position;
        const glm::vec3 f = glm::length(camera->forward) > 1e-6f ? glm::normalize(camera->forward) : glm::vec3(0, 0, 1);
        want.target = camera->position + f * 20.0f;
        want.fovY = glm::radians(55.0f);
    } else if (scene.bounds.valid) {
        // From the front and above, far enough to fit the scene's bounding sphere.
        const glm::vec3 c = scene.bounds.centre();
        const float radius = std::max(glm::length(scene.bounds.size()) * 0.5f, 1.0f);
        want.target = c;
        want.fovY = glm::radians(50.0f);
        want.eye = c + glm::normalize(glm::vec3(0.0f, 0.45f, -1.0f)) * (radius / std::sin(want.fovY * 0.5f));
    }
    if (jump) {
        m_eased = want;
    } else {
        const float k = 1.0f - std::exp(-kFollowRate * std::max(dt, 0.0f));
        m_eased.eye += (want.eye - m_eased.eye) * k;
        m_eased.target += (want.target - m_eased.target) * k;
        m_eased.fovY += (want.fovY - m_eased.fovY) * k;
    }
    m_pose = m_eased;
    ApplyShake(dt);
}

} // namespace render
