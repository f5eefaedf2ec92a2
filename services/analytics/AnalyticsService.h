#pragma once
// The mobile analytics service: a dependency check that must report 0 before
// anything else is used, the default application object, and named events.
#include <functional>
#include <memory>
#include <string_view>

#include "services/analytics/AnalyticsApp.h"
#include "services/analytics/DependencyCheck.h"
#include "services/analytics/DependencyStatus.h"

namespace services {

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    // Checks the service's dependencies and fixes what it can. Returns at
    // once; `done` runs later ON A WORKER THREAD with the status.
    // WARNING: starting the check may throw (std::exception).
    virtual std::shared_ptr<DependencyCheck> CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    // The default application object; the first call creates it. Thread-safe.
    virtual const AnalyticsApp& DefaultApp() = 0;
    // Logs an event without parameters. WARNING: may throw (std::exception).
    virtual void LogEvent(std::string_view name) = 0;
};

} // namespace services
