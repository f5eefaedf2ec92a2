#pragma once
// What the advertising service reports when its initialisation has finished.
#include <map>
#include <string>

namespace services {

struct InitializationStatus {
    // Each ad network adapter by name: true when it is ready.
    std::map<std::string, bool> adapters;
};

} // namespace services
