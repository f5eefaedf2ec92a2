#pragma once
// The consent service: consent information, status and form. The service
// keeps the user's answer itself; the game stores nothing.
#include <functional>
#include <memory>
#include <optional>

#include "services/consent/ConsentForm.h"
#include "services/consent/ConsentRequestParameters.h"
#include "services/consent/ConsentStatus.h"
#include "services/consent/FormError.h"

namespace services {

class ConsentService {
public:
    using UpdateCallback = std::function<void(std::optional<FormError>)>;
    using LoadCallback = std::function<void(std::unique_ptr<ConsentForm>, std::optional<FormError>)>;

    virtual ~ConsentService() = default;

    // Fetches the consent information; `done` runs later on the main thread.
    virtual void Update(const ConsentRequestParameters& parameters, UpdateCallback done) = 0;
    // Known after a successful update.
    virtual bool IsConsentFormAvailable() const = 0;
    virtual void LoadConsentForm(LoadCallback done) = 0;
    virtual ConsentStatus Status() const = 0;
};

} // namespace services
