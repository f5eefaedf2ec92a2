/*
 * Runs HTTP GETs through one curl multi handle, with a table of transfers keyed by id. Start
 * configures a transfer and enters it in the table; Poll drops those whose owner is gone, drives
 * curl, then takes each ended transfer out and hands its response to the callback. A start that
 * fails is also reported by Poll, so callers have one path for errors. While an HttpTap replays,
 * curl is left idle and PollReplayed answers from the recording, matching by id and URL.
 */
#include "services/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "services/net/HttpTap.h"

namespace services {

namespace {

// The header stores the handle as void*, which spares its includers curl's own header.
CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

// Converts to whole milliseconds between 1 and 86,400,000 (a day): 2.5 gives 2500, while 0, a
// negative value or 0.0002 gives 1.
long Milliseconds(double seconds) {
    // NOTE: curl reads 0 as "no time-out"; a request must always end.
    return std::clamp(static_cast<long>(seconds * 1000.0), 1L, 24L * 3600L * 1000L);
}

std::string TooLarge(std::size_t limit) { return "response body larger than " + std::to_string(limit) + " bytes"; }

} // namespace

// One request from Start to delivery. Curl keeps raw pointers to this object and its error buffer,
// so it must stay at one heap address while the easy handle lives; moving the unique_ptr is fine,
// moving the Transfer is not.
struct HttpClient::Transfer {
    std::uint64_t id = 0;
    CURL* easy = nullptr;
    bool inMulti = false;
    HttpRequestDef def;
    engine::Handle<engine::Component> owner;
    bool owned = false;  // dropped once `owner` is gone
    Deliver done;
    std::string body;
    std::string statusLine;   // the last "HTTP/..." line: redirects bring several
    bool tooLarge = false;
    bool replayed = false;    // answered from a recording, never from the network
    std::string startError;   // it could not be handed to curl at all
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // An empty handle alone is ambiguous, so `owned` separates a request that began without an
    // owner, which runs to its end, from one whose owner has since been destroyed.
    bool OwnerGone() const { return owned && !owner; }

    static std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const std::size_t n = size * count;
        // Compares with the room left rather than adding sizes, which could overflow. With a limit
        // of 1000 and 900 bytes held, a chunk of 100 fits and one of 101 aborts; the inner min
        // keeps the subtraction from going below zero.
        if (n > t->def.maxBodyBytes - std::min(t->body.size(), t->def.maxBodyBytes)) {
            t->tooLarge = true;
            return 0;  // anything short of n aborts the transfer
        }
        t->body.append(data, n);
        return n;
    }

    static std::size_t ReadHeader(char* data, std::size_t size, std::size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const std::size_t n = size * count;
        // Curl does not null-terminate the header data, so the length has to go with it.
        std::string_view line(data, n);
        if (line.starts_with("HTTP/")) {
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
            // Capped at 200 characters, since this text may end up as the response's error.
            t->statusLine.assign(line.substr(0, 200));
        }
        return n;
    }
};

HttpClient::HttpClient() {
    static std::once_flag once;
    // Curl's global setup is for the whole process, so it runs once however many clients are made.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    // Curl wants each easy handle out of the multi handle before it is cleaned up, and the multi
    // handle cleaned up last. No callback is called on the way.
    for (auto& [id, t] : m_transfers) {
        if (t->inMulti) curl_multi_remove_handle(Multi(m_multi), t->easy);
        if (t->easy) curl_easy_cleanup(t->easy);
    }
    m_transfers.clear();
    if (m_multi) curl_multi_cleanup(Multi(m_multi));
}

std::uint64_t HttpClient::Start(const HttpRequestDef& def, engine::Handle<engine::Component> owner, Deliver done) {
    auto t = std::make_unique<Transfer>();
    t->id = m_nextId++;
    t->def = def;
    // Read before the handle is moved away on the next line. A handle that is already empty here
    // counts as no owner, so the transfer is not dropped for it.
    t->owned = owner.get() != nullptr;
    t->owner = std::move(owner);
    t->done = std::move(done);
    if (HttpTap* tap = HttpTap::Current(); tap && tap->Replaying()) {
        // A replayed transfer gets no curl handle. It still takes the next id, because the
        // recording finds its request by that number.
        t->replayed = true;
        const std::uint64_t id = t->id;
        m_transfers.emplace(id, std::move(t));
        return id;
    }
    t->easy = curl_easy_init();
    if (!m_multi || !t->easy) {
        // Kept for the next Poll to deliver, since `done` must not run inside this call.
        t->startError = "cannot start an HTTP request";
    } else {
        CURL* e = t->easy;
        CURLcode rc = CURLE_OK;
        // Keeps the first failure: later options are still set, but their results cannot hide it.
        auto set = [&rc](CURLcode r) {
            if (rc == CURLE_OK) rc = r;
        };
        set(curl_easy_setopt(e, CURLOPT_PRIVATE, t.get()));
        set(curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer));
        set(curl_easy_setopt(e, CURLOPT_URL, t->def.url.c_str()));
        set(curl_easy_setopt(e, CURLOPT_HTTPGET, 1L));
        // Only the web: no file://, ftp:// or the like, neither asked for nor by a redirect.
        set(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https"));
        set(curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
        set(curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L));
        set(curl_easy_setopt(e, CURLOPT_MAXREDIRS, std::max(0L, t->def.maxRedirects)));
        set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L));
        set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L));
        set(curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(t->def.connectTimeout)));
        set(curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(t->def.timeout)));
        // No signals: the resolver runs on curl's own thread, not with alarms.
        set(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
        // Refuses a body announced too long before it comes; WriteBody catches the rest.
        set(curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->def.maxBodyBytes)));
        set(curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::WriteBody));
        set(curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get()));
        set(curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::ReadHeader));
        set(curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get()));
        set(curl_easy_setopt(e, CURLOPT_USERAGENT, "animal-rampage"));
        if (rc != CURLE_OK) {
            t->startError = curl_easy_strerror(rc);
        } else if (const CURLMcode mc = curl_multi_add_handle(Multi(m_multi), e); mc != CURLM_OK) {
            t->startError = curl_multi_strerror(mc);
        } else {
            t->inMulti = true;
        }
    }
    const std::uint64_t id = t->id;
    m_transfers.emplace(id, std::move(t));
    return id;
}

// Erases the entry without calling its callback or counting it as completed. The iterator is
// invalid afterwards, so a caller that is looping must have stepped on already.
void HttpClient::Drop(std::map<std::uint64_t, std::unique_ptr<Transfer>>::iterator it) {
    Transfer& t = *it->second;
    if (t.inMulti) curl_multi_remove_handle(Multi(m_multi), t.easy);
    if (t.easy) curl_easy_cleanup(t.easy);
    m_transfers.erase(it);
}

void HttpClient::Cancel(std::uint64_t id) {
    if (auto it = m_transfers.find(id); it != m_transfers.end()) Drop(it);
}

void HttpClient::Poll() {
    for (auto it = m_transfers.begin(); it != m_transfers.end();) {
        auto next = std::next(it);
        if (it->second->OwnerGone()) Drop(it);
        it = next;
    }
    if (m_transfers.empty()) return;
    if (HttpTap* tap = HttpTap::Current(); tap && tap->Replaying()) {
        PollReplayed(*tap);
        return;
    }

    int running = 0;
    curl_multi_perform(Multi(m_multi), &running);

    // Ends are collected as ids before any is handled: curl's messages do not survive removing a
    // handle, and a callback may cancel a transfer later in this list, which the lookup below then
    // skips.
    std::vector<std::pair<std::uint64_t, CURLcode>> ended;
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(Multi(m_multi), &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        if (t) ended.emplace_back(t->id, msg->data.result);
    }
    // These never entered the multi handle, so curl has no message for them. The code is only a
    // filler, as startError is looked at first.
    for (const auto& [id, t] : m_transfers)
        if (!t->startError.empty()) ended.emplace_back(id, CURLE_FAILED_INIT);

    // Callbacks may start or cancel transfers: each is taken out of the table first.
    for (const auto& [id, code] : ended) {
        auto it = m_transfers.find(id);
        if (it == m_transfers.end()) continue;
        std::unique_ptr<Transfer> t = std::move(it->second);
        m_transfers.erase(it);
        if (t->inMulti) curl_multi_remove_handle(Multi(m_multi), t->easy);
        t->inMulti = false;

        HttpResponse r;
        if (!t->startError.empty()) {
            // The order matters: an abort by WriteBody reaches here as curl's general write error,
            // so tooLarge is tested before the code to give the real reason.
            r.error = t->startError;
        } else if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            r.error = TooLarge(t->def.maxBodyBytes);
        } else if (code != CURLE_OK) {
            r.error = t->errorBuffer[0] ? std::string(t->errorBuffer) : std::string(curl_easy_strerror(code));
        } else {
            // `ok` means that a response arrived, not that the server agreed: a 404 has ok true,
            // status 404, its body, and the status line as error.
            r.ok = true;
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &r.status);
            r.body = std::move(t->body);
            if (r.status >= 400)
                r.error = t->statusLine.empty() ? "HTTP error " + std::to_string(r.status) : t->statusLine;
        }
        if (t->easy) curl_easy_cleanup(t->easy);
        t->easy = nullptr;
        // Checked again because a callback earlier in this loop may have destroyed the owner.
        if (t->OwnerGone()) continue;
        ++m_completed;
        // The tap goes first, because the callback may take the body out of the response.
        if (HttpTap* tap = HttpTap::Current()) tap->Delivered(id, t->def.url, r);
        if (t->done) t->done(r);
    }
}

// Delivers the recorded responses that are due. A response whose id or URL does not fit is
// reported to the tap, and a transfer with the wrong URL stays in the table, still in flight.
void HttpClient::PollReplayed(HttpTap& tap) {
    for (HttpTap::Due& due : tap.TakeDue()) {
        auto it = m_transfers.find(due.id);
        // A transfer begun on the network is not answered from a recording, even if its id fits.
        if (it == m_transfers.end() || !it->second->replayed) {
            tap.Unmatched(due, "the game made no HTTP request " + std::to_string(due.id));
            continue;
        }
        if (it->second->def.url != due.url) {
            tap.Unmatched(due, "HTTP request " + std::to_string(due.id) + " went to " + it->second->def.url);
            continue;
        }
        // Taken out before the callback, which may start or cancel others. There is no curl handle
        // to clean up here.
        std::unique_ptr<Transfer> t = std::move(it->second);
        m_transfers.erase(it);
        if (t->OwnerGone()) continue;
        ++m_completed;
        if (t->done) t->done(due.response);
    }
}

void HttpClient::WaitForActivity(int maxMilliseconds) {
    // With no transfer to wait for, sleeping would only cost the driver the full time.
    if (inFlight() == 0 || maxMilliseconds <= 0) return;
    for (const auto& [id, t] : m_transfers)
        if (!t->startError.empty() || t->replayed) return;  // delivered by the next Poll, or by the recording
    int ready = 0;
    // Returns early when a socket becomes active; moving the data and delivering it is left to
    // Poll.
    curl_multi_poll(Multi(m_multi), nullptr, 0, maxMilliseconds, &ready);
}

// Leaves out transfers whose owner is gone but which Poll has not dropped yet: three in the table
// with one orphaned count as two.
std::size_t HttpClient::inFlight() const {
    return static_cast<std::size_t>(
        std::count_if(m_transfers.begin(), m_transfers.end(), [](const auto& e) { return !e.second->OwnerGone(); }));
}

} // namespace services
