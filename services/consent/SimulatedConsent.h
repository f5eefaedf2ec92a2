#pragma once
// The consent service as it behaves on a phone: every step completes in the
// next frame; a shown form covers the game until the user answers it; the
// answer is kept in consent.json in the data directory, so a later run
// reports it instead of the options' status. Main thread only.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "services/FrameTimers.h"
#include "services/ServiceOptions.h"
#include "services/consent/ConsentService.h"

namespace engine {
class Engine;
}

namespace services {

class SimulatedConsent final : public ConsentService {
public:
    static constexpr const char* kAnswerFile = "consent.json";

    SimulatedConsent(engine::Engine& engine, const ServiceOptions& options);
    ~SimulatedConsent() override;

    void Update(const ConsentRequestParameters& parameters, UpdateCallback done) override;
    bool IsConsentFormAvailable() const override;
    void LoadConsentForm(LoadCallback done) override;
    ConsentStatus Status() const override;

    // ---- The user ------------------------------------------------------------
    bool formOnScreen() const;
    // Completes the shown form, leaving `status`. False with "no form on
    // screen" or "bad status N" in *error.
    bool Answer(int status, std::string* error = nullptr);
    // What the last update sent.
    const std::optional<ConsentRequestParameters>& lastParameters() const { return m_state->parameters; }

private:
    class Form;
    struct State {
        explicit State(engine::Engine& engine) : timers(engine) {}
        FrameTimers timers;
        ServiceOptions options;
        std::filesystem::path answerPath;  // empty: the answer is kept in memory only
        std::optional<ConsentStatus> answer;  // the user's stored answer
        bool updated = false;
        std::optional<ConsentRequestParameters> parameters;
        bool onScreen = false;
        std::function<void(std::optional<FormError>)> onAnswered;  // the shown form's callback
    };
    void LoadAnswer();
    static void SaveAnswer(State& state);
    std::shared_ptr<State> m_state;
};

} // namespace services
