#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the tests that download: each
// path answers as its route says, including the ways a hostile server
// misbehaves (a huge body, no length, a redirect, never answering, hanging
// up). Header-only so that every test binary can use it. One connection per
// request; each connection has a thread of its own, so a hanging route never
// holds up another. Stops and joins everything in its destructor.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct HttpRoute {
    enum class Kind {
        Respond,  // status line, headers and body
        Hang,     // reads the request and never answers
        HangUp,   // reads the request and closes without a word
    };
    Kind kind = Kind::Respond;
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    std::vector<std::string> headers;  // extra header lines, "Location: file:///etc/passwd"
    bool sendLength = true;            // false: the body runs until the connection closes

    static HttpRoute Json(std::string body, int status = 200) {
        HttpRoute r;
        r.status = status;
        r.body = std::move(body);
        return r;
    }
    static HttpRoute Bytes(std::string body, std::string contentType, int status = 200) {
        HttpRoute r;
        r.status = status;
        r.contentType = std::move(contentType);
        r.body = std::move(body);
        return r;
    }
    static HttpRoute Redirect(std::string location) {
        HttpRoute r;
        r.status = 302;
        r.contentType = "text/plain";
        r.headers.push_back("Location: " + location);
        return r;
    }
    static HttpRoute Hanging() {
        HttpRoute r;
        r.kind = Kind::Hang;
        return r;
    }
    static HttpRoute HangingUp() {
        HttpRoute r;
        r.kind = Kind::HangUp;
        return r;
    }
};

class LoopbackHttpServer {
public:
    LoopbackHttpServer() {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        if (m_listen < 0) throw std::runtime_error("socket failed");
        int yes = 1;
        setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;  // any free port
        if (bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(m_listen, 64) != 0)
            throw std::runtime_error("cannot listen on 127.0.0.1");
        socklen_t length = sizeof addr;
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &length);
        m_port = ntohs(addr.sin_port);
        if (pipe(m_wake) != 0) throw std::runtime_error("pipe failed");
        m_acceptor = std::thread([this] { AcceptLoop(); });
    }

    ~LoopbackHttpServer() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_released.notify_all();
        [[maybe_unused]] auto n = write(m_wake[1], "x", 1);
        m_acceptor.join();
        std::vector<std::thread> workers;
        {
            std::lock_guard lock(m_mutex);
            workers.swap(m_workers);
        }
        for (auto& w : workers) w.join();
        close(m_listen);
        close(m_wake[0]);
        close(m_wake[1]);
    }

    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return m_port; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

    // What `path` (with its query, if any) answers; others answer 404 with an HTML page.
    void Route(const std::string& path, HttpRoute route) {
        std::lock_guard lock(m_mutex);
        m_routes[path] = std::move(route);
    }
    // While held, every request is read and counted but answered only once
    // released: the test decides when answers can arrive.
    void Hold() {
        std::lock_guard lock(m_mutex);
        m_held = true;
    }
    void Release() {
        {
            std::lock_guard lock(m_mutex);
            m_held = false;
        }
        m_released.notify_all();
    }
    // Requests received for `path` so far.
    int Hits(const std::string& path) const {
        std::lock_guard lock(m_mutex);
        auto it = m_hits.find(path);
        return it == m_hits.end() ? 0 : it->second;
    }

private:
    void AcceptLoop() {
        while (!m_stop) {
            pollfd fds[2] = {{m_listen, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
            if (poll(fds, 2, -1) < 0) continue;
            if (m_stop || (fds[1].revents & POLLIN)) break;
            if (!(fds[0].revents & POLLIN)) continue;
            const int client = accept(m_listen, nullptr, nullptr);
            if (client < 0) continue;
            std::lock_guard lock(m_mutex);
            m_workers.emplace_back([this, client] { Serve(client); });
        }
    }

    // Waits for the socket or for the server to stop; false once stopping.
    bool WaitReadable(int fd) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        while (poll(fds, 2, -1) < 0) {
        }
        return !m_stop && !(fds[1].revents & POLLIN);
    }

    static void SendAll(int fd, const std::string& data) {
        std::size_t sent = 0;
        while (sent < data.size()) {
            const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;  // the client went away (as one over its size limit does)
            sent += static_cast<std::size_t>(n);
        }
    }

    static const char* Reason(int status) {
        switch (status) {
            case 200: return "OK";
            case 302: return "Found";
            case 404: return "Not Found";
            case 500: return "Internal Server Error";
            default: return "Status";
        }
    }

    void Serve(int fd) {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            if (!WaitReadable(fd)) {
                close(fd);
                return;
            }
            const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) {
                close(fd);
                return;
            }
            request.append(buffer, static_cast<std::size_t>(n));
        }
        std::string path = "/";
        if (auto first = request.find(' '); first != std::string::npos)
            if (auto second = request.find(' ', first + 1); second != std::string::npos)
                path = request.substr(first + 1, second - first - 1);

        HttpRoute route;
        {
            std::unique_lock lock(m_mutex);
            ++m_hits[path];
            m_released.wait(lock, [this] { return !m_held || m_stop; });
            if (m_stop) {
                lock.unlock();
                close(fd);
                return;
            }
            auto it = m_routes.find(path);
            if (it != m_routes.end()) {
                route = it->second;
            } else {
                route = HttpRoute::Bytes("<html><body><h1>404 Not Found</h1></body></html>", "text/html", 404);
            }
        }
        if (route.kind == HttpRoute::Kind::Hang) {
            // Holds the connection open, unanswered, until the server stops.
            while (WaitReadable(fd)) {
                if (recv(fd, buffer, sizeof buffer, 0) <= 0) break;
            }
            close(fd);
            return;
        }
        if (route.kind == HttpRoute::Kind::Respond) {
            std::string head = "HTTP/1.1 " + std::to_string(route.status) + " " + Reason(route.status) + "\r\n";
            head += "Content-Type: " + route.contentType + "\r\n";
            if (route.sendLength) head += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
            for (const auto& h : route.headers) head += h + "\r\n";
            head += "Connection: close\r\n\r\n";
            SendAll(fd, head);
            SendAll(fd, route.body);
        }
        shutdown(fd, SHUT_RDWR);
        close(fd);
    }

    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_acceptor;
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_held = false;
    std::vector<std::thread> m_workers;
    std::map<std::string, HttpRoute> m_routes;
    std::map<std::string, int> m_hits;
};

} // namespace testsupport
