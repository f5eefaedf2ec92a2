/*
 * Compares the numbers in each UI frame with those kept from the last one and turns the
 * differences into ages and id sets. Update first ages the running pulses and flights, then walks
 * the nodes, so a change seen in this frame starts at age zero. The const getters compute sizes,
 * colours and positions from those ages without changing them, so drawing may ask repeatedly
 * between updates. Project stands apart from that state: it maps a world point to window pixels.
 */
#include "window/core/HudEffects.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"

namespace render {

namespace {

constexpr float kPi = 3.14159265f;

// The whole text must be an int: "12" gives 12, while "", "+4", "3/5" or an overflowing number
// give none.
std::optional<int> Number(const std::string& text) {
    int v = 0;
    const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (err != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// Strictly longer, so a label named just "Count" does not match and the part before the tail is
// never empty.
bool EndsWith(const std::string& s, std::string_view tail) {
    return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

const std::string& NameOf(const UiNode& n) {
    static const std::string none;
    return n.object ? n.object->name() : none;
}

// The node named `name` with the same UI parent as `of`, or -1.
int Sibling(const UiFrame& frame, const UiNode& of, const std::string& name) {
    for (std::size_t k = 0; k < frame.nodes.size(); ++k)
        if (frame.nodes[k].parent == of.parent && NameOf(frame.nodes[k]) == name) return static_cast<int>(k);
    return -1;
}

// Eases in and out: 0, 0.5 and 1 stay put, while 0.25 becomes about 0.16.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

} // namespace

// The clock keeps running, as it only sets the throb's phase. Clearing the score stops a new
// scene's first value from counting as a rise.
void HudEffects::Reset() {
    m_counts.clear();
    m_asked.clear();
    m_done.clear();
    m_unasked.clear();
    m_unaskedCounts.clear();
    m_pulse.clear();
    m_scoreLabel = m_scorePanel = 0;
    m_score.reset();
    m_flying.clear();
    m_energyId = 0;
    m_energy = 1.0f;
}

void HudEffects::Update(const UiFrame& frame, float dt, const std::vector<glm::vec2>& vanished, bool sceneChanged) {
    if (sceneChanged) Reset();
    m_clock += dt;
    for (auto it = m_pulse.begin(); it != m_pulse.end();) {
        it->second += dt;
        it = it->second >= kPulseSeconds ? m_pulse.erase(it) : std::next(it);
    }
    // Runs after the pulses have aged, so a landing pulse starts at 0 rather than already one
    // frame old.
    for (auto it = m_flying.begin(); it != m_flying.end();) {
        it->age += dt;
        if (it->age < kFlySeconds) {
            ++it;
            continue;
        }
        // Landed: the score takes it in.
        if (m_scorePanel) StartPulse(m_scorePanel);
        if (m_scoreLabel) StartPulse(m_scoreLabel);
        it = m_flying.erase(it);
    }

    // Cleared each frame so a vanished bar reports 0; the last fill stays in m_energy.
    m_energyId = 0;
    std::size_t nextVanished = 0;
    for (const UiNode& n : frame.nodes) {
        const std::string& name = NameOf(n);
        if (name == "EnergyFill" && n.image) {
            m_energyId = n.objectId;
            m_energy = std::clamp(n.image->fillAmount, 0.0f, 1.0f);
            continue;
        }
        if (!n.label) continue;
        const std::optional<int> value = Number(n.label->text);
        if (!value) continue;
        if (EndsWith(name, "Count")) {
            // "CowCount" loses its five-letter tail and looks for "CowIcon" beside it.
            const int icon = Sibling(frame, n, name.substr(0, name.size() - 5) + "Icon");
            if (icon < 0) continue;
            const std::uint64_t iconId = frame.nodes[static_cast<std::size_t>(icon)].objectId;
            const auto last = m_counts.find(n.objectId);
            // A first sighting has nothing to compare with, so only a later drop, such as 5 to 4,
            // pulses.
            if (last != m_counts.end() && *value < last->second) {
                StartPulse(iconId);
                StartPulse(n.objectId);
            }
            m_counts[n.objectId] = *value;
            // The game writes 0 for the kinds a level does not ask for, from the start.
            if (*value > 0) m_asked.insert(n.objectId);
            if (*value == 0 && m_asked.count(n.objectId))
                m_done.insert(iconId);
            else
                m_done.erase(iconId);
            if (m_asked.count(n.objectId)) {
                m_unasked.erase(iconId);
                m_unaskedCounts.erase(n.objectId);
            } else {
                m_unasked.insert(iconId);
                m_unaskedCounts.insert(n.objectId);
            }
        } else if (name == "Score" && n.parent >= 0 && NameOf(frame.nodes[static_cast<std::size_t>(n.parent)]) == "ScorePanel") {
            m_scoreLabel = n.objectId;
            m_scorePanel = frame.nodes[static_cast<std::size_t>(n.parent)].objectId;
            // The first score seen only sets the base. Going 500, 200, 300 sends one "+100",
            // because falls are stored too.
            if (m_score && *value > *m_score) {
                Flying f;
                f.amount = *value - *m_score;
                f.to = n.rect.centre();
                // Each rise takes the next vanished point; with none left, it hops on the score
                // itself.
                f.from = nextVanished < vanished.size() ? vanished[nextVanished++] : f.to;
                m_flying.push_back(f);
            }
            m_score = *value;
        }
    }
}

float HudEffects::Pulse(std::uint64_t objectId) const {
    const auto it = m_pulse.find(objectId);
    if (it == m_pulse.end()) return 1.0f;
    // Half a sine wave: 1 at the start, 1.35 after 0.15 s, and 1 again at 0.3 s.
    return 1.0f + kPulseGrow * std::sin(kPi * std::clamp(it->second / kPulseSeconds, 0.0f, 1.0f));
}

glm::vec4 HudEffects::EnergyColour(float fill) {
    const glm::vec3 red(0.9f, 0.16f, 0.12f), yellow(1.0f, 0.84f, 0.1f), green(0.46f, 1.0f, 0.01f);
    const float f = std::clamp(fill, 0.0f, 1.0f);
    // Two blends meet at yellow: a fill of 0.25 gives (0.95, 0.5, 0.11).
    const glm::vec3 c = f < 0.5f ? glm::mix(red, yellow, f / 0.5f) : glm::mix(yellow, green, (f - 0.5f) / 0.5f);
    return glm::vec4(c, 1.0f);
}

float HudEffects::EnergyThrob() const {
    if (m_energy >= kLowEnergy) return 0.0f;
    return 0.5f - 0.5f * std::cos(2.0f * kPi * 2.5f * m_clock);  // two and a half beats a second
}

glm::vec4 HudEffects::EnergyColourNow() const {
    const glm::vec4 c = EnergyColour(m_energy);
    return glm::vec4(glm::mix(glm::vec3(c), glm::vec3(1.0f, 0.85f, 0.8f), 0.45f * EnergyThrob()), c.a);
}

std::vector<HudEffects::Popup> HudEffects::Popups() const {
    std::vector<Popup> out;
    out.reserve(m_flying.size());
    for (const Flying& f : m_flying) {
        const float t = std::clamp(f.age / kFlySeconds, 0.0f, 1.0f);
        Popup p;
        p.text = "+" + std::to_string(f.amount);
        // It jumps up a little first, then goes to the score.
        const glm::vec2 lift(0.0f, -40.0f * std::sin(kPi * t) * (1.0f - t) * (1.0f - t));
        // Window y grows downwards, so the negative lift raises the text, about 16 pixels at t =
        // 0.25, and is zero at both ends.
        p.position = glm::mix(f.from, f.to, Smooth(t)) + lift;
        p.alpha = 1.0f - 0.75f * t * t;
        p.scale = 1.0f + 0.4f * (1.0f - t);
        out.push_back(p);
    }
    return out;
}

std::optional<glm::vec2> HudEffects::Project(const CameraPose& camera, glm::vec2 window, glm::vec3 world) {
    // The scene renderer's view: left-handed, y up.
    const float aspect = window.x / std::max(window.y, 1.0f);
    glm::vec3 up(0, 1, 0);
    // The tiny z offset keeps normalize from dividing by zero when eye and target coincide.
    // Looking straight up or down makes y useless as the up vector, so z replaces it.
    if (glm::length(glm::cross(glm::normalize(camera.target - camera.eye + glm::vec3(0, 0, 1e-6f)), up)) < 1e-3f)
        up = glm::vec3(0, 0, 1);
    const glm::mat4 viewProj =
        glm::perspectiveLH_NO(camera.fovY, aspect, 0.3f, 1000.0f) * glm::lookAtLH(camera.eye, camera.target, up);
    const glm::vec4 clip = viewProj * glm::vec4(world, 1.0f);
    if (clip.w <= 1e-4f) return std::nullopt;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Flips y: in an 800 by 600 window, (-1, 1) becomes (0, 0). Points outside the window are
    // returned too.
    return glm::vec2((ndc.x * 0.5f + 0.5f) * window.x, (0.5f - ndc.y * 0.5f) * window.y);
}

} // namespace render
