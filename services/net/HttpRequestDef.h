#pragma once
// What one HTTP GET asks for: the address and the limits it runs under.
#include <cstddef>
#include <string>

namespace services {

struct HttpRequestDef {
    std::string url;                    // http or https only; anything else fails the request
    std::size_t maxBodyBytes = 1 << 20;  // a longer body fails the request
    double connectTimeout = 10.0;        // seconds of wall time to reach the server
    double timeout = 30.0;               // seconds of wall time for the whole request
    long maxRedirects = 5;               // followed only to http or https
};

} // namespace services
