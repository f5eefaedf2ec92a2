/*
 * Turns the arguments of the headless driver into a DriveOptions, checking values before anything
 * is launched. Arguments are read from left to right, and an option that needs a value consumes
 * the one after it. Names without a branch of their own are looked up in a table and kept as pairs
 * of name and text. The first bad argument ends the parse with a message, and `out` then keeps
 * whatever was already written to it, so use it only after a true result.
 */
#include "drive/DriveOptions.h"

#include <charconv>
#include <cmath>
#include <set>

namespace drive {

namespace {

// from_chars stops at the first character it cannot use, so the pointer test is what refuses
// "0.5s". It also accepts "inf" and "nan", which isfinite turns away.
bool ParseFloat(const std::string& text, float& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(out);
}

// The whole text must be a number: "12x" is refused. Negative numbers pass, so the callers check
// the range.
bool ParseInt(const std::string& text, long long& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// Each service option with the values it takes ("" = a number checked apart).
struct ServiceOption {
    const char* name;
    std::set<std::string> words;  // empty: a number
    // Read only when `words` is empty: true asks for a whole number from min to max, both
    // included; false takes a finite number from 0 up and ignores min and max.
    bool integer = false;
    long long min = 0, max = 0;
};

// An option added here needs no branch in ParseDriveOptions, which finds it by its exact name.
const ServiceOption kServiceOptions[] = {
    {"--ads", {"fill", "nofill"}},
    {"--ads-latency", {}, false},
    {"--ads-init", {"never"}},
    {"--analytics-status", {}, true, 0, 7},
    {"--analytics-delay", {}, false},
    {"--analytics-throw", {"start", "event"}},
    {"--review-error", {}, true, 0, 3},
    {"--consent-status", {}, true, 0, 3},
    {"--consent-form", {"yes", "no"}},
    {"--consent-error", {"update", "load", "show"}},
};

} // namespace

bool ParseDriveOptions(const std::vector<std::string>& args, DriveOptions& out, std::string& error) {
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        // Advances `k` so that the loop does not read the value as an option. The next argument is
        // taken whatever it looks like: "--data-dir --fresh" names a directory called --fresh.
        auto value = [&](std::string& v) {
            if (k + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            v = args[++k];
            return true;
        };
        std::string v;
        if (a == "--fresh") {
            out.session.fresh = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "option --data-dir needs a directory";
                return false;
            }
            out.session.dataDir = v;
        } else if (a == "--dt") {
            if (!value(v)) return false;
            if (!ParseFloat(v, out.dt) || out.dt <= 0.0f || out.dt > 10.0f) {
                error = "bad value for --dt: " + v + " (seconds per frame, above 0 and at most 10)";
                return false;
            }
        } else if (a == "--seed") {
            if (!value(v)) return false;
            long long seed = 0;
            // The upper bound is the largest 32-bit unsigned number, so the cast below loses
            // nothing.
            if (!ParseInt(v, seed) || seed < 0 || seed > 0xFFFFFFFFLL) {
                error = "bad value for --seed: " + v;
                return false;
            }
            out.session.seed = static_cast<std::uint32_t>(seed);
        } else if (a == "--clock") {
            if (!value(v)) return false;
            auto parsed = engine::DateTime::Parse(v);
            if (!parsed) {
                error = "bad value for --clock: " + v + " (expected an ISO 8601 date-time such as 2026-12-23T10:00:00+01:00)";
                return false;
            }
            out.session.clock = *parsed;
        } else if (a == "--set") {
            if (!value(v)) return false;
            const auto eq = v.find('=');
            const auto dot = v.find('.');
            // Both searches find the first match, so VALUE may hold dots and equals signs.
            // "Foo.speed=1.5" has its dot at 3 and its sign at 9, giving Foo, speed and 1.5;
            // "Foo=1.5" is refused because its dot comes after the sign.
            if (eq == std::string::npos || dot == std::string::npos || dot > eq || dot == 0 || dot + 1 == eq) {
                error = "bad value for --set: " + v + " (expected Class.field=VALUE)";
                return false;
            }
            engine::FieldOverride o{v.substr(0, dot), v.substr(dot + 1, eq - dot - 1), v.substr(eq + 1)};
            if (!app::GameSession::CheckOverride(o, &error)) return false;
            out.session.overrides.push_back(std::move(o));
        } else if (a == "--promo-url") {
            if (!value(v)) return false;
            out.promoUrl = v;
        } else {
            const ServiceOption* option = nullptr;
            for (const auto& o : kServiceOptions)
                if (a == o.name) option = &o;
            if (!option) {
                error = "unknown option " + a;
                return false;
            }
            if (!value(v)) return false;
            bool good;
            if (!option->words.empty()) {
                good = option->words.count(v) > 0;
            } else if (option->integer) {
                long long n = 0;
                good = ParseInt(v, n) && n >= option->min && n <= option->max;
            } else {
                float f = 0;
                good = ParseFloat(v, f) && f >= 0.0f;
            }
            if (!good) {
                error = "bad value for " + a + ": " + v;
                return false;
            }
            // Stored as the text given, after the check. A repeated option is appended again, not
            // replaced, so the list keeps command-line order.
            out.serviceOptions.emplace_back(a, v);
        }
    }
    return true;
}

} // namespace drive
