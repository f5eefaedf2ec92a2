// The launch options of the simulated services.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "services/ServiceOptions.h"

namespace service_options_test {

using services::ServiceOptions;

// Checks how command-line option pairs become ServiceOptions fields. A default-constructed object
// carries the defaults, and Set takes an option name and its value as text, returns whether it
// accepted them and puts a message in the error string when it did not. The tables below run
// through accepted pairs and refused ones, each on a new object.
TEST(ServiceOptions, DefaultsAreTheProtocolDefaults) {
    const ServiceOptions o;
    EXPECT_TRUE(o.adsFill);
    EXPECT_FLOAT_EQ(o.adsLatency, 0.5f);
    EXPECT_FALSE(o.adsInitNever);
    EXPECT_EQ(o.analyticsStatus, 0);
    EXPECT_FLOAT_EQ(o.analyticsDelay, 0.2f);
    EXPECT_FALSE(o.analyticsThrowStart);
    EXPECT_FALSE(o.analyticsThrowEvent);
    EXPECT_EQ(o.reviewError, 0);
    EXPECT_EQ(o.consentStatus, 1);
    EXPECT_TRUE(o.consentForm);
    EXPECT_EQ(o.consentError, ServiceOptions::ConsentStep::None);
}

// One accepted pair and a predicate that looks at the resulting field. The predicates may compare
// floats with == because 0.25 and 0 are exact in binary.
struct GoodOption {
    const char* option;
    const char* value;
    std::function<bool(const ServiceOptions&)> applied;
};

TEST(ServiceOptions, EachOptionSetsItsField) {
    const GoodOption cases[] = {
        {"--ads", "nofill", [](const ServiceOptions& o) { return !o.adsFill; }},
        {"--ads-latency", "0.25", [](const ServiceOptions& o) { return o.adsLatency == 0.25f; }},
        {"--ads-init", "never", [](const ServiceOptions& o) { return o.adsInitNever; }},
        {"--analytics-status", "7", [](const ServiceOptions& o) { return o.analyticsStatus == 7; }},
        {"--analytics-delay", "0", [](const ServiceOptions& o) { return o.analyticsDelay == 0.0f; }},
        {"--analytics-throw", "start", [](const ServiceOptions& o) { return o.analyticsThrowStart && !o.analyticsThrowEvent; }},
        {"--analytics-throw", "event", [](const ServiceOptions& o) { return o.analyticsThrowEvent && !o.analyticsThrowStart; }},
        {"--review-error", "3", [](const ServiceOptions& o) { return o.reviewError == 3; }},
        {"--consent-status", "2", [](const ServiceOptions& o) { return o.consentStatus == 2; }},
        {"--consent-form", "no", [](const ServiceOptions& o) { return !o.consentForm; }},
        {"--consent-error", "load",
         [](const ServiceOptions& o) { return o.consentError == ServiceOptions::ConsentStep::Load; }},
    };
    for (const auto& c : cases) {
        // A new object for each case keeps an earlier option from satisfying a later predicate;
        // the two --analytics-throw cases also require the other flag to stay off.
        ServiceOptions o;
        std::string error;
        EXPECT_TRUE(o.Set(c.option, c.value, &error)) << c.option << " " << c.value << ": " << error;
        EXPECT_TRUE(c.applied(o)) << c.option << " " << c.value;
    }
}

TEST(ServiceOptions, BadValuesAndUnknownOptionsAreRefusedWithAMessage) {
    // Several values sit just past an accepted one: status 8 after 7, review error 4 after 3.
    // "0.5s" starts with a good number but has trailing text, and "nan" is refused although number
    // parsers commonly accept it.
    const std::pair<const char*, const char*> cases[] = {
        {"--ads", "sometimes"}, {"--ads-latency", "-1"},      {"--ads-latency", "0.5s"},
        {"--ads-init", "now"},  {"--analytics-status", "8"},  {"--analytics-delay", "nan"},
        {"--review-error", "4"}, {"--consent-status", "-1"}, {"--consent-error", "all"},
    };
    for (const auto& [option, value] : cases) {
        ServiceOptions o;
        std::string error;
        EXPECT_FALSE(o.Set(option, value, &error)) << option << " " << value;
        EXPECT_EQ(error, std::string("bad value for ") + option + ": " + value);
    }
    ServiceOptions o;
    std::string error;
    // An unknown name gets its own message, which leaves the value out, so it can be told from a
    // bad value.
    EXPECT_FALSE(o.Set("--ads-colour", "red", &error));
    EXPECT_EQ(error, "unknown option --ads-colour");
}

} // namespace
