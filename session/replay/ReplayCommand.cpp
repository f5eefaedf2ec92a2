/*
 * Plays a recorded file into a fresh session without a window and turns the outcome into text and
 * an exit status. Start loads the file, lets the player prepare the session options, starts the
 * session and then begins the replay in it. RunHeadless steps the engine frame by frame with the
 * player called before and after, and Report prints either the divergence or the digest.
 */
#include "session/replay/ReplayCommand.h"

#include <chrono>
#include <ostream>
#include <thread>

#include "engine/Engine.h"
#include "session/GameSession.h"
#include "session/replay/ReplayPlayer.h"
#include "session/replay/ReplayReader.h"
#include "session/replay/SceneDigest.h"

namespace replay {

std::unique_ptr<app::GameSession> ReplayCommand::Start(const ReplayOptions& options, std::unique_ptr<ReplayPlayer>& player,
                                                       bool makesProbe, std::string* error) {
    ReplayFile file;
    if (!ReplayReader::Load(options.file, file, error, options.partial)) return nullptr;
    player = std::make_unique<ReplayPlayer>(std::move(file));
    app::SessionOptions session;
    // Prepare must come before the session starts, as it works on the options the session is
    // started with; Begin needs the running session.
    if (!player->Prepare(session, error)) return nullptr;
    auto started = app::GameSession::Start(session, error);
    if (!started) return nullptr;
    if (!player->Begin(*started, makesProbe, error)) return nullptr;
    return started;
}

int ReplayCommand::Report(ReplayPlayer& player, app::GameSession& session, bool full, std::ostream& out) {
    if (player.diverged()) {
        out << "error replay diverged at " << player.divergence() << std::endl;
        return 1;
    }
    for (const std::string& line : SceneDigest::Lines(session, full)) out << line << '\n';
    out.flush();
    return 0;
}

int ReplayCommand::RunHeadless(const ReplayOptions& options, std::ostream& out) {
    std::unique_ptr<ReplayPlayer> player;
    std::string error;
    auto session = Start(options, player, false, &error);
    if (!session) {
        out << "error " << error << std::endl;
        return 2;
    }
    engine::Engine& engine = session->engine();
    float dt = 0.0f;
    bool stopped = false;
    while (true) {
        // The small tolerance absorbs rounding in the summed time: with until 2.0, a clock at
        // 1.9999995 already stops. Testing before BeforeFrame keeps the player from entering a
        // frame that will not run.
        if (options.until && engine.unscaledTime() + 1e-6 >= *options.until) {
            stopped = true;
            break;
        }
        if (!player->BeforeFrame(&dt)) break;
        const auto start = std::chrono::steady_clock::now();
        engine.Frame(dt);
        player->AfterFrame();
        // Paces by the frame's start, so the work done counts towards the wait: dt 0.02 at speed 2
        // ends 10 ms after the start.
        if (options.speed)
            std::this_thread::sleep_until(start + std::chrono::duration<double>(static_cast<double>(dt) / *options.speed));
    }
    // Skipped when --until cut the replay short, since its end was not reached.
    if (!stopped) player->Finish();
    return Report(*player, *session, options.full, out);
}

} // namespace replay
