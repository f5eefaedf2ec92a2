#pragma once
// Where a replay meets the HTTP client: a recording hears every response the
// game receives; a replay answers the game's requests from the recording
// instead of the network. At most one is installed at a time (one session a
// process). Main thread only.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "services/net/HttpResponse.h"

namespace services {

class HttpTap {
public:
    virtual ~HttpTap() = default;

    // Recording: the game is about to receive `response` to its request
    // number `id` (from 1, in the order of the client's requests).
    virtual void Delivered(std::uint64_t id, const std::string& url, const HttpResponse& response) = 0;
    // Replay: no request goes to the network; each waits for TakeDue.
    virtual bool Replaying() const = 0;
    // Replay: the responses due in this frame's poll, in the order they were
    // received, each with its request number and the address it was asked of.
    struct Due {
        std::uint64_t id = 0;
        std::string url;
        HttpResponse response;
    };
    virtual std::vector<Due> TakeDue() = 0;
    // Replay: a due response that this client cannot deliver (no such
    // request, or one to another address).
    virtual void Unmatched(const Due& due, const std::string& why) = 0;

    static void Install(HttpTap* tap) { s_current = tap; }
    static HttpTap* Current() { return s_current; }

private:
    static inline HttpTap* s_current = nullptr;
};

} // namespace services
