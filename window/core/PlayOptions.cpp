/*
 * Turns the words after `play` into a PlayOptions, or stops with a message. One pass over the
 * arguments handles the options of play itself and sets the others aside in their order; the
 * drive's parser then reads that remainder in one call. Whatever depends on several options, such
 * as the default for --after, the order of scripted input and the pairs that exclude each other,
 * is settled after both, so it does not matter which option came first.
 */
#include "window/core/PlayOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iterator>

#include "game/Script/SaveKeys.h"
#include "engine/CharConv.h"

namespace render {

// Plain text that nothing ties to the parser: a new option, key name or limit in ParsePlayOptions
// has to be written here as well.
const char* const kPlayUsage =
    "options of play (and those of drive: --data-dir, --fresh, --seed, --clock, --set, --ads ...,\n"
    "  --record FILE to record the session for `rampage replay`):\n"
    "  --size WxH           window size (default 1280x720); --fullscreen\n"
    "  --quality 0|1|2      the quality level at start (Low, Medium, High)\n"
    "  --screenshot FILE    write a PNG of the window after --after seconds, then exit\n"
    "  --after S            seconds of game time to run (default 3 with --screenshot or --audio-capture)\n"
    "  --audio-capture FILE write the mixed sound of those seconds as a WAV (no sound device)\n"
    "  --scene NAME         start in that scene instead of the splash\n"
    "  --gallery [NAME]     every named model in a grid, turning, each with its name;\n"
    "                       NAME (e.g. TRex, Tower:20x35x20): that one model, large\n"
    "  --still              with --gallery: the models hold a three-quarter view\n"
    "  --level F M I        start in level I (0-9) of family F (Dino, Bear, Gorilla, Tiger)\n"
    "                       and mode M (City, Village); in memory unless --data-dir is given,\n"
    "                       and there with an animal that store owns\n"
    "  --autoplay           the player bot plays the level\n"
    "  --stats              print frame times and draw calls at exit; --show-stats shows F3\n"
    "  --uncapped           no frame limiter when v-sync is off\n"
    "  --tap FX,FY@S        tap the window at fractions FX,FY of it (from the top-left) at S seconds\n"
    "  --key NAME@S         press a key at S seconds: escape, tab, enter, space, up, down, left,\n"
    "                       right, f3, f11\n"
    "  --drive CMD@S        run a line of the drive protocol at S seconds (press, ads finish, ...)\n"
    "keys: WASD/arrows move, Space attack, Esc pause/back, Tab/arrows + Enter buttons,\n"
    "      F11 fullscreen, F3 frame times\n";

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes outside ASCII.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The whole text must be the number: "12x" stops before its end and fails, as does an empty text.
// `out` may already hold 12 by then, so callers look at it only on success.
bool ParseInt(const std::string& text, int& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// As ParseInt, but infinities and NaN are refused too; a NaN would slip through range checks
// written as `s < 0 || s > 3600`.
bool ParseFloat(const std::string& text, float& out) {
    auto r = engine::FromChars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(out);
}

} // namespace

int ParseFamily(const std::string& text) {
    // A family's name in any case, or its number from 1.
    const std::string t = Lower(text);
    // The number is compared as text, so "3" matches and "03" does not. The result is the table
    // index plus one, which leaves 0 free to mean no match.
    for (std::size_t k = 0; k < game::kFamilyCount; ++k)
        if (t == Lower(game::SaveKeys::Families[k].name) || t == std::to_string(k + 1)) return static_cast<int>(k) + 1;
    return 0;
}

int ParseMode(const std::string& text) {
    const std::string t = Lower(text);
    if (t == "city" || t == "1") return 1;
    if (t == "village" || t == "rural" || t == "2") return 2;
    return 0;
}

// Fields are written as the options are read, so after a false return `out` may be partly filled.
// An option given twice keeps its last value, except the scripted inputs, which add up.
bool ParsePlayOptions(const std::vector<std::string>& args, PlayOptions& out, std::string& error) {
    std::vector<std::string> shared;
    // Kept apart until the loop ends, because --still may come before --gallery and each --gallery
    // starts from a new GalleryChoice.
    bool still = false;
    for (std::size_t k = 0; k < args.size(); ++k) {
        // Bound to the option's own word, so it still names the option after a branch has moved k
        // on to the value.
        const std::string& a = args[k];
        auto need = [&](std::size_t n) {
            // With two arguments and the option at k = 0, one value fits (1 < 2) but three do not
            // (3 >= 2). It must run before any args[k + n] is read.
            if (k + n >= args.size()) {
                error = "option " + a + (n == 1 ? " needs a value" : " needs " + std::to_string(n) + " values");
                return false;
            }
            return true;
        };
        if (a == "--screenshot") {
            if (!need(1)) return false;
            out.screenshot = args[++k];
            // An empty name has to be refused here, since offline() takes an empty string to mean
            // that no file was asked for.
            if (out.screenshot.empty()) {
                error = "option --screenshot needs a file name";
                return false;
            }
        } else if (a == "--audio-capture") {
            if (!need(1)) return false;
            out.audioCapture = args[++k];
            if (out.audioCapture.empty()) {
                error = "option --audio-capture needs a file name";
                return false;
            }
        } else if (a == "--after") {
            if (!need(1)) return false;
            float s = 0.0f;
            if (!ParseFloat(args[++k], s) || s < 0.0f || s > 3600.0f) {
                error = "bad value for --after: " + args[k] + " (seconds, 0 to 3600)";
                return false;
            }
            out.after = s;
        } else if (a == "--autoplay") {
            out.autoplay = true;
        } else if (a == "--level") {
            if (!need(3)) return false;
            // Filled on the side, so out.level changes only when family, mode and index are all
            // good.
            LevelChoice c;
            c.family = ParseFamily(args[k + 1]);
            c.mode = ParseMode(args[k + 2]);
            const bool indexGood = ParseInt(args[k + 3], c.index) && c.index >= 0 && c.index <= 9;
            if (!c.family || !c.mode || !indexGood) {
                error = "bad value for --level: " + args[k + 1] + " " + args[k + 2] + " " + args[k + 3] +
                        " (expected FAMILY MODE INDEX, e.g. Dino City 0)";
                return false;
            }
            k += 3;
            out.level = c;
        } else if (a == "--gallery") {
            out.gallery = GalleryChoice{};
            // The name is optional: a following word that starts with "-" is taken as the next
            // option, not as a model.
            if (k + 1 < args.size() && !args[k + 1].starts_with("-")) out.gallery->model = args[++k];
        } else if (a == "--still") {
            still = true;
        } else if (a == "--scene") {
            if (!need(1)) return false;
            out.scene = args[++k];
        } else if (a == "--size") {
            if (!need(1)) return false;
            const std::string& v = args[++k];
            const auto x = v.find('x');
            int w = 0, h = 0;
            // The npos test must come first: npos + 1 wraps to 0, and the height would be read
            // from the start of the text. Splitting at the first 'x' makes "1280x720x2" fail, as
            // "720x2" is not a whole number.
            if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 160 ||
                h < 120 || w > 16384 || h > 16384) {
                error = "bad value for --size: " + v + " (expected WxH, e.g. 1280x720)";
                return false;
            }
            out.width = w;
            out.height = h;
        } else if (a == "--quality") {
            if (!need(1)) return false;
            int q = 0;
            if (!ParseInt(args[++k], q) || q < 0 || q > 2) {
                error = "bad value for --quality: " + args[k] + " (0 Low, 1 Medium, 2 High)";
                return false;
            }
            out.quality = q;
        } else if (a == "--fullscreen") {
            out.fullscreen = true;
        } else if (a == "--uncapped") {
            out.uncapped = true;
        } else if (a == "--stats") {
            out.stats = true;
        } else if (a == "--show-stats") {
            out.showStats = true;
        } else if (a == "--tap" || a == "--key" || a == "--drive") {
            if (!need(1)) return false;
            const std::string& v = args[++k];
            // Split at the last '@', so a drive command may contain one itself: "a@b@2" runs "a@b"
            // at 2 seconds.
            const auto atSign = v.rfind('@');
            ScriptedInput in;
            bool good = atSign != std::string::npos && ParseFloat(v.substr(atSign + 1), in.at) && in.at >= 0.0f;
            // Left empty when the time is bad; the kinds below are then skipped and the shared
            // error message is reached.
            const std::string what = good ? v.substr(0, atSign) : std::string();
            if (good && a == "--drive") {
                in.kind = ScriptedInput::Kind::Drive;
                in.command = what;
                good = !what.empty();
            } else if (good && a == "--tap") {
                const auto comma = what.find(',');
                in.kind = ScriptedInput::Kind::Tap;
                in.tap = true;
                good = comma != std::string::npos && ParseFloat(what.substr(0, comma), in.where.x) &&
                       ParseFloat(what.substr(comma + 1), in.where.y) && in.where.x >= 0.0f && in.where.x <= 1.0f &&
                       in.where.y >= 0.0f && in.where.y <= 1.0f;
            } else if (good) {
                static const char* const kKeys[] = {"escape", "tab", "enter", "space", "up", "down", "left", "right", "f3", "f11"};
                in.kind = ScriptedInput::Kind::Key;
                in.key = Lower(what);
                // The name was lowered first, so "Escape@2" is accepted and stored as "escape".
                good = std::find(std::begin(kKeys), std::end(kKeys), in.key) != std::end(kKeys);
            }
            if (!good) {
                error = "bad value for " + a + ": " + v +
                        (a == "--tap"   ? " (expected FX,FY@S, e.g. 0.5,0.6@3.2)"
                         : a == "--key" ? " (expected NAME@S, e.g. escape@2)"
                                        : " (expected COMMAND@S, e.g. \"press SplashMenu.Loadscene@3.5\")");
                return false;
            }
            out.script.push_back(in);
        } else {
            // Words not known here are not errors yet; they are left to ParseDriveOptions.
            shared.push_back(a);
            // Options of drive take a value, except --fresh; keep it with its option.
            if (a != "--fresh" && a.starts_with("--") && k + 1 < args.size()) shared.push_back(args[++k]);
        }
    }
    if (!drive::ParseDriveOptions(shared, out.shared, error)) return false;
    // The drive fetches no promotion list unless told where; a player's game
    // asks the address it was built with.
    bool promoGiven = false;
    // Looks for an address given either way, as --promo-url or as --set with CrossPromotion.URL=.
    for (std::size_t k = 0; k < shared.size(); ++k)
        promoGiven = promoGiven || shared[k] == "--promo-url" ||
                     (shared[k] == "--set" && k + 1 < shared.size() && shared[k + 1].starts_with("CrossPromotion.URL="));
    auto& overrides = out.shared.session.overrides;
    // Only the last override is looked at, and it is dropped only if it is a blank
    // CrossPromotion.URL. The empty() test guards back(), which is undefined on an empty vector.
    if (!promoGiven && !overrides.empty() && overrides.back().className == "CrossPromotion" && overrides.back().field == "URL" &&
        overrides.back().text.empty())
        overrides.pop_back();
    // Stable, so inputs for the same moment keep their command-line order: "--key tab@2 --key
    // enter@2" presses tab first.
    std::stable_sort(out.script.begin(), out.script.end(),
                     [](const ScriptedInput& x, const ScriptedInput& y) { return x.at < y.at; });
    // Tests whether a value was given, not whether it is zero, so an explicit "--after 0" stays 0.
    if (out.offline() && !out.after) out.after = 3.0f;
    if (out.level && !out.scene.empty()) {
        error = "--level and --scene cannot be used together";
        return false;
    }
    if (out.gallery && (out.level || !out.scene.empty())) {
        error = "--gallery cannot be used with --level or --scene";
        return false;
    }
    if (still && !out.gallery) {
        error = "--still needs --gallery";
        return false;
    }
    // The check above has made sure that out.gallery holds a value.
    if (still) out.gallery->still = true;
    return true;
}

} // namespace render
