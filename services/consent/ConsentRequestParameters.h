#pragma once
// What a consent information update sends.
#include <optional>
#include <string>
#include <vector>

namespace services {

struct ConsentRequestParameters {
    // Debug settings for testing the form on a device; the game sends none.
    struct DebugSettings {
        int geography = 0;                   // 0 as detected, 1 EEA, 2 elsewhere
        std::vector<std::string> testDevices;
    };
    bool tagForUnderAgeOfConsent = false;  // the user is under the age of consent
    std::optional<DebugSettings> debugSettings;
};

} // namespace services
