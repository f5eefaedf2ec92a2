// HttpClient for the browser: the page's own fetch (emscripten's fetch API)
// instead of libcurl, whose sockets cannot reach a web server from a page.
// The same caps as the desktop client: http and https only, a body limit, a
// time-out for the whole request. The browser follows redirects itself and
// does not say how many; its own limit (20) stands in for maxRedirects.
#include "services/net/HttpClient.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>


namespace services {

namespace {

std::string TooLarge(std::size_t limit) { return "response body larger than " + std::to_string(limit) + " bytes"; }

bool IsWebUrl(std::string_view url) {
    auto starts = [&](std::string_view scheme) {
        if (url.size() < scheme.size()) return false;
        for (std::size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

// emscripten's fetch stands on XMLHttpRequest, which a page has and node
// (where the test suites run) has not.
bool CanFetch() { return EM_ASM_INT({ return typeof XMLHttpRequest !== "undefined" ? 1 : 0; }) != 0; }

} // namespace

struct HttpClient::Transfer {
    std::uint64_t id = 0;
    emscripten_fetch_t* fetch = nullptr;
    HttpRequestDef def;
    engine::Handle<engine::Component> owner;
    bool owned = false;
    Deliver done;
    bool ended = false;
    HttpResponse response;

    bool OwnerGone() const { return owned && !owner; }

    void End(emscripten_fetch_t* f, bool answered) {
        ended = true;
        fetch = nullptr;
        if (answered) {
            response.ok = true;
            response.status = f->status;
            if (f->numBytes > def.maxBodyBytes) {
                response = HttpResponse{};
                response.error = TooLarge(def.maxBodyBytes);
            } else {
                response.body.assign(f->data, static_cast<std::size_t>(f->numBytes));
                if (response.status >= 400)
                    response.error = "HTTP/1.1 " + std::to_string(response.status) +
                                     (f->statusText[0] ? std::string(" ") + f->statusText : std::string());
            }
        } else if (response.error.empty()) {
            response.error = f->status == 0 ? "could not reach the server, or the request timed out"
                                            : "HTTP error " + std::to_string(f->status);
        }
        emscripten_fetch_close(f);
    }

    static void OnSuccess(emscripten_fetch_t* f) { static_cast<Transfer*>(f->userData)->End(f, true); }
    static void OnError(emscripten_fetch_t* f) {
        auto* t = static_cast<Transfer*>(f->userData);
        // An HTTP error status still is an answer, as libcurl reports it.
        t->End(f, f->status >= 400);
    }
    static void OnProgress(emscripten_fetch_t* f) {
        auto* t = static_cast<Transfer*>(f->userData);
        const std::uint64_t seen = std::max<std::uint64_t>(f->totalBytes, f->dataOffset + f->numBytes);
        if (seen <= t->def.maxBodyBytes) return;
        t->ended = true;
        t->fetch = nullptr;
        t->response.error = TooLarge(t->def.maxBodyBytes);
        emscripten_fetch_close(f);  // aborts it; no other callback follows
    }
};

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    for (auto& [id, t] : m_transfers)
        if (t->fetch) emscripten_fetch_close(t->fetch);
    m_transfers.clear();
}

std::uint64_t HttpClient::Start(const HttpRequestDef& def, engine::Handle<engine::Component> owner, Deliver done) {
    auto t = std::make_unique<Transfer>();
    t->id = m_nextId++;
    t->def = def;
    t->owned = owner.get() != nullptr;
    t->owner = std::move(owner);
    t->done = std::move(done);
    if (!IsWebUrl(def.url)) {
        t->ended = true;
        t->response.error = "only http and https addresses can be fetched";
    } else if (!CanFetch()) {
        t->ended = true;
        t->response.error = "cannot start an HTTP request: no XMLHttpRequest here";
    } else {
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        // The browser has no separate connect time-out: the shorter bounds it all.
        const double seconds = std::clamp(std::min(def.timeout, def.connectTimeout + def.timeout), 0.001, 24.0 * 3600.0);
        attr.timeoutMSecs = static_cast<unsigned long>(seconds * 1000.0);
        attr.userData = t.get();
        attr.onsuccess = &Transfer::OnSuccess;
        attr.onerror = &Transfer::OnError;
        attr.onprogress = &Transfer::OnProgress;
        t->fetch = emscripten_fetch(&attr, t->def.url.c_str());
        if (!t->fetch) {
            t->ended = true;
            t->response.error = "cannot start an HTTP request";
        }
    }
    const std::uint64_t id = t->id;
    m_transfers.emplace(id, std::move(t));
    return id;
}

void HttpClient::Drop(std::map<std::uint64_t, std::unique_ptr<Transfer>>::iterator it) {
    if (it->second->fetch) emscripten_fetch_close(it->second->fetch);
    m_transfers.erase(it);
}

void HttpClient::Cancel(std::uint64_t id) {
    if (auto it = m_transfers.find(id); it != m_transfers.end()) Drop(it);
}

void HttpClient::Poll() {
    std::vector<std::uint64_t> ended;
    for (auto it = m_transfers.begin(); it != m_transfers.end();) {
        auto next = std::next(it);
        if (it->second->OwnerGone()) Drop(it);
        else if (it->second->ended) ended.push_back(it->first);
        it = next;
    }
    // Callbacks may start or cancel transfers: each is taken out of the table first.
    for (std::uint64_t id : ended) {
        auto it = m_transfers.find(id);
        if (it == m_transfers.end()) continue;
        std::unique_ptr<Transfer> t = std::move(it->second);
        m_transfers.erase(it);
        ++m_completed;
        if (t->done) t->done(t->response);
    }
}

// The page cannot wait: the browser delivers between frames.
void HttpClient::WaitForActivity(int) {}

std::size_t HttpClient::inFlight() const {
    return static_cast<std::size_t>(
        std::count_if(m_transfers.begin(), m_transfers.end(), [](const auto& e) { return !e.second->OwnerGone(); }));
}

} // namespace services
