// The consent prompt: update, load, show while consent is required, load a
// fresh form after each answer; every error is one error line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsFixture.h"

namespace adstest {
namespace ump_manager_test {

using Strings = std::vector<std::string>;
using services::ServiceOptions;

class AdsConsentPrompt : public AdsFixture {
protected:
    UmpManager* Started(const ServiceOptions& options) {
        Boot(options);
        auto* u = engine::GameObject::Create("UmpManager")->AddComponent<UmpManager>();
        // The frames cover the flow up to a form on screen when consent is required, so tests can
        // check the screen straight away.
        Frames(4);  // start, update, load
        return u;
    }
};

// Status 2 stands for consent still required. Each answer sets a new status and brings a freshly
// loaded form, and that status alone decides whether the form is shown.
TEST_F(AdsConsentPrompt, ARequiredFormIsShownAndReshownOnlyWhileStillRequired) {
    ServiceOptions options;
    options.consentStatus = 2;
    UmpManager* u = Started(options);
    ASSERT_EQ(run->ConsentScreen(), "shown");
    // The parameters of the update request must carry neither the under-age tag nor debug
    // settings.
    const auto& sent = run->consent().lastParameters();
    ASSERT_TRUE(sent);
    EXPECT_FALSE(sent->tagForUnderAgeOfConsent);
    EXPECT_FALSE(sent->debugSettings);

    ASSERT_TRUE(run->ConsentAnswer(2));
    Frames(3);  // answered, a fresh form loads
    EXPECT_EQ(run->ConsentScreen(), "shown") << "still required";

    // Status 3 no longer requires consent, so the round ends with a loaded form that stays off
    // screen.
    ASSERT_TRUE(run->ConsentAnswer(3));
    Frames(3);
    EXPECT_EQ(run->ConsentScreen(), "none");
    EXPECT_NE(u->_consentForm, nullptr) << "the fresh form is loaded but not shown";
    EXPECT_TRUE(engine::Log::Snapshot().empty());
}

// Loading does not depend on the status, only showing does, so in each case the component must
// hold a form that is not on screen.
TEST_F(AdsConsentPrompt, AFormIsLoadedButNotShownUnlessConsentIsRequired) {
    for (const int status : {0, 1, 3}) {
        ServiceOptions options;
        options.consentStatus = status;
        UmpManager* u = Started(options);
        EXPECT_EQ(run->ConsentScreen(), "none") << status;
        EXPECT_NE(u->_consentForm, nullptr) << status;
        engine::GameObject::DestroyImmediate(u->gameObject());
    }
}

TEST_F(AdsConsentPrompt, WithoutAFormNothingIsLoadedShownOrLogged) {
    ServiceOptions options;
    options.consentStatus = 2;
    // Consent is still required here, but no form is available, so the flow ends quietly after the
    // update. This counts as a normal end and not as an error.
    options.consentForm = false;
    UmpManager* u = Started(options);
    EXPECT_EQ(run->ConsentScreen(), "none");
    EXPECT_EQ(u->_consentForm, nullptr);
    EXPECT_TRUE(engine::Log::Snapshot().empty());
}

// Fails one step at a time. A single line proves both that the error is reported and that the
// later steps are not tried, since a further failure would add a line.
TEST_F(AdsConsentPrompt, AnErrorAtAnyStepLogsOneErrorLineAndEndsTheFlow) {
    const std::pair<ServiceOptions::ConsentStep, const char*> cases[] = {
        {ServiceOptions::ConsentStep::Update, "consent error 2: the consent information could not be updated"},
        {ServiceOptions::ConsentStep::Load, "consent error 2: the consent form could not be loaded"},
        {ServiceOptions::ConsentStep::Show, "consent error 5: the consent form could not be shown"},
    };
    for (const auto& [step, line] : cases) {
        // The log carries over from one case to the next, so it is emptied before each.
        engine::Log::Clear();
        ServiceOptions options;
        options.consentStatus = 2;
        options.consentError = step;
        UmpManager* u = Started(options);
        // The extra frames let a failure at the last step arrive and give a repeated attempt time
        // to log a second line.
        Frames(5);
        EXPECT_EQ(run->ConsentScreen(), "none") << line;
        EXPECT_EQ(Errors(), Strings{line});
        EXPECT_TRUE(Infos().empty()) << line;
        engine::GameObject::DestroyImmediate(u->gameObject());
    }
}

} // namespace
} // namespace adstest
