#pragma once
// How the simulated outside services behave in a run: the drive launch
// options --ads*, --analytics-*, --review-error and --consent-*, with the
// same defaults.
#include <string>
#include <string_view>

namespace services {

struct ServiceOptions {
    enum class ConsentStep { None, Update, Load, Show };

    bool adsFill = true;             // --ads fill|nofill: loads are filled
    float adsLatency = 0.5f;         // --ads-latency: seconds (unscaled) from a load to its result
    bool adsInitNever = false;       // --ads-init never: initialisation never reports back
    double rewardAmount = 10.0;      // what a watched rewarded ad reports earning
    std::string rewardType = "coins";

    int analyticsStatus = 0;         // --analytics-status: 0 available, 1 to 7 unavailable
    float analyticsDelay = 0.2f;     // --analytics-delay: seconds (unscaled) until the check completes
    bool analyticsThrowStart = false;  // --analytics-throw start
    bool analyticsThrowEvent = false;  // --analytics-throw event

    int reviewError = 0;             // --review-error: 0 none, 1 request failed, 2 launch failed, 3 no store

    int consentStatus = 1;           // --consent-status: 0 unknown, 1 not required, 2 required, 3 obtained
    bool consentForm = true;         // --consent-form yes|no
    ConsentStep consentError = ConsentStep::None;  // --consent-error update|load|show

    // Applies one launch option ("--ads-latency", "0.25"). False, with a
    // message in *error, for an unknown option or a bad value.
    bool Set(std::string_view option, std::string_view value, std::string* error = nullptr);
};

} // namespace services
