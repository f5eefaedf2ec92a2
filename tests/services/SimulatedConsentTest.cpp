// The simulated consent service: update, form, status, the form on screen
// until answered, and the answer kept in the data directory.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "ServiceFixture.h"
#include "services/consent/SimulatedConsent.h"

namespace servicestest {
namespace simulated_consent_test {

using services::ConsentStatus;
using services::FormError;
using services::ServiceOptions;
using services::SimulatedConsent;

// Walks a simulated consent service through update, load, show and answer, running engine frames
// between the steps so that queued callbacks can arrive. UpdateAndLoad takes a test as far as a
// loaded form; the tests then show it, answer it, or check why there is none. Callbacks write into
// locals of the caller, so each result is read only after frames have run. Tests that depend on
// the stored answer set the data directory before they build the service.
class SimulatedConsentTest : public ServiceFixture {
protected:
    // Runs update and load; the loaded form, or none with *error set.
    std::unique_ptr<services::ConsentForm> UpdateAndLoad(SimulatedConsent& consent, std::optional<FormError>* error) {
        std::optional<FormError> updateError;
        // The callback writes to a local by reference, so the frame run below has to deliver it
        // before this function returns.
        consent.Update({}, [&](std::optional<FormError> e) { updateError = e; });
        Frames(1);
        // A failed update ends the sequence here: no load is requested, and the error handed back
        // is the one from the update.
        if (updateError) {
            *error = updateError;
            return nullptr;
        }
        std::unique_ptr<services::ConsentForm> form;
        // The callback assigns the caller's error on success too, so a good load leaves it empty
        // whatever it held before.
        consent.LoadConsentForm([&](std::unique_ptr<services::ConsentForm> f, std::optional<FormError> e) {
            form = std::move(f);
            *error = e;
        });
        Frames(1);
        return form;
    }
};

TEST_F(SimulatedConsentTest, TheFormCoversTheGameUntilAnsweredAndTheAnswerOutlivesTheRun) {
    TempDir dir;
    // Both service instances below work under this directory, which is how the second one can find
    // what the first one wrote.
    UseDataDir(dir.path());
    ServiceOptions options;
    // Option 2 shows up as Required, but only after the update; until then the status is Unknown.
    options.consentStatus = 2;
    {
        SimulatedConsent consent(Eng(), options);
        EXPECT_EQ(consent.Status(), ConsentStatus::Unknown) << "not known before an update";
        std::optional<FormError> error;
        auto form = UpdateAndLoad(consent, &error);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(consent.Status(), ConsentStatus::Required);

        int answered = 0;
        form->Show([&](std::optional<FormError> e) {
            ++answered;
            EXPECT_FALSE(e);
        });
        EXPECT_TRUE(consent.formOnScreen());
        // Five frames without an answer must not fire the callback: the form waits for the user,
        // not for time to pass.
        Frames(5);
        EXPECT_EQ(answered, 0);
        // Answering takes the form off the screen at once, while the callback is looked for only
        // after another frame.
        ASSERT_TRUE(consent.Answer(3));
        EXPECT_FALSE(consent.formOnScreen());
        Frames(1);
        EXPECT_EQ(answered, 1);
        EXPECT_EQ(consent.Status(), ConsentStatus::Obtained);
    }
    // The comparison is on the exact text, trailing newline included, so a change in the file's
    // layout fails here. Answer 3 is stored as 3 and read as Obtained.
    EXPECT_EQ(ReadFile(dir.path() / SimulatedConsent::kAnswerFile), "{\"status\":3}\n");
    // No update is run on this instance, so Obtained can only come from the stored answer; the
    // first instance started out as Unknown.
    SimulatedConsent later(Eng(), options);
    EXPECT_EQ(later.Status(), ConsentStatus::Obtained) << "the user answered in an earlier run";
}

TEST_F(SimulatedConsentTest, AnErrorAtAStepFailsThatStep) {
    const std::pair<ServiceOptions::ConsentStep, const char*> cases[] = {
        {ServiceOptions::ConsentStep::Update, "consent error 2: the consent information could not be updated"},
        {ServiceOptions::ConsentStep::Load, "consent error 2: the consent form could not be loaded"},
        {ServiceOptions::ConsentStep::Show, "consent error 5: the consent form could not be shown"},
    };
    // With the error at Show, the load first leaves the error empty and the callback of Show then
    // fills it. With the error at Update or Load, the text comes out of UpdateAndLoad and no form
    // exists.
    for (const auto& [step, text] : cases) {
        ServiceOptions options;
        options.consentStatus = 2;
        options.consentError = step;
        SimulatedConsent consent(Eng(), options);
        std::optional<FormError> error;
        auto form = UpdateAndLoad(consent, &error);
        if (form) {
            form->Show([&](std::optional<FormError> e) { error = e; });
            Frames(1);
        }
        ASSERT_TRUE(error) << text;
        EXPECT_EQ(error->ToString(), text);
        EXPECT_FALSE(consent.formOnScreen());
    }
}

TEST_F(SimulatedConsentTest, WithoutAFormNothingLoads) {
    ServiceOptions options;
    options.consentForm = false;
    SimulatedConsent consent(Eng(), options);
    std::optional<FormError> error;
    EXPECT_EQ(UpdateAndLoad(consent, &error), nullptr);
    EXPECT_FALSE(consent.IsConsentFormAvailable());
    ASSERT_TRUE(error);
    // An error of either step would land in this variable, so the code is checked to pin down the
    // reason.
    EXPECT_EQ(error->code, FormError::FormUnavailable);
}

TEST_F(SimulatedConsentTest, AnAnswerNeedsAFormOnScreenAndAFormShowsOnce) {
    ServiceOptions options;
    options.consentStatus = 2;
    SimulatedConsent consent(Eng(), options);
    std::string error;
    // The value 3 is accepted elsewhere, so this refusal is about the missing form and not about
    // the value.
    EXPECT_FALSE(consent.Answer(3, &error));
    EXPECT_EQ(error, "no form on screen");

    std::optional<FormError> loadError;
    auto form = UpdateAndLoad(consent, &loadError);
    ASSERT_NE(form, nullptr);
    form->Show({});
    // A status outside the accepted ones is refused without closing the form, which is why the
    // answer 2 that follows still succeeds.
    EXPECT_FALSE(consent.Answer(4, &error));
    EXPECT_EQ(error, "bad status 4");
    EXPECT_TRUE(consent.Answer(2));
    std::optional<FormError> again;
    // The same form object is shown again after its answer; the refusal comes through the callback
    // as FormUsed.
    form->Show([&](std::optional<FormError> e) { again = e; });
    Frames(1);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->code, FormError::FormUsed);
}

TEST_F(SimulatedConsentTest, ADamagedAnswerFileIsLoggedAndCountsAsNoAnswer) {
    TempDir dir;
    UseDataDir(dir.path());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // service is built. It lacks the closing brace and holds a string where a number is written
    // normally.
    std::ofstream(dir.path() / SimulatedConsent::kAnswerFile) << "{\"status\": \"yes\"";
    ServiceOptions options;
    options.consentStatus = 2;
    SimulatedConsent consent(Eng(), options);
    std::optional<FormError> error;
    UpdateAndLoad(consent, &error);
    EXPECT_EQ(consent.Status(), ConsentStatus::Required);
    ASSERT_EQ(ErrorLines().size(), 1u);
    EXPECT_EQ(ErrorLines()[0], "consent: ignoring unreadable " + (dir.path() / SimulatedConsent::kAnswerFile).string());
}

} // namespace
} // namespace servicestest
