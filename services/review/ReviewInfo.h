#pragma once
// What a successful review-flow request gives: the ticket to launch that flow.
#include <cstdint>

namespace services {

struct ReviewInfo {
    std::uint64_t flow = 0;  // the service's own number for the requested flow
};

} // namespace services
