#pragma once
// Hands a link to the desktop's opener (`xdg-open URL`), started with
// posix_spawnp: the link is one argument and never passes through a shell.
// The engine has already refused anything that is not http or https.
#include <string>
#include <vector>

#include <sys/types.h>

namespace render {

class LinkOpener {
public:
    explicit LinkOpener(std::string program = "xdg-open") : m_program(std::move(program)) {}
    ~LinkOpener();
    LinkOpener(const LinkOpener&) = delete;
    LinkOpener& operator=(const LinkOpener&) = delete;

    // False (and logged) when the program cannot be started.
    bool Open(const std::string& url);
    // Collects openers that have finished, so none is left a zombie; returns
    // how many are still running. Call once a frame.
    std::size_t Reap();
    // Openers that have finished without opening their link (started, but
    // exited with a failure) since the last call.
    std::size_t TakeFailures();

private:
    std::string m_program;
    std::vector<pid_t> m_running;
    std::size_t m_failures = 0;
};

} // namespace render
