#pragma once
// Asks the user for consent to advertising data use when the consent service
// says it is required. Runs by itself when its object starts; nothing waits
// for it and the game stores nothing of the answer.
#include <memory>
#include <optional>

#include "engine/Behaviour.h"
#include "services/consent/ConsentForm.h"
#include "services/consent/FormError.h"

class UmpManager : public engine::Behaviour {
    ENGINE_COMPONENT(UmpManager)
public:
    UmpManager() = default;
    // A copy starts without a form.
    UmpManager(const UmpManager& other) : Behaviour(other) {}

    // The form loaded most recently, or none.
    std::unique_ptr<services::ConsentForm> _consentForm;

    void Start() override;

    static void Describe();

private:
    void OnConsentInfoUpdated(std::optional<services::FormError> error);
    void LoadConsentForm();
    void OnLoadConsentForm(std::unique_ptr<services::ConsentForm> form, std::optional<services::FormError> error);
};
