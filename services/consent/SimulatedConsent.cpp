/*
 * Plays a consent service whose outcomes come from the options, while the user's part is played
 * through Answer. Everything meets in one shared State: a successful Update makes a form
 * available, LoadConsentForm hands out a Form, Show marks it on screen and parks its callback, and
 * Answer stores the status and releases that callback. Results go out through zero-delay timers
 * instead of inside the call that asked for them.
 */
#include "services/consent/SimulatedConsent.h"

#include <fstream>
#include <iterator>
#include <regex>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace services {

// Holds State weakly, because the game owns the form and may keep it longer than the service; a
// strong pointer would keep State alive with it.
class SimulatedConsent::Form final : public ConsentForm {
public:
    explicit Form(std::weak_ptr<State> state) : m_state(std::move(state)) {}

    void Show(std::function<void(std::optional<FormError>)> done) override {
        // Once the service is gone there are no timers left to report through, so Show does
        // nothing and `done` never runs.
        auto state = m_state.lock();
        if (!state) return;
        std::optional<FormError> error;
        // The order decides which error wins: showing the same form again while it is still on
        // screen gives FormUsed, not the error about another form.
        if (state->options.consentError == ServiceOptions::ConsentStep::Show)
            error = FormError{FormError::FormShowFailed, "the consent form could not be shown"};
        else if (m_used)
            error = FormError{FormError::FormUsed, "this consent form has already been shown"};
        else if (state->onScreen)
            error = FormError{FormError::FormShowFailed, "another consent form is on screen"};
        // A refused Show leaves m_used alone, so a form turned away because another one was on
        // screen can be shown later.
        if (error) {
            state->timers.After(0.0, [done = std::move(done), error] {
                if (done) done(error);
            });
            return;
        }
        m_used = true;
        state->onScreen = true;
        // NOTE: the answer reaches `done` even if this form object is gone by
        // then: the user still answered.
        state->onAnswered = done ? std::move(done) : [](std::optional<FormError>) {};
    }

private:
    std::weak_ptr<State> m_state;
    bool m_used = false;
};

SimulatedConsent::SimulatedConsent(engine::Engine& engine, const ServiceOptions& options)
    : m_state(std::make_shared<State>(engine)) {
    m_state->options = options;
    if (!engine.dataDir().empty()) m_state->answerPath = engine.dataDir() / kAnswerFile;
    LoadAnswer();
}

SimulatedConsent::~SimulatedConsent() = default;

void SimulatedConsent::LoadAnswer() {
    State& s = *m_state;
    if (s.answerPath.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(s.answerPath, ec)) return;
    std::ifstream in(s.answerPath);
    // An empty or unopenable file gives an empty text, which fails the pattern below like any
    // damaged one.
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::smatch match;
    static const std::regex pattern(R"(^\s*\{\s*"status"\s*:\s*([0-3])\s*\}\s*$)");
    if (!std::regex_match(text, match, pattern)) {
        // A damaged answer counts as none: the user is asked again.
        engine::Log::Error("consent", "ignoring unreadable " + s.answerPath.string());
        return;
    }
    // The pattern admits one digit from 0 to 3, so the cast stays within the enum: {"status":3}
    // gives '3' - '0' = 3, Obtained.
    s.answer = static_cast<ConsentStatus>(match[1].str()[0] - '0');
}

void SimulatedConsent::SaveAnswer(State& state) {
    if (state.answerPath.empty() || !state.answer) return;
    const std::filesystem::path temp = state.answerPath.string() + ".tmp";
    {
        // The inner scope closes the stream before the rename. A failed write returns early,
        // leaving the previous file untouched and the new answer in memory only.
        std::ofstream out(temp, std::ios::trunc);
        out << "{\"status\":" << static_cast<int>(*state.answer) << "}\n";
        out.flush();
        if (!out) {
            engine::Log::Error("consent", "cannot write " + temp.string());
            return;
        }
    }
    // Replaced whole, so a crash leaves the old answer or the new one.
    std::error_code ec;
    std::filesystem::rename(temp, state.answerPath, ec);
    if (ec) engine::Log::Error("consent", "cannot write " + state.answerPath.string() + ": " + ec.message());
}

void SimulatedConsent::Update(const ConsentRequestParameters& parameters, UpdateCallback done) {
    State& s = *m_state;
    // Recorded at once, even for an update that will fail, so lastParameters shows what was asked
    // for.
    s.parameters = parameters;
    const bool fails = s.options.consentError == ServiceOptions::ConsentStep::Update;
    s.timers.After(0.0, [state = &s, fails, done = std::move(done)] {
        if (fails) {
            if (done) done(FormError{FormError::Network, "the consent information could not be updated"});
            return;
        }
        // Set before `done` runs, so the callback can already load a form or read the status.
        state->updated = true;
        if (done) done(std::nullopt);
    });
}

// The option alone is not enough: until an update has succeeded, no form is available.
bool SimulatedConsent::IsConsentFormAvailable() const { return m_state->updated && m_state->options.consentForm; }

void SimulatedConsent::LoadConsentForm(LoadCallback done) {
    State& s = *m_state;
    // The outcome is settled now and only delivered later. A load requested before the update's
    // callback has run therefore gets FormUnavailable, even if the update completes before the
    // delivery.
    std::optional<FormError> error;
    if (s.options.consentError == ServiceOptions::ConsentStep::Load)
        error = FormError{FormError::Network, "the consent form could not be loaded"};
    else if (!IsConsentFormAvailable())
        error = FormError{FormError::FormUnavailable, "no consent form is available"};
    std::weak_ptr<State> weak = m_state;
    s.timers.After(0.0, [weak, error, done = std::move(done)] {
        if (!done) return;
        if (error) {
            done(nullptr, error);
            return;
        }
        done(std::make_unique<Form>(weak), std::nullopt);
    });
}

ConsentStatus SimulatedConsent::Status() const {
    const State& s = *m_state;
    // A stored answer wins even before the first update: a saved 3 reports Obtained straight away,
    // while without one the status is Unknown until an update succeeds.
    if (s.answer) return *s.answer;
    return s.updated ? static_cast<ConsentStatus>(s.options.consentStatus) : ConsentStatus::Unknown;
}

bool SimulatedConsent::formOnScreen() const { return m_state->onScreen; }

bool SimulatedConsent::Answer(int status, std::string* error) {
    State& s = *m_state;
    if (!s.onScreen) {
        if (error) *error = "no form on screen";
        return false;
    }
    if (status < 0 || status > 3) {
        if (error) *error = "bad status " + std::to_string(status);
        return false;
    }
    // State is settled and saved before the callback is queued, so `done` sees the new Status and
    // may show another form. A failed save is only logged; the answer still counts for this run.
    s.onScreen = false;
    s.answer = static_cast<ConsentStatus>(status);
    SaveAnswer(s);
    auto done = std::move(s.onAnswered);
    // A moved-from std::function has no specified content, so it is emptied explicitly.
    s.onAnswered = nullptr;
    s.timers.After(0.0, [done = std::move(done)] {
        if (done) done(std::nullopt);
    });
    return true;
}

} // namespace services
