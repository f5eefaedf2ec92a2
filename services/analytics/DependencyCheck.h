#pragma once
// A dependency check in flight. Its completion runs on a worker thread, so
// whoever gave the completion must cancel the check before it goes away.
#include <functional>
#include <mutex>

namespace services {

class DependencyCheck {
public:
    // After this returns the completion never runs; a completion already
    // running is waited for. Thread-safe.
    void Cancel();
    bool cancelled() const;
    // For the service: runs `completion` unless cancelled; false when cancelled.
    bool RunUnlessCancelled(const std::function<void()>& completion);

private:
    mutable std::mutex m_mutex;
    bool m_cancelled = false;
};

} // namespace services
