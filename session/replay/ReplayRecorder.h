#pragma once
// Records a session as it is played (docs/REPLAY.md): the launch, and frame
// by frame what enters the game from outside. The front ends tell it what
// they do (taps, drive lines, the bot); the stick is read before each frame;
// HTTP responses come through the client's tap. Lines go to the file as the
// frames end; the end line is written by Finish (or the destructor).
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "services/net/HttpTap.h"
#include "session/replay/ReplayFile.h"

namespace app {
class GameSession;
struct SessionOptions;
} // namespace app
namespace engine {
class Engine;
}

namespace replay {

class ReplayRecorder final : public services::HttpTap {
public:
    // Frames that one `f` line holds at most (nine seconds at 60 a second),
    // and the game time between flushes of the file: a crash loses at most
    // the last ten seconds.
    static constexpr std::uint32_t kLongestRun = 540;
    static constexpr double kFlushSeconds = 1.0;

    ReplayRecorder() = default;
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Creates FILE (and its folder); false with a message.
    bool Open(const std::filesystem::path& file, std::string* error);
    // Before the session starts: notes the launch, pins the device clock
    // (the real clock at launch when none is given, so that it runs on with
    // the frames) and reads the saved state as the session opens it.
    void PrepareLaunch(app::SessionOptions& options, const std::string& front);

    // What the front end did before the first frame.
    void StartScene(const std::string& name) { m_launch.startScene = name; }
    void StartLevel(int family, int mode, int index, int animal);
    void StartProbe() { m_launch.probe = true; }
    void Quality(int level) { m_launch.quality = level; }

    // Around every frame the front end runs: the stick is read before it.
    void BeforeFrame(engine::Engine& engine);
    void AfterFrame(float dt);

    // A tap on the button of this object, just before it is clicked. Inside
    // a bot step it is the bot's (`bt`), else the front end's (`t`).
    void Tap(std::uint64_t objectId);
    // A drive line; kept only if it changes the game and succeeded.
    void Drive(const std::string& line);
    void BotOn();
    void BotOff();
    // Around the drive bot's tick at step 2: what it set on the stick.
    void BeginBotStep(engine::Engine& engine);
    void EndBotStep(engine::Engine& engine);

    // services::HttpTap
    void Delivered(std::uint64_t id, const std::string& url, const services::HttpResponse& response) override;
    bool Replaying() const override { return false; }
    std::vector<Due> TakeDue() override { return {}; }
    void Unmatched(const Due&, const std::string&) override {}

    // Writes what is held and the end line; the file is complete.
    void Finish();
    const std::filesystem::path& path() const { return m_path; }
    std::uint64_t frames() const { return m_frames; }

private:
    void Add(ReplayEvent e);
    void WriteHeld();
    void Write(const std::string& text);

    std::filesystem::path m_path;
    std::ofstream m_out;
    bool m_open = false;
    bool m_headerWritten = false;
    ReplayFile m_launch;
    std::vector<ReplayEvent> m_pending;  // events of the frame to come
    std::array<float, 2> m_axes{0.0f, 0.0f};  // as the file holds them
    bool m_inBotStep = false;
    std::array<float, 2> m_botStart{0.0f, 0.0f};
    // The frame line held back while the frames after it repeat it.
    bool m_held = false;
    float m_heldDt = 0.0f;
    std::uint32_t m_heldRepeat = 0;
    std::uint64_t m_frames = 0;
    double m_unflushed = 0.0;  // seconds of frames since the file was last flushed
    app::GameSession* m_session = nullptr;  // known once it has opened its store
    std::string m_services;                 // what the services showed after the last frame
};

} // namespace replay
