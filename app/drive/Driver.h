#pragma once
// `rampage drive`: the line protocol that plays the game headless. Every
// command gets exactly one reply: zero or more "- " items and a status line.
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "GameSession.h"
#include "drive/DriveOptions.h"

namespace engine {
class Button;
}

namespace drive {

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

private:
    using Handler = std::function<Reply(const std::string& args)>;
    void AddCommands();
    // Runs frames, stopping early when the game quits.
    void RunFrames(long long count);
    // Whether a full-screen ad or the consent form covers the game.
    bool Covered() const;

    app::GameSession& m_session;
    engine::Engine& m_engine;
    DriveOptions m_options;
    std::map<std::string, Handler> m_commands;
    bool m_quit = false;
};

} // namespace drive
