/*
 * Animates rising numbers by keeping one run per label id: Update starts, advances or drops runs
 * from the list it is given, and Shown reads the current value without moving time on.
 * LevelEndCounts builds such a list from the labels it finds in a frame.
 */
#include "window/core/CountUp.h"

#include <charconv>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Label.h"

namespace render {

std::int64_t CountUp::Now(const Run& r) {
    if (r.t >= kSeconds) return r.to;
    const float x = r.t / kSeconds;
    // Half way in time gives 1 - 0.5 * 0.5 = 0.75, so a count from 0 to 100 already shows 75.
    const float eased = 1.0f - (1.0f - x) * (1.0f - x);  // fast at first, settling on the number
    return r.from + static_cast<std::int64_t>(std::floor(static_cast<double>(r.to - r.from) * eased));
}

int CountUp::Update(const std::vector<CountedLabel>& labels, float dt) {
    int started = 0;
    std::unordered_map<std::uint64_t, Run> runs;
    for (const CountedLabel& l : labels) {
        const auto old = m_runs.find(l.id);
        Run r;
        if (old == m_runs.end()) {
            r.to = l.value;
            if (l.firstFrom && *l.firstFrom < l.value) {
                r.from = *l.firstFrom;
                r.t = 0.0f;
                ++started;
            }
        } else {
            r = old->second;
            r.t += dt;
            if (l.value > r.to) {
                // Taken before to and t are overwritten, so a second rise carries on from the
                // number on screen instead of jumping.
                r.from = Now(r);
                r.to = l.value;
                r.t = 0.0f;
                ++started;
            } else if (l.value != r.to) {
                r = Run{l.value, l.value, kSeconds};  // a number that falls shows at once
            }
        }
        runs[l.id] = r;
    }
    m_runs = std::move(runs);
    return started;
}

std::optional<std::string> CountUp::Shown(std::uint64_t id) const {
    const auto it = m_runs.find(id);
    if (it == m_runs.end() || it->second.t >= kSeconds) return std::nullopt;
    return std::to_string(Now(it->second));
}

namespace {
std::optional<std::int64_t> Number(const std::string& text) {
    std::int64_t v = 0;
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, v);
    // The whole text must be a number, so "12 coins" gives none.
    if (ec != std::errc() || p != end || text.empty()) return std::nullopt;
    return v;
}
} // namespace

std::vector<CountedLabel> LevelEndCounts(const UiFrame& frame) {
    const UiNode* score = nullptr;
    const UiNode* balance = nullptr;
    for (const UiNode& n : frame.nodes) {
        if (!n.label || !n.object) continue;
        if (n.object->name() == "Score") score = &n;
        if (n.object->name() == "Balance") balance = &n;
    }
    std::vector<CountedLabel> counts;
    const std::optional<std::int64_t> reward = score ? Number(score->label->text) : std::nullopt;
    if (reward) counts.push_back({score->objectId, *reward, 0});
    if (const auto total = balance ? Number(balance->label->text) : std::nullopt) {
        std::optional<std::int64_t> before;
        // A balance of 500 with a reward of 120 counts from 380. A zero reward, or one above the
        // balance, gives no start, and a balance first seen then shows at once.
        if (reward && *reward > 0 && *reward <= *total) before = *total - *reward;
        counts.push_back({balance->objectId, *total, before});
    }
    return counts;
}

} // namespace render
