#pragma once
// Coins that count up: when a watched label's number rises, the window draws
// it counting from the old value to the new over kSeconds. The label's own
// text is always the real number; only what is drawn runs behind.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "window/core/UiLayout.h"

namespace render {

struct CountedLabel {
    std::uint64_t id = 0;
    std::int64_t value = 0;
    // Where the number counts from the first time it is seen (none: it shows at once).
    std::optional<std::int64_t> firstFrom;
};

class CountUp {
public:
    static constexpr float kSeconds = 0.8f;

    // This frame's watched labels, `dt` seconds after the last. Returns how
    // many began counting up in it. Labels no longer watched are forgotten.
    int Update(const std::vector<CountedLabel>& labels, float dt);
    void Clear() { m_runs.clear(); }
    // The text to draw for label `id` while it counts, else none.
    std::optional<std::string> Shown(std::uint64_t id) const;

private:
    struct Run {
        std::int64_t from = 0, to = 0;
        float t = kSeconds;
    };
    static std::int64_t Now(const Run& r);
    std::unordered_map<std::uint64_t, Run> m_runs;
};

// The level end's numbers: the reward ("Score") counts up from 0, the balance
// ("Balance") from what it was before the reward.
std::vector<CountedLabel> LevelEndCounts(const UiFrame& frame);

} // namespace render
