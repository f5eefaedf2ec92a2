#pragma once
// Runs an HTTP client the way the frame loop does, until nothing is in
// flight; bounded so a stuck request fails the test instead of hanging it.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "services/net/HttpClient.h"
#include "support/TestPictures.h"

namespace nettest {

inline bool RunUntilIdle(services::HttpClient& client, double wallSeconds = 20.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (client.inFlight() > 0 && std::chrono::steady_clock::now() < end) {
        client.WaitForActivity(20);
        client.Poll();
    }
    return client.inFlight() == 0;
}

using testsupport::PngOf;
using testsupport::Rgba;

} // namespace nettest
