#pragma once
// Work that other threads (service completions) hand to the main thread; it
// runs at step 2 of the next frame, in the order it was posted.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    // Thread-safe.
    void Post(std::function<void()> fn);
    // Runs what was posted before the call; work posted meanwhile waits for the next frame.
    void RunPending();

private:
    std::mutex m_mutex;
    std::vector<std::function<void()>> m_queue;
};

} // namespace engine
