#pragma once
// Waits for another thread without hanging a test that goes wrong.
#include <atomic>
#include <chrono>
#include <thread>

namespace testsupport {

// Spins until `flag` is set by another thread; false after `limit` of wall
// time (a bound against a hang, not a measure).
inline bool SpinUntil(const std::atomic<bool>& flag, std::chrono::seconds limit = std::chrono::seconds(5)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!flag.load()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::yield();
    }
    return true;
}

} // namespace testsupport
