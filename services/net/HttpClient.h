#pragma once
// An asynchronous HTTP client on libcurl's multi interface. Nothing here
// blocks: Poll, called once a frame on the main thread, moves every transfer
// on and delivers the ones that ended. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Texture.h"
#include "services/net/HttpRequestDef.h"
#include "services/net/HttpResponse.h"

namespace services {

class HttpTap;

class HttpClient {
public:
    using Done = std::function<void(const HttpResponse& response)>;
    // A decoded picture, or null with the reason in `error`.
    using TextureDone = std::function<void(engine::TexturePtr texture, const std::string& error)>;

    HttpClient();
    // Transfers still running are dropped; no callback runs after this.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET. `done` runs inside a later Poll, never inside this call,
    // and never once `owner` is destroyed: the transfer is dropped with it.
    // Returns an id for Cancel.
    std::uint64_t Get(const HttpRequestDef& def, engine::Handle<engine::Component> owner, Done done);
    // A GET whose body is decoded as a picture (PNG or JPEG). An HTTP error
    // status fails it with the status line as the error.
    std::uint64_t GetTexture(const HttpRequestDef& def, engine::Handle<engine::Component> owner, TextureDone done);
    // Drops a transfer; its callback never runs. Unknown ids are ignored.
    void Cancel(std::uint64_t id);

    // Moves the transfers on without waiting and delivers those that ended.
    void Poll();
    // Waits up to `maxMilliseconds` for network activity (or less, when there
    // is none to wait for). For a driver between frames, never inside one.
    void WaitForActivity(int maxMilliseconds);

    // Transfers started and not yet delivered or dropped.
    std::size_t inFlight() const;
    // Transfers delivered so far, failures included.
    std::uint64_t completed() const { return m_completed; }

private:
    struct Transfer;
    // What a transfer hands its response to; it may take the body.
    using Deliver = std::function<void(HttpResponse& response)>;
    std::uint64_t Start(const HttpRequestDef& def, engine::Handle<engine::Component> owner, Deliver deliver);
    void PollReplayed(HttpTap& tap);
    void Drop(std::map<std::uint64_t, std::unique_ptr<Transfer>>::iterator it);

    void* m_multi = nullptr;  // CURLM*
    std::map<std::uint64_t, std::unique_ptr<Transfer>> m_transfers;
    std::uint64_t m_nextId = 1;
    std::uint64_t m_completed = 0;
};

} // namespace services
