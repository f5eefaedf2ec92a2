/*
 * Turns animation names and parameters into a small procedural pose. ReadMotion reduces an
 * Animator or a clip to a Motion; AnimPoser::Update compares that with the track kept for the
 * object to learn when its gait or lunge began, and PoseAt, which keeps no state, maps the elapsed
 * times to offsets. SetHeight affects only later Update calls, and Prune drops stale tracks.
 */
#include "window/core/AnimPose.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/Animation.h"
#include "engine/Animator.h"

namespace render {

namespace {
constexpr float kPi = 3.14159265358979f;

// `word` must be lower case, as only `text` is lowered. The unsigned char matters: std::tolower is
// undefined for negative values.
bool Has(std::string_view text, const char* word) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find(word) != std::string::npos;
}

Gait GaitOfName(std::string_view name) {
    if (Has(name, "run") || Has(name, "sprint") || Has(name, "chase")) return Gait::Run;
    if (Has(name, "walk") || Has(name, "move")) return Gait::Walk;
    return Gait::Idle;
}
} // namespace

Motion ReadMotion(const engine::Animator& animator) {
    Motion m;
    m.gait = GaitOfName(animator.currentState());
    m.attacking = Has(animator.currentState(), "attack");
    m.shaking = Has(animator.currentState(), "vibrate");
    for (const auto& [name, p] : animator.parameters()) {
        using T = engine::Animator::ParamType;
        if (p.type == T::Bool && p.b) {
            if (Has(name, "vibrate")) m.shaking = true;
            const Gait g = GaitOfName(name);
            // A parameter can only raise the gait, so the order in which parameters are visited
            // does not matter.
            if (g == Gait::Run || (g == Gait::Walk && m.gait == Gait::Idle)) m.gait = g;
        } else if (p.type == T::Trigger && Has(name, "attack")) {
            m.attackTriggers += p.fired;
        }
    }
    // The trigger count is kept even when disabled, so Update's stored count stays in step.
    if (!animator.enabled()) {
        m.gait = Gait::Idle;
        m.shaking = false;
    }
    return m;
}

Motion ReadMotion(const engine::Animation& animation) {
    Motion m;
    if (!animation.enabled()) return m;
    m.gait = GaitOfName(animation.clip);
    m.attacking = Has(animation.clip, "attack");
    return m;
}

Pose PoseAt(Gait gait, float gaitTime, float lunge, float height) {
    Pose p;
    if (gait == Gait::Walk) {
        const float step = std::sin(gaitTime * 2.0f * kPi * 1.0f);  // two steps a second
        p.lift = 0.035f * height * std::abs(step);
        p.roll = 0.05f * step;
    } else if (gait == Gait::Run) {
        // The absolute value gives two bobs per sine cycle, so 3.2 steps a second.
        const float step = std::sin(gaitTime * 2.0f * kPi * 1.6f);
        p.lift = 0.08f * height * std::abs(step);
        p.pitch = 0.08f;
        p.roll = 0.03f * step;
    }
    if (lunge >= 0.0f && lunge <= 1.0f) {
        const float s = std::sin(lunge * kPi);
        // Zero at both ends, so a lunge joins the gait's pose without a jump; halfway it advances
        // 0.3 of the height.
        p.advance += 0.3f * height * s;
        p.pitch += 0.22f * s;
        p.lift += 0.04f * height * s;
    }
    return p;
}

Pose AnimPoser::Update(std::uint64_t id, const Motion& motion, double time) {
    Track& t = m_tracks[id];
    t.lastSeen = time;
    // A trigger fired since the last frame starts a lunge; the first look at
    // an object only learns the count, so old attacks do not replay.
    if (t.triggers >= 0 && motion.attackTriggers > t.triggers) t.lungeStart = time;
    t.triggers = motion.attackTriggers;
    if (motion.gait != t.gait) {
        t.gait = motion.gait;
        t.gaitStart = time;
    }
    float lunge = static_cast<float>((time - t.lungeStart) / kLungeSeconds);
    if (motion.attacking && !(lunge >= 0.0f && lunge <= 1.0f)) {
        // An attack state or clip lunges again and again while it lasts.
        lunge = static_cast<float>(std::fmod(time - t.gaitStart, kLungeSeconds * 2.0) / kLungeSeconds);
    }
    // The repeating phase runs from 0 to 2, so half of it is rest: 0.5 s in gives 1.25, hence no
    // lunge.
    if (lunge > 1.0f) lunge = -1.0f;
    return PoseAt(motion.gait, static_cast<float>(time - t.gaitStart), lunge, t.height);
}

void AnimPoser::SetHeight(std::uint64_t id, float height) {
    auto it = m_tracks.find(id);
    // Does nothing for an object that Update has not yet seen.
    if (it != m_tracks.end() && height > 0.0f) it->second.height = height;
}

void AnimPoser::Prune(double time) {
    for (auto it = m_tracks.begin(); it != m_tracks.end();) {
        // The second test catches a clock that has jumped back.
        if (time - it->second.lastSeen > 5.0 || time < it->second.lastSeen - 5.0)
            it = m_tracks.erase(it);
        else
            ++it;
    }
}

} // namespace render
