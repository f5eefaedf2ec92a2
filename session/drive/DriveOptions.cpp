/*
 * Turns the command line of a drive session into DriveOptions, one argument at a time from left to
 * right. Options that take a value consume the argument after them, and each value is checked
 * before it is stored. The first bad one stops the parse with a message, leaving `out` with
 * whatever was stored before it, so the caller must not use `out` after a false return. A repeated
 * plain option replaces the earlier value, while --set adds one override each time. The promo
 * address is settled after the loop, since it depends on all the overrides.
 */
#include "session/drive/DriveOptions.h"

#include <charconv>
#include <cmath>

#include "engine/CharConv.h"

namespace drive {

namespace {

constexpr float kMinDt = 0.0001f;
constexpr float kMaxDt = 10.0f;

// The number has to fill the whole text, so "0.02s" fails, and infinities and NaN are refused.
bool ParseFloat(const std::string& text, float& out) {
    auto r = engine::FromChars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(out);
}

// from_chars takes neither leading spaces nor a plus sign, and a value outside long long fails
// like any other bad text.
bool ParseInt(const std::string& text, long long& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

} // namespace

bool ParseDriveOptions(const std::vector<std::string>& args, DriveOptions& out, std::string& error) {
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        // Moves `k` on to the value, so the loop does not read it as an option. Whatever follows
        // is taken as it is: "--dt --fresh" tries to read "--fresh" as a number.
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
            // No device runs frames shorter than a ten-thousandth of a second,
            // and far shorter ones would leave one `wait` (which runs a
            // bounded number of frames) only moments of game time.
            if (!ParseFloat(v, out.dt) || !(out.dt >= kMinDt && out.dt <= kMaxDt)) {
                error = "bad value for --dt: " + v + " (seconds per frame, from 0.0001 to 10)";
                return false;
            }
        } else if (a == "--seed") {
            if (!value(v)) return false;
            long long seed = 0;
            // The seed is parsed in 64 bits so that the range check sees the true number;
            // 4294967296 is refused here instead of wrapping to 0 in the cast.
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
            // The first dot must come before the first equals sign, with text on both sides of it.
            // "A.b=1.5" passes, as later dots belong to the value; "A=1.5" and ".b=1" fail. An
            // empty value is allowed.
            if (eq == std::string::npos || dot == std::string::npos || dot > eq || dot == 0 || dot + 1 == eq) {
                error = "bad value for --set: " + v + " (expected Class.field=VALUE)";
                return false;
            }
            // For "A.b=1.5" the dot is at 1 and the equals sign at 3, which gives "A", "b" and
            // "1.5".
            app::FieldOverride o{v.substr(0, dot), v.substr(dot + 1, eq - dot - 1), v.substr(eq + 1)};
            if (!app::GameSession::CheckOverride(o, &error)) return false;
            out.session.overrides.push_back(std::move(o));
        } else if (a == "--record") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "option --record needs a file";
                return false;
            }
            out.record = v;
        } else if (a == "--promo-url") {
            if (!value(v)) return false;
            out.promoUrl = v;
        } else if (a.starts_with("--ads") || a.starts_with("--analytics") || a.starts_with("--review") ||
                   a.starts_with("--consent")) {
            if (!value(v)) return false;
            std::string why;
            // The full option name goes along with its value, so these four prefixes only route it
            // here and Set decides whether the name exists.
            if (!out.session.services.Set(a, v, &why)) {
                error = why.empty() ? "bad value for " + a + ": " + v : why;
                return false;
            }
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    // The cross-promotion list's address: --promo-url wins over a --set of
    // it; with neither, drive fetches nothing (no network unless asked).
    bool urlSet = false;
    for (const auto& o : out.session.overrides) urlSet = urlSet || (o.className == "CrossPromotion" && o.field == "URL");
    // With neither source given this adds an empty address. An empty --promo-url counts as not
    // given, so it leaves a --set of the address in place.
    if (!out.promoUrl.empty() || !urlSet) out.session.overrides.push_back({"CrossPromotion", "URL", out.promoUrl});
    return true;
}

} // namespace drive
