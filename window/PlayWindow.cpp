// `rampage play` in the window build: options, the game session, the window;
// and `rampage replay FILE --window`.
#include <iostream>

#include "session/GameSession.h"
#include "session/replay/ReplayCommand.h"
#include "session/replay/ReplayPlayer.h"
#include "session/replay/ReplayRecorder.h"
#include "window/Play.h"
#include "window/WindowGame.h"
#include "window/core/LevelStart.h"
#include "window/core/PlayOptions.h"
#include "window/core/SessionRecordings.h"

namespace render {

int Play(const std::vector<std::string>& args) {
    // Help is looked for before anything is parsed, so it wins even beside an option that would be
    // refused.
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") {
            std::cout << kPlayUsage;
            return 0;
        }
    PlayOptions options;
    std::string error;
    if (!ParsePlayOptions(args, options, error)) {
        std::cerr << "rampage: " << error << "\n" << kPlayUsage;
        return 2;
    }
    PrepareLevelStart(options);
    if (options.shared.session.inMemory)
        std::cerr << "rampage: --level without --data-dir plays in memory; nothing is saved\n";
    // --record FILE, or the setting that keeps the last sessions.
    std::filesystem::path recording = options.shared.record;
    // A file named with --record comes first. The automatic recording is skipped for the gallery
    // and for offline runs.
    if (recording.empty() && !options.gallery && !options.offline())
        recording = SessionRecordings::FromSetting(options.shared.session);
    replay::ReplayRecorder recorder;
    if (!recording.empty()) {
        if (!recorder.Open(recording, &error)) {
            std::cerr << "rampage: " << error << "\n";
            return 2;
        }
        recorder.PrepareLaunch(options.shared.session, "play");
    }
    auto session = app::GameSession::Start(options.shared.session, &error);
    if (!session) {
        std::cerr << "rampage: " << error << "\n";
        return 2;
    }
    int status = 0;
    {
        // The inner scope ends the window game before the recorder is finished and before the
        // session goes, as the game holds a reference to the session and a pointer to the
        // recorder.
        WindowGame game(*session, options);
        if (!recording.empty()) game.SetRecorder(&recorder);
        status = game.Run();
    }
    recorder.Finish();
    return status;
}

int PlayReplay(const replay::ReplayOptions& replayOptions) {
    std::unique_ptr<replay::ReplayPlayer> player;
    std::string error;
    auto session = replay::ReplayCommand::Start(replayOptions, player, true, &error);
    if (!session) {
        std::cout << "error " << error << std::endl;
        return 2;
    }
    PlayOptions options;
    int status = 0;
    {
        WindowGame game(*session, options);
        // The player stays owned by this function, so it outlives the window game and can still be
        // reported on below. Without --speed the recording runs at 1.0.
        game.SetReplay(player.get(), replayOptions.speed.value_or(1.0), replayOptions.until);
        status = game.Run();
    }
    // A window that could not start, or a run that failed, returns its own status and prints no
    // digest.
    if (status != 0) return status;
    return replay::ReplayCommand::Report(*player, *session, replayOptions.full, std::cout);
}

} // namespace render
