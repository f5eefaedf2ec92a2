/*
 * Turns what a drawn frame shows into a queue of sound names: Update queues a panel's sound when
 * the previous frame lacked that panel, and Take empties the queue.
 */
#include "window/core/ScreenCues.h"

#include <algorithm>
#include <utility>

#include "engine/GameObject.h"

namespace render {

namespace {
bool Shown(const UiFrame& frame, const char* name) {
    return std::any_of(frame.nodes.begin(), frame.nodes.end(),
                       [name](const UiNode& n) { return n.object && n.object->name() == name; });
}
} // namespace

void ScreenCues::Update(const UiFrame& frame, bool sceneChanged, bool caught, int countsStarted) {
    // Cleared first, so a panel already up in a new scene's first frame still counts as newly
    // shown.
    if (sceneChanged) m_complete = m_failed = false;
    const bool complete = Shown(frame, "CompletePanel");
    const bool failed = Shown(frame, "FailPanel");
    if (complete && !m_complete) m_due.push_back(kComplete);
    if (failed && !m_failed) m_due.push_back(kFailed);
    m_complete = complete;
    m_failed = failed;
    if (caught) m_due.push_back(kWhistle);
    if (countsStarted > 0) m_due.push_back(kCoin);
}

std::vector<std::string> ScreenCues::Take() { return std::exchange(m_due, {}); }

} // namespace render
