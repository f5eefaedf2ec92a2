#pragma once
// A loaded consent form; shown at most once.
#include <functional>
#include <optional>

#include "services/consent/FormError.h"

namespace services {

class ConsentForm {
public:
    virtual ~ConsentForm() = default;
    // Covers the game until the user completes the form; `done` (main
    // thread) gets an error, or none once the user has answered.
    virtual void Show(std::function<void(std::optional<FormError>)> done) = 0;
};

} // namespace services
