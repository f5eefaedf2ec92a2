/*
 * Holds one mutex while the completion runs, so Cancel on another thread waits; the completion
 * itself must not call Cancel or cancelled on this check.
 */
#include "services/analytics/DependencyCheck.h"

namespace services {

void DependencyCheck::Cancel() {
    std::lock_guard lock(m_mutex);
    m_cancelled = true;
}

bool DependencyCheck::cancelled() const {
    std::lock_guard lock(m_mutex);
    return m_cancelled;
}

bool DependencyCheck::RunUnlessCancelled(const std::function<void()>& completion) {
    std::lock_guard lock(m_mutex);
    if (m_cancelled) return false;
    if (completion) completion();
    return true;
}

} // namespace services
