#pragma once
// What the level's HUD does on top of what the game sets: the window watches
// the numbers the game writes (counter and score labels, the energy bar's
// fill) frame by frame and turns each change into feedback. A counter that
// goes down pulses its icon and ticks its number; a counter the level asked
// for that reaches 0 shows as done; the energy bar goes from green through
// yellow to red and throbs when low; every rise of the score sends a "+N"
// from where the prey or prop vanished to the score, which pulses as it lands.
// Keyed by object id, reset on a scene change; no GL, so it is tested alone.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>

#include "window/core/FollowCamera.h"
#include "window/core/UiLayout.h"

namespace render {

class HudEffects {
public:
    static constexpr float kPulseSeconds = 0.3f;  // an icon's or the score's pulse
    static constexpr float kPulseGrow = 0.35f;    // how much bigger at its height
    static constexpr float kFlySeconds = 0.7f;    // a "+N" on its way to the score
    static constexpr float kLowEnergy = 0.25f;    // the bar throbs below this fill

    struct Popup {
        std::string text;      // "+500"
        glm::vec2 position;    // window pixels, its centre
        float alpha = 1.0f;
        float scale = 1.0f;    // of its text size
    };

    // Reads `frame` after `dt` unscaled seconds. `vanished`: window points
    // where something left the world this frame; a "+N" starts at one of them.
    void Update(const UiFrame& frame, float dt, const std::vector<glm::vec2>& vanished, bool sceneChanged);

    // 1 at rest; more while the object pulses (a counter's icon and number,
    // the score panel and number).
    float Pulse(std::uint64_t objectId) const;
    // A counter icon whose level asked for its kind and whose count is 0.
    bool Done(std::uint64_t iconId) const { return m_done.count(iconId) > 0; }
    // A counter icon of a kind the level does not ask for (its count has
    // been 0 from the start): drawn faint, so the strip shows the goals.
    bool Unasked(std::uint64_t iconId) const { return m_unasked.count(iconId) > 0; }
    // The same, by the counter's number label.
    bool UnaskedCount(std::uint64_t labelId) const { return m_unaskedCounts.count(labelId) > 0; }
    // The energy bar's fill object, 0 when the frame has none.
    std::uint64_t energyFill() const { return m_energyId; }
    // The fill's colour now: its level's colour, brightened in the throb when low.
    glm::vec4 EnergyColourNow() const;
    // 0 (rest) to 1 (brightest) of the low-energy throb.
    float EnergyThrob() const;
    std::vector<Popup> Popups() const;

    // Green when full, yellow at half, red when empty.
    static glm::vec4 EnergyColour(float fill);
    // Where the view of `camera` in a window of `window` pixels shows `world`;
    // none behind the camera.
    static std::optional<glm::vec2> Project(const CameraPose& camera, glm::vec2 window, glm::vec3 world);

private:
    struct Flying {
        int amount = 0;
        glm::vec2 from{0.0f}, to{0.0f};
        float age = 0.0f;
    };
    void Reset();
    void StartPulse(std::uint64_t id) { m_pulse[id] = 0.0f; }

    std::unordered_map<std::uint64_t, int> m_counts;       // counter label -> last count
    std::unordered_set<std::uint64_t> m_asked;             // counter labels seen above 0 in this scene
    std::unordered_set<std::uint64_t> m_done;              // icons of counters done
    std::unordered_set<std::uint64_t> m_unasked;           // icons of counters never above 0
    std::unordered_set<std::uint64_t> m_unaskedCounts;     // their number labels
    std::unordered_map<std::uint64_t, float> m_pulse;      // object -> seconds into its pulse
    std::uint64_t m_scoreLabel = 0, m_scorePanel = 0;
    std::optional<int> m_score;
    std::vector<Flying> m_flying;
    std::uint64_t m_energyId = 0;
    float m_energy = 1.0f;
    float m_clock = 0.0f;
};

} // namespace render
