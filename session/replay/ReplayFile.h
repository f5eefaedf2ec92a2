#pragma once
// A recorded session in memory: how it was launched and, frame by frame,
// everything that entered the game from outside. Read from and written to the
// line format of docs/REPLAY.md by ReplayReader and ReplayWriter.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace replay {

// One thing that entered the game between two frames (or, for the bot's
// kinds and HTTP, inside a frame: see `Kind`).
struct ReplayEvent {
    enum class Kind {
        Axis,     // `a NAME V`: the axis is held at V from this frame on
        Tap,      // `t ID`: a tap on the button of object ID, as the window's or the bot's
        Drive,    // `d LINE`: a line of the drive protocol that changes the game
        BotOn,    // `bot on`: the drive's player bot starts (its taps and stick come as BotAxis/BotTap)
        BotOff,   // `bot off`
        BotAxis,  // `ba NAME V`: set by the drive's bot at step 2 of this frame
        BotTap,   // `bt ID`: a tap by the drive's bot at step 2 of this frame
        Http,     // `h ...`: an HTTP response delivered at step 5 of this frame
        Services, // `s TEXT`: what the simulated services show after this frame (ads, banners, consent form)
    };
    Kind kind = Kind::Axis;
    std::string name;            // Axis, BotAxis: the axis; Drive: the line; Http: the address; Services: the state
    float value = 0.0f;          // Axis, BotAxis
    std::uint64_t id = 0;        // Tap, BotTap: the object; Http: the request's number in the run
    // Http only.
    bool ok = false;
    long status = 0;
    std::string body;
    std::string error;
};

// `f DT [N]`: N frames of DT unscaled seconds; the events since the last
// frame line belong to the first of them.
struct ReplayFrame {
    float dt = 0.0f;
    std::uint32_t repeat = 1;
    std::uint32_t firstEvent = 0;  // index into ReplayFile::events
    std::uint32_t eventCount = 0;
};

struct ReplayPref {
    std::string key;
    bool isText = false;
    std::int32_t intValue = 0;
    std::string textValue;
};

struct ReplayFile {
    static constexpr int kVersion = 1;
    static constexpr const char* kMagic = "rampage-replay";

    // ---- Launch -----------------------------------------------------------
    std::string front = "drive";             // `front drive|play`: who recorded it
    std::uint32_t seed = 1;
    std::string clock;                       // the device clock at launch, round-trip form
    bool onDisk = true;                      // `store disk|memory`: the run had a data directory
    std::vector<std::pair<std::string, std::string>> services;  // `service --OPTION VALUE`
    std::vector<std::string> overrides;      // `set Class.field=VALUE`
    std::vector<ReplayPref> prefs;           // the saved state at launch
    std::optional<int> consentAnswer;        // `consent N`: the consent answer saved at launch
    std::optional<int> quality;              // `quality N`: the quality level the window set
    // What the front end did before the first frame, after the splash loaded.
    std::string startScene;                  // `start scene NAME`
    struct Level {
        int family = 1, mode = 1, index = 0, animal = 0;
    };
    std::optional<Level> startLevel;         // `start level F M I ANIMAL`
    bool probe = false;                      // `start probe`: the window's frame-timing object

    // ---- Frames -----------------------------------------------------------
    std::vector<ReplayFrame> frames;
    std::vector<ReplayEvent> events;
    // Events after the last frame line (a recording that ended between frames).
    std::uint32_t trailingEvents = 0;

    // Whether a line of the drive protocol changes the game (and so belongs
    // in a recording as `d LINE`): press, call, setpref, delpref, teleport,
    // clock, timescale V, pause, resume, attack and the viewer's side of ads
    // and consent. Frames (frames, wait, net), the stick (axis) and the bot
    // (autoplay) are recorded in their own kinds; looking changes nothing.
    static bool ChangesGame(std::string_view line);

    // What the simulated services show, as an `s` line holds it: the ad on
    // screen, the banners and the consent form, in the drive's words.
    static std::string ServicesState(const std::string& adsScreen, const std::string& banners, const std::string& consent);

    // Frames in all, counting repeats.
    std::uint64_t FrameCount() const;
    // Unscaled seconds of all frames.
    double Seconds() const;
};

} // namespace replay
