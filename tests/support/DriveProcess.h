#pragma once
// Runs `rampage drive` as a child process and talks the line protocol to it,
// for the end-to-end tests. Every read is bounded so a stuck game fails the
// test instead of hanging it.
#include <string>
#include <vector>

namespace testsupport {

struct DriveReply {
    std::vector<std::string> items;  // without the "- "
    std::string status;              // "ok", "ok VALUE", "error ..."
};

// A fresh temporary directory, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// Launch options of a fresh install in `dir` that downloads nothing (no
// cross-promotion list), followed by `extra`.
std::vector<std::string> FreshRunArgs(const TempDir& dir, std::vector<std::string> extra = {});
// The same with no ad filled, so that no full-screen ad covers the presses.
std::vector<std::string> FreshRunWithoutAdsArgs(const TempDir& dir, std::vector<std::string> extra = {});

class DriveProcess {
public:
    // Starts `rampage drive ARGS...`.
    explicit DriveProcess(std::vector<std::string> args);
    ~DriveProcess();
    DriveProcess(const DriveProcess&) = delete;
    DriveProcess& operator=(const DriveProcess&) = delete;

    // Sends one command and reads its whole reply.
    DriveReply Send(const std::string& line);
    // The items of one command's reply.
    std::vector<std::string> Items(const std::string& line) { return Send(line).items; }
    // The status line only ("ok 3", "error ...").
    std::string operator()(const std::string& line) { return Send(line).status; }
    // Closes standard input and waits for the exit status.
    int Finish();
    // Everything the process printed that was not read as a reply.
    std::string ReadRest();

    // Runs the binary once with ARGS and no input; its output and exit status.
    static int RunOnce(const std::vector<std::string>& args, std::string* output);

private:
    std::string ReadLine();
    int m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    std::string m_buffer;
    bool m_eof = false;
};

} // namespace testsupport
