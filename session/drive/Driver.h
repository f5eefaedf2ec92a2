#pragma once
// `rampage drive`: the line protocol that plays the game headless. Every
// command gets exactly one reply: zero or more "- " items and a status line.
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "session/GameSession.h"
#include "session/drive/DriveOptions.h"

namespace engine {
class Button;
}
namespace replay {
class ReplayRecorder;
}

namespace drive {

// A reply line as written: every control byte escaped, so that one line is
// one line on any terminal. A newline is written `\n` as in the protocol's
// text form; every other control byte (NUL, ESC, CR, DEL, ...) as `\xHH`.
// Backslashes are left as they are: texts in a reply already carry theirs as
// `\\`, and echoed input is already in the protocol's own form.
std::string EscapeControlBytes(std::string_view line);

struct Reply {
    std::vector<std::string> items;
    std::string status = "ok";  // "ok", "ok VALUE" or "error MESSAGE"
};

class Driver {
public:
    Driver(app::GameSession& session, DriveOptions options);

    // Reads commands until the end of input, `quit`, or a quit by the game.
    int Run(std::istream& in, std::ostream& out);
    // One command line; sets *quit when the driver should end.
    Reply Execute(const std::string& line, bool* quit);

    // A button reachable by a press, with the form in which it is listed.
    struct Reachable {
        engine::Button* button;
        std::string form;
    };
    std::vector<Reachable> ReachableButtons();

    // Command sets of the parts of the game register here (see CommandSets.h).
    using Handler = std::function<Reply(const std::string& args)>;
    void AddCommand(const std::string& name, Handler handler) { m_commands[name] = std::move(handler); }
    // Tells whether a full-screen ad or the consent form covers the game.
    void SetCoverCheck(std::function<bool()> check) { m_coverCheck = std::move(check); }
    // Runs frames, stopping early when the game quits.
    void RunFrames(long long count);
    engine::Engine& engine() { return m_engine; }
    app::GameSession& session() { return m_session; }
    const DriveOptions& options() const { return m_options; }
    // Records what the commands do to the game (none: nothing is recorded).
    void SetRecorder(replay::ReplayRecorder* recorder) { m_recorder = recorder; }
    replay::ReplayRecorder* recorder() const { return m_recorder; }

    static Reply Ok(std::string value = {});
    static Reply Error(const std::string& message);

private:
    void AddCommands();
    bool Covered() const { return m_coverCheck && m_coverCheck(); }

    app::GameSession& m_session;
    engine::Engine& m_engine;
    DriveOptions m_options;
    std::map<std::string, Handler> m_commands;
    std::function<bool()> m_coverCheck;
    replay::ReplayRecorder* m_recorder = nullptr;
    bool m_quit = false;
};

} // namespace drive
