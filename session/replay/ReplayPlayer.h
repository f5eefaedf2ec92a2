#pragma once
// Plays a replay file into a session: launches it as recorded (seed, clock,
// services, settings, the saved state, in a scratch data directory), then
// before each frame applies that frame's input, and answers the game's HTTP
// requests from the file. Both front ends drive it frame by frame; it checks
// as it goes that the game still does what it did (docs/REPLAY.md, Divergence).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "services/net/HttpTap.h"
#include "session/replay/ReplayFile.h"

namespace app {
class GameSession;
struct SessionOptions;
} // namespace app
namespace drive {
class Driver;
}

namespace replay {

class ReplayPlayer final : public services::HttpTap {
public:
    explicit ReplayPlayer(ReplayFile file);
    // The scratch data directory goes with the player.
    ~ReplayPlayer() override;
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    // The session's launch as recorded; false with a message (a setting this
    // build does not know, no scratch directory).
    bool Prepare(app::SessionOptions& options, std::string* error);
    // After the session started, before the first frame: what the recording
    // front end did then. `makesProbe`: the front end makes the frame-timing
    // object itself (the window); otherwise the player stands one in.
    bool Begin(app::GameSession& session, bool makesProbe, std::string* error);

    // Applies the input of the next frame and gives its length; false when
    // the file has no more frames or the replay diverged.
    bool BeforeFrame(float* dt);
    void AfterFrame();
    // The events after the last frame.
    void Finish();

    bool diverged() const { return !m_divergence.empty(); }
    // "frame N: WHY".
    const std::string& divergence() const { return m_divergence; }
    std::uint64_t frame() const { return m_frame; }
    const ReplayFile& file() const { return m_file; }

    // services::HttpTap
    void Delivered(std::uint64_t, const std::string&, const services::HttpResponse&) override {}
    bool Replaying() const override { return true; }
    std::vector<Due> TakeDue() override;
    void Unmatched(const Due& due, const std::string& why) override;

private:
    void Apply(const ReplayEvent& e);
    void ApplyBotStep();
    void Diverge(const std::string& why);
    bool Tap(std::uint64_t id, std::string* why);
    void ScheduleBot(std::uint64_t run);

    ReplayFile m_file;
    std::filesystem::path m_scratch;
    app::GameSession* m_session = nullptr;
    std::unique_ptr<drive::Driver> m_driver;
    std::size_t m_line = 0;        // the frame line being played
    std::uint32_t m_repeat = 0;    // frames of it played
    std::uint64_t m_frame = 0;     // frames played
    // The events of the frame being run: those at step 2 and step 5.
    std::vector<const ReplayEvent*> m_botEvents;
    std::vector<const ReplayEvent*> m_httpEvents;
    std::size_t m_httpTaken = 0;
    std::string m_services;        // what the services should show after this frame
    bool m_botOn = false;
    std::uint64_t m_botRun = 0;
    std::string m_divergence;
};

} // namespace replay
