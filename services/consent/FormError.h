#pragma once
// An error of the consent service (update, form load or form show).
#include <string>

namespace services {

struct FormError {
    enum Code : int {
        Internal = 1,
        Network = 2,         // the consent information could not be fetched
        FormUnavailable = 3, // no form to load
        FormUsed = 4,        // a form is shown once
        FormShowFailed = 5,
    };
    int code = Internal;
    std::string message;

    // How the service renders the error: "consent error 2: ...".
    std::string ToString() const { return "consent error " + std::to_string(code) + ": " + message; }
};

} // namespace services
