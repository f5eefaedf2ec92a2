#pragma once
// The launch options of `rampage play`: its own, and those it shares with
// `rampage drive` (data directory, seed, clock, --set, the simulated
// services' behaviour), parsed by the drive's own parser so both mean the same.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "session/drive/DriveOptions.h"

namespace render {

struct LevelChoice {
    int family = 1;  // 1 Dino, 2 Bear, 3 Gorilla, 4 Tiger
    int mode = 1;    // 1 City, 2 Village
    int index = 0;   // 0 to 9
};

// A tap or a key press made by the command line at a moment of game time,
// through the same path as the player's, or a command of the drive protocol
// (`press SplashMenu.Loadscene`): for demonstrations and tests.
struct ScriptedInput {
    enum class Kind { Tap, Key, Drive };
    float at = 0.0f;           // unscaled seconds since launch
    Kind kind = Kind::Tap;
    bool tap = false;          // Kind::Tap
    glm::vec2 where{0.0f};     // fractions of the window, from its top-left
    std::string key;           // escape, tab, enter, space, up, down, left, right, f3, f11
    std::string command;       // a line of the drive protocol
};

// --gallery [NAME] [--still]: the models instead of the game.
struct GalleryChoice {
    std::string model;   // one model (a name, with a size if it takes one); empty: every model
    bool still = false;  // the models hold their three-quarter view instead of turning
};

struct PlayOptions {
    drive::DriveOptions shared;
    std::string screenshot;           // --screenshot FILE: a PNG of the window, then exit
    std::optional<float> after;       // --after S: seconds of game time before the picture (or the exit)
    std::string audioCapture;         // --audio-capture FILE: the mix of those seconds as a WAV, no device
    bool autoplay = false;            // --autoplay: the player bot plays the level
    std::optional<LevelChoice> level; // --level FAMILY MODE INDEX: start in that level
    std::string scene;                // --scene NAME: start in that scene instead of the splash
    std::optional<GalleryChoice> gallery;  // --gallery [NAME] [--still]
    int width = 1280, height = 720;   // --size WxH
    bool fullscreen = false;          // --fullscreen
    bool uncapped = false;            // --uncapped: no frame limiter when v-sync is off
    bool stats = false;               // --stats: print frame times and draw calls at exit
    std::optional<int> quality;       // --quality N: the engine's quality level at start
    bool showStats = false;           // --show-stats: the F3 overlay from the start
    std::vector<ScriptedInput> script;  // --tap FX,FY@S, --key NAME@S, --drive CMD@S, in time order

    // A run for a file (a picture, a capture): fixed steps, as fast as it goes.
    bool offline() const { return !screenshot.empty() || !audioCapture.empty(); }
};

// Parses the arguments after "play". False with a message on a bad option.
bool ParsePlayOptions(const std::vector<std::string>& args, PlayOptions& out, std::string& error);

// "Dino", "bear", "3": 1 to 4, or 0. "City", "Village" (or "Rural"), "1", "2": 1 or 2, or 0.
int ParseFamily(const std::string& text);
int ParseMode(const std::string& text);

extern const char* const kPlayUsage;

} // namespace render
