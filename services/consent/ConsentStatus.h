#pragma once
// The user's consent to advertising data use, as the consent service knows it.
namespace services {

enum class ConsentStatus : int {
    Unknown = 0,      // not yet determined
    NotRequired = 1,
    Required = 2,     // the form must be shown
    Obtained = 3,
};

} // namespace services
