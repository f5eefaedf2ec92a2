#pragma once
// What one ad load asks for. The game sends no targeting, keywords or extras.
#include <string>

namespace services {

struct AdRequest {
    // Who asked (the asking operation's name); kept in the service's request
    // log for QA, never sent as targeting.
    std::string origin;
};

} // namespace services
