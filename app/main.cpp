// rampage: the game. `rampage` or `rampage play` opens the window;
// `rampage drive` plays it headless through the line protocol.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "session/GameSession.h"
#include "session/bot/LevelVerifier.h"
#include "session/drive/DriveOptions.h"
#include "session/drive/Driver.h"
#include "session/replay/ReplayCommand.h"
#include "session/replay/ReplayRecorder.h"
#include "engine/Log.h"
#include "window/Play.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "window/web/WebDrive.h"
#endif

namespace {

// Printed for help and after an unknown command. Nothing ties this text to the option parsers, so
// a changed option or default has to be changed here as well.
constexpr const char* kUsage =
    "usage: rampage [play] [options]\n"
    "       rampage drive [options]\n"
    "       rampage verify-levels [--family F] [--mode M] [--level L]\n"
    "       rampage replay FILE [--window] [--speed X] [--until S] [--full] [--partial]\n"
    "       rampage --help | --version\n"
    "\n"
    "  play                 the windowed game (the default)\n"
    "  drive                headless, driven by commands on standard input\n"
    "  verify-levels        the player bot plays the chosen levels (all 80 by default)\n"
    "                       headless from a fresh store and reports each\n"
    "  replay               plays a recording (--record FILE of drive or play) headless,\n"
    "                       or in the window with --window, and prints its digest\n"
    "  (rampage play --help lists the options of the windowed game)\n"
    "\n"
    "options of drive:\n"
    "  --data-dir DIR       where saves live (default $XDG_DATA_HOME/animal-rampage,\n"
    "                       else ~/.local/share/animal-rampage)\n"
    "  --fresh              start from an empty data directory\n"
    "  --dt S               seconds per frame, 0.0001 to 10 (default 0.0166666667)\n"
    "  --seed N             seed of every random choice (default 1)\n"
    "  --clock ISO          the device clock at launch, e.g. 2026-12-23T10:00:00+01:00\n"
    "  --set Class.field=V  override a scene setting (repeatable)\n"
    "  --ads fill|nofill, --ads-latency S, --ads-init never\n"
    "  --analytics-status N, --analytics-delay S, --analytics-throw start|event\n"
    "  --review-error N, --consent-status N, --consent-form yes|no,\n"
    "  --consent-error update|load|show, --promo-url URL\n"
    "  --record FILE        record the session to FILE (docs/REPLAY.md)\n";

// Parses the options, opens the recording if one is asked for, starts the session and hands it to
// a Driver. A failed launch prints its error on standard output, where the replies also go, and
// returns 2 before any command is read.
int Drive(const std::vector<std::string>& args) {
    drive::DriveOptions options;
    std::string error;
    // The launch error is one line, as every reply is.
    if (!drive::ParseDriveOptions(args, options, error)) {
        std::cout << "error " << drive::EscapeControlBytes(error) << std::endl;
        return 2;
    }
    // The protocol's `log` lists every line since its last read, boot included.
    engine::Log::KeepEveryLine(true);
    // Declared before the session and the driver so that it is destroyed after them; the driver is
    // given a pointer to it.
    replay::ReplayRecorder recorder;
    if (!options.record.empty()) {
        if (!recorder.Open(options.record, &error)) {
            std::cout << "error " << drive::EscapeControlBytes(error) << std::endl;
            return 2;
        }
        // Has to come before Start, so that the recorder gets the launch options before a session
        // is made from them.
        recorder.PrepareLaunch(options.session, "drive");
    }
    auto session = app::GameSession::Start(options.session, &error);
    if (!session) {
        std::cout << "error " << drive::EscapeControlBytes(error) << std::endl;
        return 2;
    }
#ifdef __EMSCRIPTEN__
    // In the page, lines come one at a time from Module.drive: the session
    // and its driver stay for the page's life, past main.
    auto* driver = new drive::Driver(*session.release(), options);
    // The callback outlives this function, so it captures the driver pointer by value and nothing
    // local by reference.
    render::web::SetDriveEntry([driver](const std::string& line) {
        bool quit = false;
        // A line with a NUL byte is answered with an error and never reaches Execute, so `quit`
        // stays false for it.
        const drive::Reply reply = line.find('\0') != std::string::npos ? drive::Driver::Error("line holds a NUL byte")
                                                                        : driver->Execute(line, &quit);
        std::string text;
        for (const auto& item : reply.items) text += "- " + drive::EscapeControlBytes(item) + "\n";
        // The driver has ended (`quit`, or the game quit): the page says so.
        if (quit) EM_ASM({ Module.driveQuit = true; });
        // The status ends the text without a newline. Items a and b with status ok give the three
        // lines "- a", "- b" and "ok".
        return text + drive::EscapeControlBytes(reply.status);
    });
    // Zero means only that the launch worked; the commands arrive later through the callback.
    return 0;
#else
    drive::Driver driver(*session, options);
    if (!options.record.empty()) driver.SetRecorder(&recorder);
    const int status = driver.Run(std::cin, std::cout);
    // Called once Run has returned and no more commands will be read. It also runs when no
    // recording was opened.
    recorder.Finish();
    return status;
#endif
}

// Picks the window or the headless player from the parsed options and passes on its status;
// options that do not parse give 2, as in Drive.
int Replay(const std::vector<std::string>& args) {
    replay::ReplayOptions options;
    std::string error;
    if (!replay::ReplayOptions::Parse(args, options, error)) {
        std::cout << "error " << drive::EscapeControlBytes(error) << std::endl;
        return 2;
    }
    if (options.window) return render::PlayReplay(options);
    return replay::ReplayCommand::RunHeadless(options, std::cout);
}

// The windowed game lives in render/ (a stub there without the window build).
int Play(const std::vector<std::string>& args) { return render::Play(args); }

} // namespace

// Help and version are recognised only as the first argument, so "rampage drive --help" goes to
// Drive with --help as an option.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
        std::cout << kUsage;
        return 0;
    }
    if (!args.empty() && args[0] == "--version") {
        std::cout << "rampage " << RAMPAGE_VERSION << "\n";
        return 0;
    }
    std::string command = "play";
    // A first argument without a leading dash is the command, and it is removed so that the
    // handlers see just their own arguments. "drive --seed 3" leaves --seed and 3, while "--fresh"
    // alone keeps the default play and stays in the list.
    if (!args.empty() && !args[0].starts_with("-")) {
        command = args[0];
        args.erase(args.begin());
    }
    if (command == "drive") return Drive(args);
    if (command == "play") return Play(args);
    if (command == "replay") return Replay(args);
    if (command == "verify-levels") return bot::VerifyLevels(args, std::cout);
    // An unknown command ends with 2, the same status as a launch that fails in Drive.
    std::cout << "error unknown command " << command << "\n" << kUsage;
    return 2;
}
