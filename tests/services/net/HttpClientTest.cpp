// The HTTP client against a server of our own on 127.0.0.1: answers, the
// hostile ones included, limits, time-outs, dropping and delivery.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "services/net/HttpClient.h"
#include "support/LoopbackHttpServer.h"
#include "NetTestSupport.h"

namespace http_client_test {

using services::HttpClient;
using services::HttpRequestDef;
using services::HttpResponse;
using testsupport::HttpRoute;
using testsupport::LoopbackHttpServer;

// Exercises the HTTP client against a loopback server, covering delivery, size limits, redirects,
// time-outs and cancelling. Requests are built by the first helper; Fetch runs one through a fresh
// client, while tests that look at the client between steps own it themselves. Nothing moves on by
// itself: the client has to be polled until nothing is in flight, and callbacks fire from those
// polls. Server and client live in the test body, so what the callbacks capture outlives the
// polling.
HttpRequestDef Request(const std::string& url, std::size_t maxBytes = 1 << 20, double timeout = 10.0) {
    HttpRequestDef def;
    def.url = url;
    def.maxBodyBytes = maxBytes;
    def.timeout = timeout;
    return def;
}

// One GET through a fresh client, run to its end.
std::optional<HttpResponse> Fetch(const HttpRequestDef& def) {
    HttpClient client;
    std::optional<HttpResponse> got;
    client.Get(def, nullptr, [&](const HttpResponse& r) { got = r; });
    if (!nettest::RunUntilIdle(client)) return std::nullopt;
    return got;
}

TEST(HttpClient, DeliversTheAnswerInALaterPollNeverInsideGet) {
    LoopbackHttpServer server;
    server.Route("/list.json", HttpRoute::Json(R"({"allGames": []})"));
    HttpClient client;
    bool called = false;
    HttpResponse got;
    client.Get(Request(server.Url("/list.json")), nullptr, [&](const HttpResponse& r) {
        called = true;
        got = r;
    });
    // The request is counted as in flight from the moment Get returns, yet its callback must wait
    // for a poll, so a caller can finish its own setup first.
    EXPECT_FALSE(called);
    EXPECT_EQ(client.inFlight(), 1u);
    ASSERT_TRUE(nettest::RunUntilIdle(client));
    ASSERT_TRUE(called);
    EXPECT_TRUE(got.ok);
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.body, R"({"allGames": []})");
    EXPECT_EQ(got.error, "");
    EXPECT_EQ(client.completed(), 1u);
}

// Here ok means that a whole HTTP answer arrived, not that its status was good: the 404 page is ok
// with status 404 and still carries an error text. Failed transfers have status 0.
struct Case {
    const char* name;
    HttpRoute route;
    std::size_t limit;
    bool ok;
    long status;
    const char* errorPart;  // a part of the error text; "" for none
};

TEST(HttpClient, HostileAndErrorAnswersEndWithAClearResult) {
    // One byte more than the limit: 1048576 + 1 = 1048577. Together with the body of exactly
    // 1048576 bytes, which must pass, this fixes the limit as inclusive.
    const std::string big((1 << 20) + 1, 'x');
    HttpRoute unannounced = HttpRoute::Bytes(big, "application/json");
    // Without an announced length the client cannot refuse the body up front and has to count the
    // bytes as they come in.
    unannounced.sendLength = false;
    const Case cases[] = {
        {"body one byte over the limit", HttpRoute::Bytes(big, "application/json"), 1 << 20, false, 0,
         "larger than 1048576 bytes"},
        {"body over the limit with no length", unannounced, 1 << 20, false, 0, "larger than 1048576 bytes"},
        {"body exactly at the limit", HttpRoute::Bytes(std::string(1 << 20, 'y'), "text/plain"), 1 << 20, true, 200, ""},
        {"redirect to a local file", HttpRoute::Redirect("file:///etc/passwd"), 1 << 20, false, 0, "file"},
        {"hang-up without an answer", HttpRoute::HangingUp(), 1 << 20, false, 0, "reply"},
        {"404 with an HTML page", HttpRoute::Bytes("<html>gone</html>", "text/html", 404), 1 << 20, true, 404,
         "HTTP/1.1 404 Not Found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server;
        server.Route("/x", c.route);
        const auto r = Fetch(Request(server.Url("/x"), c.limit));
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->ok, c.ok);
        EXPECT_EQ(r->status, c.status);
        // An empty part stands for "no error text at all". It needs its own branch, since
        // searching for an empty string would succeed in any text.
        if (*c.errorPart) {
            EXPECT_NE(r->error.find(c.errorPart), std::string::npos) << r->error;
        } else {
            EXPECT_EQ(r->error, "");
        }
        // A failed request must not hand over the part of the body that had already arrived.
        if (!r->ok) {
            EXPECT_EQ(r->body, "");
        }
    }
}

TEST(HttpClient, FollowsRedirectsOnTheWebOnly) {
    LoopbackHttpServer server;
    server.Route("/old", HttpRoute::Redirect(server.Url("/new")));
    server.Route("/new", HttpRoute::Json("moved"));
    const auto r = Fetch(Request(server.Url("/old")));
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->ok);
    EXPECT_EQ(r->body, "moved");

    // These are refused through the callback like other failures: Fetch returns a value only if
    // the callback ran. The empty address takes the same path.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", ""}) {
        SCOPED_TRACE(url);
        const auto refused = Fetch(Request(url));
        ASSERT_TRUE(refused.has_value());
        EXPECT_FALSE(refused->ok);
        EXPECT_FALSE(refused->error.empty());
    }
}

TEST(HttpClient, AServerThatNeverAnswersTimesOut) {
    LoopbackHttpServer server;
    server.Route("/hang", HttpRoute::Hanging());
    // Half a second is far below the 20 seconds that RunUntilIdle allows, so it is the request's
    // own time-out that ends the wait.
    const auto r = Fetch(Request(server.Url("/hang"), 1 << 20, 0.5));
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(r->ok);
    EXPECT_NE(r->error.find("timed out"), std::string::npos) << r->error;
}

TEST(HttpClient, PollNeverWaitsForAnAnswerAndCancelDropsTheRequest) {
    LoopbackHttpServer server;
    server.Route("/hang", HttpRoute::Hanging());
    HttpClient client;
    bool called = false;
    // The long time-out keeps the request from ending by itself while the test polls and cancels
    // it.
    const auto id = client.Get(Request(server.Url("/hang"), 1 << 20, 60.0), nullptr,
                               [&](const HttpResponse&) { called = true; });
    // Polls until the server has counted the hit, at most 50 rounds, so the cancel is tried on a
    // request that has really reached the server.
    for (int k = 0; k < 50 && server.Hits("/hang") == 0; ++k) {
        client.WaitForActivity(20);
        client.Poll();
    }
    ASSERT_EQ(server.Hits("/hang"), 1);
    // The server holds the request: each poll comes back with it still running.
    for (int k = 0; k < 5; ++k) client.Poll();
    EXPECT_EQ(client.inFlight(), 1u);
    // Cancelling takes effect at once, without a poll. The request then neither calls back nor
    // counts as completed.
    client.Cancel(id);
    EXPECT_EQ(client.inFlight(), 0u);
    client.Poll();
    EXPECT_FALSE(called);
    EXPECT_EQ(client.completed(), 0u);
}

TEST(HttpClient, ARequestIsDroppedWithItsOwner) {
    LoopbackHttpServer server;
    server.Route("/list.json", HttpRoute::Json("{}"));
    engine::Engine runtime;
    engine::GameObject* object = engine::GameObject::Create("Owner");
    auto* owner = object->AddComponent<engine::Image>();
    HttpClient client;
    bool called = false;
    client.Get(Request(server.Url("/list.json")), owner, [&](const HttpResponse&) { called = true; });
    // The owner is destroyed before the first poll, and the in-flight count must drop without one.
    engine::GameObject::DestroyImmediate(object);
    EXPECT_EQ(client.inFlight(), 0u);
    // With nothing in flight this returns true without polling; the checks after it confirm that
    // the drop was silent and not counted as a completion.
    ASSERT_TRUE(nettest::RunUntilIdle(client));
    EXPECT_FALSE(called);
    EXPECT_EQ(client.completed(), 0u);
}

TEST(HttpClient, ACallbackMayStartTheNextRequest) {
    LoopbackHttpServer server;
    server.Route("/a", HttpRoute::Json("first"));
    server.Route("/b", HttpRoute::Json("second"));
    HttpClient client;
    std::string bodies;
    client.Get(Request(server.Url("/a")), nullptr, [&](const HttpResponse& r) {
        bodies += r.body;
        // This Get runs while the client is delivering the first answer. The new request has to be
        // in flight before RunUntilIdle looks again, or the loop would stop with only "first"
        // received. The inner callback captures locals of the test, not the outer response.
        client.Get(Request(server.Url("/b")), nullptr, [&](const HttpResponse& next) { bodies += " " + next.body; });
    });
    ASSERT_TRUE(nettest::RunUntilIdle(client));
    EXPECT_EQ(bodies, "first second");
    EXPECT_EQ(client.completed(), 2u);
}

} // namespace
