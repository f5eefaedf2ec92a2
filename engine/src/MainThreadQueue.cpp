/*
 * Collects callbacks under a lock and runs them in posting order.
 */
#include "engine/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> fn) {
    std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(fn));
}

void MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> pending;
    {
        std::lock_guard lock(m_mutex);
        pending.swap(m_queue);
    }
    // Runs unlocked, so fn may Post; that waits for the next call.
    for (auto& fn : pending) fn();
}

} // namespace engine
