// TLS certificates are verified: an https server on 127.0.0.1 with a
// self-signed certificate (openssl s_server, started and stopped here) is
// refused, although it would answer.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "NetTestSupport.h"
#include "services/net/HttpClient.h"

// Starts a local TLS server with a certificate made on the spot and checks that the HTTP client
// refuses it for that certificate. The server object does its setup in the constructor: temporary
// directory, key and certificate, free port, child process, then a wait until connections are
// accepted. Its destructor undoes whatever part was reached. The environment declared here is
// passed on to the child process.
extern char** environ;

namespace https_test {

// Binding to port 0 makes the system pick an unused port, and getsockname reads back which one.
// The socket is closed before returning so that the server can bind the port itself.
int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t length = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    close(fd);
    return ntohs(addr.sin_port);
}

// A completed connect is the sign that something is listening; the connection is closed again
// without sending anything.
bool Accepts(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(fd);
    return ok;
}

// openssl s_server on 127.0.0.1 with a fresh self-signed certificate.
class SelfSignedServer {
public:
    // Each early return leaves ready false. The directory name and the process id record how far
    // the setup got, and the destructor goes by them.
    SelfSignedServer() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rampage-tls-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so the string holds the real directory name
        // afterwards.
        if (!mkdtemp(pattern.data())) return;
        m_dir = pattern;
        const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                                 "-addext subjectAltName=IP:127.0.0.1 -keyout '" + m_dir + "/key.pem' -out '" + m_dir +
                                 "/cert.pem' >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0) return;
        port = FreePort();
        std::vector<std::string> args{"openssl", "s_server", "-accept", "127.0.0.1:" + std::to_string(port), "-cert",
                                      m_dir + "/cert.pem", "-key", m_dir + "/key.pem", "-www", "-quiet"};
        // The pointers refer to the strings in args, which must stay unchanged until the spawn.
        // The list has to end with a null pointer.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int rc = posix_spawnp(&m_pid, "openssl", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // posix_spawnp returns the error number itself. The id is reset to -1 so that the
        // destructor does not signal an unrelated process.
        if (rc != 0) {
            m_pid = -1;
            return;
        }
        // Waits up to 500 times 10 ms, about five seconds, for the child to start listening. The
        // loop can also end by running out, hence the final check after it.
        for (int k = 0; k < 500 && !Accepts(port); ++k) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ready = Accepts(port);
    }
    ~SelfSignedServer() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            int status = 0;
            // Waiting for the child reaps it, and makes sure it has ended before its key and
            // certificate files are removed.
            waitpid(m_pid, &status, 0);
        }
        std::error_code ec;
        // The overload with an error code reports failure without throwing, as suits a destructor.
        if (!m_dir.empty()) std::filesystem::remove_all(m_dir, ec);
    }
    bool ready = false;
    int port = 0;

private:
    std::string m_dir;
    pid_t m_pid = -1;
};

TEST(Https, ACertificateThatIsNotTrustedFailsTheRequest) {
    if (std::system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "openssl is not installed";
    SelfSignedServer server;
    ASSERT_TRUE(server.ready);
    services::HttpClient client;
    std::optional<services::HttpResponse> got;
    services::HttpRequestDef def;
    def.url = "https://127.0.0.1:" + std::to_string(server.port) + "/";
    client.Get(def, nullptr, [&](const services::HttpResponse& r) { got = r; });
    ASSERT_TRUE(nettest::RunUntilIdle(client));
    ASSERT_TRUE(got.has_value());
    EXPECT_FALSE(got->ok);
    // The text must name the certificate; otherwise a server that merely could not be reached
    // would pass the test as well.
    EXPECT_NE(got->error.find("certificate"), std::string::npos) << got->error;
}

} // namespace
