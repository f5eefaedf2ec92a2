#include "render/core/ControlFinder.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/Button.h"

namespace render {

namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}
} // namespace

bool IsAttackOperation(std::string_view operation) { return Lower(operation).find("attack") != std::string::npos; }

int BackRank(std::string_view operation) {
    const std::string op = Lower(operation);
    auto has = [&](const char* word) { return op.find(word) != std::string::npos; };
    if (has("close") || has("back") || has("resume") || has("cancel") || op.ends_with("no")) return 0;
    if (has("pause")) return 1;
    if (op.starts_with("exit")) return 2;
    return -1;
}

int FindAttackControl(const UiFrame& frame) {
    int found = -1;
    for (int k : frame.FocusableButtons()) {
        const auto& listeners = frame.nodes[static_cast<std::size_t>(k)].button->listeners;
        if (std::any_of(listeners.begin(), listeners.end(),
                        [](const engine::ButtonListener& l) { return IsAttackOperation(l.operation); }))
            found = k;  // the topmost
    }
    return found;
}

int FindBackControl(const UiFrame& frame) {
    int best = -1;
    int bestRank = 3;
    for (int k : frame.FocusableButtons()) {
        for (const auto& l : frame.nodes[static_cast<std::size_t>(k)].button->listeners) {
            const int rank = BackRank(l.operation);
            // Later nodes are drawn over earlier ones: on a tie the later wins.
            if (rank >= 0 && rank <= bestRank) {
                bestRank = rank;
                best = k;
            }
        }
    }
    return best;
}

} // namespace render
