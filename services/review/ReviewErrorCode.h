#pragma once
// Error codes of the store review service.
namespace services {

enum class ReviewErrorCode : int {
    None = 0,
    RequestFailed = 1,  // requesting the review flow failed
    LaunchFailed = 2,   // launching the review flow failed
    StoreMissing = 3,   // the app store is not present on the device
};

} // namespace services
