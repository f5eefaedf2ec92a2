#pragma once
// How one HTTP request ended.
#include <string>

namespace services {

struct HttpResponse {
    // The server answered and the whole body was read. False for a transport
    // failure: no answer, a time-out, a refused redirect, a body over the limit.
    bool ok = false;
    long status = 0;     // HTTP status code; 0 without an answer
    std::string body;    // empty unless ok
    // Why it failed: the transport error, or the status line of an HTTP error
    // status ("HTTP/1.1 404 Not Found"). Empty for a success.
    std::string error;

    bool httpError() const { return ok && status >= 400; }
};

} // namespace services
