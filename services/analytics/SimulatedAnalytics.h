#pragma once
// The analytics service as it behaves on a phone: the dependency check
// completes on a worker thread of its own after a delay, with the status the
// options give; events go to the service's log and, one JSON object a line,
// to analytics-events.jsonl in the data directory.
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "services/FrameTimers.h"
#include "services/ServiceOptions.h"
#include "services/analytics/AnalyticsService.h"

namespace engine {
class Engine;
}

namespace services {

class SimulatedAnalytics final : public AnalyticsService {
public:
    static constexpr const char* kEventsFile = "analytics-events.jsonl";

    SimulatedAnalytics(engine::Engine& engine, const ServiceOptions& options);
    // Waits for its worker threads; a check still pending never completes.
    ~SimulatedAnalytics() override;
    SimulatedAnalytics(const SimulatedAnalytics&) = delete;
    SimulatedAnalytics& operator=(const SimulatedAnalytics&) = delete;

    // NOTE: the worker is released at step 2 of the frame in which the delay
    // (unscaled) has run out, and that frame waits for its completion, so
    // the main thread sees the result at the same frame on every machine.
    std::shared_ptr<DependencyCheck> CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    const AnalyticsApp& DefaultApp() override;
    void LogEvent(std::string_view name) override;

    // Event names logged since the last drain, oldest first; clears them.
    std::vector<std::string> DrainEvents();
    bool appCreated() const;
    // The thread the last completion ran on (none before the first).
    std::optional<std::thread::id> completionThread() const;

private:
    struct Worker;
    void Release(const std::shared_ptr<Worker>& worker);

    engine::Engine& m_engine;
    ServiceOptions m_options;
    std::filesystem::path m_eventsPath;  // empty: no file kept
    FrameTimers m_timers;
    mutable std::mutex m_mutex;  // the fields below: the worker threads reach them
    std::optional<AnalyticsApp> m_app;
    std::vector<std::string> m_events;
    std::optional<std::thread::id> m_completionThread;
    bool m_fileErrorLogged = false;
    std::vector<std::shared_ptr<Worker>> m_workers;  // main thread only
};

} // namespace services
