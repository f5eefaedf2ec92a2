#pragma once
// The analytics service as it behaves on a phone: the dependency check
// completes on a worker thread of its own, with the status the options give,
// once a delay has run out; events go to the service's log and, one JSON
// object a line, to analytics-events.jsonl in the data directory.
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
    // Unscaled seconds from a check's release to the frame that waits for it
    // if it is late: the check has completed by then.
    static constexpr double kCompletionGrace = 0.1;

    SimulatedAnalytics(engine::Engine& engine, const ServiceOptions& options);
    // Waits for its worker threads; a check still pending never completes.
    ~SimulatedAnalytics() override;
    SimulatedAnalytics(const SimulatedAnalytics&) = delete;
    SimulatedAnalytics& operator=(const SimulatedAnalytics&) = delete;

    // NOTE: the worker is released at step 2 of the frame in which the delay
    // (unscaled) has run out, and completes on its own while the frames go
    // on; it is never joined before the service goes. Frames of the drive or
    // of a test run far faster than the wall clock, and a worker that takes
    // a millisecond to wake would land seconds of game time late, at another
    // frame on every run: so the frame kCompletionGrace after the release
    // waits for a worker that has not completed yet. At a phone's frame rate
    // the worker has long completed by then.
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
    // Waits for a worker still completing; gives up with an error line after
    // kLateLimitSeconds of wall time rather than hang the run.
    void AwaitLate(const std::shared_ptr<Worker>& worker);
    static constexpr int kLateLimitSeconds = 10;

    engine::Engine& m_engine;
    ServiceOptions m_options;
    std::filesystem::path m_eventsPath;  // empty: no file kept
    FrameTimers m_timers;
    mutable std::mutex m_mutex;  // the fields below: the worker threads reach them
    std::optional<AnalyticsApp> m_app;
    std::vector<std::string> m_events;
    std::optional<std::thread::id> m_completionThread;
    bool m_fileErrorLogged = false;
    std::vector<std::shared_ptr<Worker>> m_workers;  // main thread only; joined when the service goes
};

} // namespace services
