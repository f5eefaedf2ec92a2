/*
 * Runs consent as a chain of callbacks: update the consent info, load a form if one is available,
 * show it if the status is Required, then load again once it has been dismissed. Each step asks
 * ServiceLocator for the service anew and stops if there is none. The callbacks hold a handle, so
 * an answer that comes after the manager is gone does nothing. An error at any step is logged and
 * ends the chain.
 */
#include "game/Ads/UmpManager.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "services/ServiceLocator.h"
#include "services/consent/ConsentService.h"

void UmpManager::Start() {
    services::ConsentService* consent = services::ServiceLocator::Consent();
    if (!consent) return;
    services::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    engine::Handle<UmpManager> self(this);
    consent->Update(parameters, [self](std::optional<services::FormError> error) {
        if (UmpManager* m = self.get()) m->OnConsentInfoUpdated(std::move(error));
    });
}

void UmpManager::OnConsentInfoUpdated(std::optional<services::FormError> error) {
    if (error) {
        engine::Log::Error(error->ToString());
        return;
    }
    services::ConsentService* consent = services::ServiceLocator::Consent();
    if (consent && consent->IsConsentFormAvailable()) LoadConsentForm();
}

void UmpManager::LoadConsentForm() {
    services::ConsentService* consent = services::ServiceLocator::Consent();
    if (!consent) return;
    engine::Handle<UmpManager> self(this);
    consent->LoadConsentForm([self](std::unique_ptr<services::ConsentForm> form, std::optional<services::FormError> error) {
        if (UmpManager* m = self.get()) m->OnLoadConsentForm(std::move(form), std::move(error));
    });
}

void UmpManager::OnLoadConsentForm(std::unique_ptr<services::ConsentForm> form, std::optional<services::FormError> error) {
    if (error) {
        engine::Log::Error(error->ToString());
        return;
    }
    // Stored before the status check, so a form that need not be shown is still kept and replaces
    // the previous one.
    _consentForm = std::move(form);
    services::ConsentService* consent = services::ServiceLocator::Consent();
    // This test ends the loop: once the status is no longer Required, the form loaded after the
    // dismissal is not shown.
    if (!consent || !_consentForm || consent->Status() != services::ConsentStatus::Required) return;
    engine::Handle<UmpManager> self(this);
    auto OnShowForm = [self](std::optional<services::FormError> showError) {
        UmpManager* m = self.get();
        if (!m) return;
        if (showError) {
            engine::Log::Error(showError->ToString());
            return;
        }
        // A fresh form; it is shown again only while consent is still required.
        m->LoadConsentForm();
    };
    _consentForm->Show(OnShowForm);
}

void UmpManager::Describe() {
    engine::Describe<UmpManager>("UmpManager")
        .Property("_consentForm", [](const UmpManager& u) { return std::string(u._consentForm ? "consent form" : "none"); });
}
