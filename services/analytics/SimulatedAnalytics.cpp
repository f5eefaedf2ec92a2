#include "services/analytics/SimulatedAnalytics.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace services {

namespace {

// Event names are the game's own, but a JSON text must stay one line.
std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

} // namespace

struct SimulatedAnalytics::Worker {
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;      // the worker waits here for its release
    std::condition_variable finished;  // a late worker's deadline waits here
    bool released = false;   // the delay ran out: complete
    bool abandoned = false;  // the service goes away: end without completing
    bool done = false;       // the completion has run, or was cancelled
    // Where no thread can be started (the browser's plain variant, which a
    // page that is not cross-origin isolated runs, has none), the completion
    // runs on the frame loop at release.
    std::function<void()> onFrameLoop;
};

SimulatedAnalytics::SimulatedAnalytics(engine::Engine& engine, const ServiceOptions& options)
    : m_engine(engine), m_options(options), m_timers(engine) {
    if (!engine.dataDir().empty()) m_eventsPath = engine.dataDir() / kEventsFile;
}

SimulatedAnalytics::~SimulatedAnalytics() {
    for (auto& worker : m_workers) {
        {
            std::lock_guard lock(worker->mutex);
            worker->abandoned = true;
        }
        worker->wake.notify_one();
        if (worker->thread.joinable()) worker->thread.join();
    }
}

std::shared_ptr<DependencyCheck> SimulatedAnalytics::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> done) {
    if (m_options.analyticsThrowStart) throw std::runtime_error("the dependency check could not be started");
    auto check = std::make_shared<DependencyCheck>();
    auto worker = std::make_shared<Worker>();
    const auto status = static_cast<DependencyStatus>(m_options.analyticsStatus);
    auto complete = [this, check, status, done = std::move(done)] {
        check->RunUnlessCancelled([&] {
            {
                std::lock_guard state(m_mutex);
                m_completionThread = std::this_thread::get_id();
            }
            if (done) done(status);
        });
    };
    try {
        worker->thread = std::thread([worker = worker.get(), complete] {
            std::unique_lock lock(worker->mutex);
            worker->wake.wait(lock, [worker] { return worker->released || worker->abandoned; });
            if (worker->abandoned) return;
            lock.unlock();
            complete();
            lock.lock();
            worker->done = true;
            lock.unlock();
            worker->finished.notify_all();
        });
    } catch (const std::system_error&) {
        worker->onFrameLoop = std::move(complete);
    }
    m_workers.push_back(worker);
    m_timers.After(m_options.analyticsDelay, [this, worker] { Release(worker); });
    return check;
}

void SimulatedAnalytics::Release(const std::shared_ptr<Worker>& worker) {
    if (worker->onFrameLoop) {
        std::exchange(worker->onFrameLoop, nullptr)();
        worker->done = true;
        return;
    }
    {
        std::lock_guard lock(worker->mutex);
        worker->released = true;
    }
    // NOTE: not joined here: the completion runs while the frames go on, as
    // a phone's would. The thread is joined when the service goes.
    worker->wake.notify_one();
    m_timers.After(kCompletionGrace, [this, worker] { AwaitLate(worker); });
}

void SimulatedAnalytics::AwaitLate(const std::shared_ptr<Worker>& worker) {
    std::unique_lock lock(worker->mutex);
    if (worker->finished.wait_for(lock, std::chrono::seconds(kLateLimitSeconds), [&] { return worker->done; })) return;
    lock.unlock();
    // The run goes on; the result comes whenever the worker gets to it.
    engine::Log::Error("analytics", "the dependency check is " + std::to_string(kLateLimitSeconds) + " s late");
}

const AnalyticsApp& SimulatedAnalytics::DefaultApp() {
    std::lock_guard lock(m_mutex);
    if (!m_app) m_app = AnalyticsApp{"default"};
    return *m_app;
}

void SimulatedAnalytics::LogEvent(std::string_view name) {
    if (m_options.analyticsThrowEvent) throw std::runtime_error("the event could not be logged");
    std::lock_guard lock(m_mutex);
    m_events.emplace_back(name);
    if (m_eventsPath.empty()) return;
    std::ofstream out(m_eventsPath, std::ios::app);
    out << "{\"event\":" << JsonString(name) << ",\"time\":" << m_engine.unscaledTime() << "}\n";
    out.flush();
    if (!out && !m_fileErrorLogged) {
        m_fileErrorLogged = true;
        engine::Log::Error("analytics", "cannot write " + m_eventsPath.string());
    }
}

std::vector<std::string> SimulatedAnalytics::DrainEvents() {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> out;
    out.swap(m_events);
    return out;
}

bool SimulatedAnalytics::appCreated() const {
    std::lock_guard lock(m_mutex);
    return m_app.has_value();
}

std::optional<std::thread::id> SimulatedAnalytics::completionThread() const {
    std::lock_guard lock(m_mutex);
    return m_completionThread;
}

} // namespace services
