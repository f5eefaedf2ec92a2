#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <string>

#include "session/drive/CommandSets.h"
#include "session/drive/Driver.h"
#include "services/net/HttpPump.h"
#include "engine/CharConv.h"

namespace drive {

void AddNetCommands(Driver& driver) {
    // net [S]: frames until no HTTP request of the game is in flight, or S
    // seconds of wall time. Between frames it waits for the network (at most
    // one frame's length), so game time runs about as fast as the wall clock
    // while a request is out instead of racing ahead.
    // An hour bounds it, as the frame count bounds `wait`; it also keeps the
    // deadline inside what the clock can hold.
    constexpr double kMaxSeconds = 3600.0;
    driver.AddCommand("net", [&driver](const std::string& args) {
        double limit = 10.0;
        if (!args.empty()) {
            auto r = engine::FromChars(args.data(), args.data() + args.size(), limit);
            if (r.ec != std::errc() || r.ptr != args.data() + args.size() || !std::isfinite(limit) || limit < 0)
                return Driver::Error("net needs seconds of 0 or more");
            if (limit > kMaxSeconds) return Driver::Error("net waits at most 3600 seconds");
        }
        services::HttpClient* client = services::HttpPump::Find();
        const std::uint64_t before = client ? client->completed() : 0;
        using Clock = std::chrono::steady_clock;
        const auto end =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limit));
        const int frameMs = std::max(1, static_cast<int>(driver.options().dt * 1000.0f));
        while ((client = services::HttpPump::Find()) && client->inFlight() > 0) {
            const auto now = Clock::now();
            if (now >= end || driver.engine().platform().quitRequested) break;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
            client->WaitForActivity(static_cast<int>(std::min<long long>(frameMs, std::max<long long>(left, 1))));
            driver.RunFrames(1);
        }
        client = services::HttpPump::Find();
        const std::uint64_t after = client ? client->completed() : 0;
        return Driver::Ok(std::to_string(after >= before ? after - before : 0));
    });
}

} // namespace drive
