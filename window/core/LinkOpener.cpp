/*
 * Starts one child process per link and keeps its pid until Reap finds it finished, counting the
 * failures that TakeFailures then hands over and clears.
 */
#include "window/core/LinkOpener.h"

#include <cerrno>
#include <cstring>

#include <spawn.h>
#include <sys/wait.h>

#include "engine/Log.h"

extern char** environ;

namespace render {

LinkOpener::~LinkOpener() {
    // The desktop's opener outlives the game if it wants to; only collect the finished.
    Reap();
}

bool LinkOpener::Open(const std::string& url) {
    std::string program = m_program;
    std::string argument = url;
    // argv wants writable char pointers, hence the local copies of both strings.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The error comes back as the return value, not through errno.
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        engine::Log::Error("app", "cannot start " + m_program + " to open a link: " + std::strerror(rc));
        return false;
    }
    m_running.push_back(pid);
    return true;
}

std::size_t LinkOpener::Reap() {
    for (auto it = m_running.begin(); it != m_running.end();) {
        int status = 0;
        const pid_t r = waitpid(*it, &status, WNOHANG);
        // Death by a signal counts as a failure too, not just a nonzero exit code.
        if (r == *it && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            engine::Log::Error("app", m_program + " could not open a link");
            ++m_failures;
        }
        // ECHILD means there is no such child left to wait for, so keeping the pid would count it
        // as running forever.
        if (r == *it || (r < 0 && errno == ECHILD))
            it = m_running.erase(it);
        else
            ++it;
    }
    return m_running.size();
}

std::size_t LinkOpener::TakeFailures() {
    const std::size_t n = m_failures;
    m_failures = 0;
    return n;
}

} // namespace render
