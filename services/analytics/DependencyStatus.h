#pragma once
// The outcome of the analytics service's dependency check: 0 means analytics
// can be used, every other code says why not.
namespace services {

enum class DependencyStatus : int {
    Ready = 0,
    Disabled = 1,          // turned off on the device
    BadInstall = 2,        // the service's components are damaged
    Missing = 3,           // a component is not installed
    NoPermission = 4,      // the app may not use it
    UpdateNeeded = 5,      // a component is too old
    Updating = 6,          // a component is being updated
    OtherReason = 7,       // unavailable for a reason other than those above
};

// The code's name as the service spells it ("Missing"); "Unknown" outside 0 to 7.
inline const char* DependencyStatusName(int code) {
    constexpr const char* names[] = {"Ready",    "Disabled",     "BadInstall", "Missing",
                                     "NoPermission", "UpdateNeeded", "Updating", "OtherReason"};
    return code >= 0 && code < 8 ? names[code] : "Unknown";
}

} // namespace services
