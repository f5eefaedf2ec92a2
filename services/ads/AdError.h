#pragma once
// Why a load or a show failed.
#include <string>

namespace services {

struct AdError {
    enum Code : int {
        Internal = 0,       // the service broke
        InvalidRequest = 1, // bad unit or request
        Network = 2,        // no connection
        NoFill = 3,         // no ad to give for this request
        ShowFailed = 4,     // a full-screen ad could not be shown
    };
    int code = Internal;
    std::string message;  // the error's text as the service renders it
};

} // namespace services
