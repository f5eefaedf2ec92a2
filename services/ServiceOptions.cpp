/*
 * Parses launch options into the fields of ServiceOptions. Set matches the option's name, checks
 * the value and writes a field only when the value is good, so a refused option leaves the
 * settings as they were. Numbers go through two strict parsers that must use up the whole text. A
 * later call for the same option replaces the earlier value, except for the flags that can only be
 * switched on.
 */
#include "services/ServiceOptions.h"

#include <charconv>
#include <cmath>

#include "engine/CharConv.h"

namespace services {

namespace {

bool ParseSeconds(std::string_view text, float& out) {
    float v = 0.0f;
    auto r = engine::FromChars(text.data(), text.data() + text.size(), v);
    // The end-pointer test refuses trailing text such as "0.5s". The isfinite test stops infinity
    // and NaN, which the test for a negative value would let through.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v) || v < 0.0f) return false;
    out = v;
    return true;
}

bool ParseCode(std::string_view text, int max, int& out) {
    int v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // The range includes max: with a max of 3, "3" passes, while "4" and "2x" are refused.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || v < 0 || v > max) return false;
    out = v;
    return true;
}

} // namespace

bool ServiceOptions::Set(std::string_view option, std::string_view value, std::string* error) {
    bool good = true;
    bool known = true;
    if (option == "--ads") {
        good = value == "fill" || value == "nofill";
        if (good) adsFill = value == "fill";
    } else if (option == "--ads-latency") {
        good = ParseSeconds(value, adsLatency);
    } else if (option == "--ads-init") {
        good = value == "never";
        if (good) adsInitNever = true;
    } else if (option == "--analytics-status") {
        good = ParseCode(value, 7, analyticsStatus);
    } else if (option == "--analytics-delay") {
        good = ParseSeconds(value, analyticsDelay);
    } else if (option == "--analytics-throw") {
        good = value == "start" || value == "event";
        // These are two separate flags, so giving the option twice, once with each value, sets
        // both.
        if (value == "start") analyticsThrowStart = true;
        if (value == "event") analyticsThrowEvent = true;
    } else if (option == "--review-error") {
        good = ParseCode(value, 3, reviewError);
    } else if (option == "--consent-status") {
        good = ParseCode(value, 3, consentStatus);
    } else if (option == "--consent-form") {
        good = value == "yes" || value == "no";
        if (good) consentForm = value == "yes";
    } else if (option == "--consent-error") {
        if (value == "update") consentError = ConsentStep::Update;
        else if (value == "load") consentError = ConsentStep::Load;
        else if (value == "show") consentError = ConsentStep::Show;
        else good = false;
    } else {
        known = false;
    }
    if (error) {
        // An unknown name has to be tested by itself, since good is still true when no value was
        // checked.
        if (!known) *error = "unknown option " + std::string(option);
        else if (!good) *error = "bad value for " + std::string(option) + ": " + std::string(value);
    }
    return known && good;
}

} // namespace services
