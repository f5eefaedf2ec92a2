/*
 * Spawns the binary with its standard input and output on two pipes, then trades
 * newline-terminated text with it. Send writes a command and gathers reply lines through ReadLine,
 * which keeps surplus bytes in a shared buffer for the next call. Failures while talking come back
 * as marker strings such as "<eof>" or "<timeout>", whereas failed setup throws. Finish closes the
 * input and collects the exit status; without it, the destructor kills a child that is still
 * running.
 */
#include "support/DriveProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#ifndef RAMPAGE_BINARY
#error "RAMPAGE_BINARY must name the built rampage executable"
#endif

extern char** environ;

namespace testsupport {

namespace {
// Generous: a sanitizer build of a long `frames` command can be slow.
constexpr int kReadTimeoutMs = 120000;
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rampage-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the real path exists only after this call.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(m_path, ec);
}

std::vector<std::string> FreshRunArgs(const TempDir& dir, std::vector<std::string> extra) {
    std::vector<std::string> args{"--fresh", "--data-dir", dir.path(), "--set", "CrossPromotion.URL="};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

std::vector<std::string> FreshRunWithoutAdsArgs(const TempDir& dir, std::vector<std::string> extra) {
    extra.insert(extra.begin(), {"--ads", "nofill"});
    return FreshRunArgs(dir, std::move(extra));
}

DriveProcess::DriveProcess(std::vector<std::string> args) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    // If the child kept this write end, its own input would never reach end of file when the
    // parent closes m_in.
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    std::vector<std::string> full{RAMPAGE_BINARY, "drive"};
    full.insert(full.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers refer into full, which must stay unchanged until the spawn.
    for (auto& a : full) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, RAMPAGE_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    // While the parent held this write end, reads from m_out could not see end of file after the
    // child exits.
    close(fromChild[1]);
    if (rc != 0) throw std::runtime_error("cannot start " RAMPAGE_BINARY);
    m_pid = pid;
    m_in = toChild[1];
    m_out = fromChild[0];
    // Writing to an exited child now fails with an error, which Send reports, instead of ending
    // the test process. The setting is process-wide.
    signal(SIGPIPE, SIG_IGN);
}

DriveProcess::~DriveProcess() {
    if (m_in >= 0) close(m_in);
    if (m_pid > 0) {
        int status = 0;
        // Zero means the child is still running; the second waitpid reaps it after the kill,
        // leaving no zombie.
        if (waitpid(m_pid, &status, WNOHANG) == 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
        }
    }
    if (m_out >= 0) close(m_out);
}

std::string DriveProcess::ReadLine() {
    for (;;) {
        if (auto nl = m_buffer.find('\n'); nl != std::string::npos) {
            std::string line = m_buffer.substr(0, nl);
            m_buffer.erase(0, nl + 1);
            return line;
        }
        // An unterminated last line is handed out once before the marker: "ok\nab" yields "ok",
        // "ab", then "<eof>" on every later call.
        if (m_eof) {
            std::string rest = std::move(m_buffer);
            m_buffer.clear();
            return rest.empty() ? "<eof>" : rest;
        }
        pollfd p{m_out, POLLIN, 0};
        // The limit applies to each wait for data, not to the whole line.
        if (poll(&p, 1, kReadTimeoutMs) <= 0) return "<timeout>";
        char chunk[4096];
        const ssize_t n = read(m_out, chunk, sizeof chunk);
        if (n <= 0)
            m_eof = true;
        else
            m_buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

DriveReply DriveProcess::Send(const std::string& line) {
    const std::string data = line + "\n";
    if (write(m_in, data.data(), data.size()) != static_cast<ssize_t>(data.size())) return {{}, "<write failed>"};
    DriveReply reply;
    for (;;) {
        std::string l = ReadLine();
        // "- a", "- b", "ok 2" gives items a and b with status "ok 2". The markers lack the
        // prefix, so they end the loop as a status.
        if (l.starts_with("- ")) {
            reply.items.push_back(l.substr(2));
            continue;
        }
        reply.status = l;
        return reply;
    }
}

std::string DriveProcess::ReadRest() {
    std::string out;
    for (;;) {
        std::string l = ReadLine();
        if (l == "<eof>" || l == "<timeout>") return out;
        out += l + "\n";
    }
}

int DriveProcess::Finish() {
    if (m_in >= 0) {
        close(m_in);
        m_in = -1;
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (waitpid(m_pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
            m_pid = -1;
            return -1;
        }
        usleep(2000);
    }
    // Forgetting the reaped pid stops the destructor from waiting on or killing it again.
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int DriveProcess::RunOnce(const std::vector<std::string>& args, std::string* output) {
    std::vector<std::string> rest(args.begin(), args.end());
    DriveProcess p(rest);
    close(p.m_in);
    p.m_in = -1;
    // Output is drained before waiting, since a child blocked on a full pipe would never exit.
    const std::string out = p.ReadRest();
    if (output) *output = out;
    return p.Finish();
}

} // namespace testsupport
