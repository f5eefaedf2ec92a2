// The per-frame poll: one client per engine, installed by the first request,
// kept across scene loads, moved on by the frames alone.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "services/net/HttpPump.h"
#include "support/LoopbackHttpServer.h"

namespace http_pump_test {

using services::HttpPump;

// Checks that HTTP requests are carried along by engine frames, through a client that belongs to
// the current engine. Find only looks the client up and gives null if there is none, while Client
// creates it on first use and then returns the same one. The second test never polls the client
// directly, so a finished request proves that the frames did it.
TEST(HttpPump, OneClientPerEngineInstalledByTheFirstUseAndKeptAcrossLoads) {
    engine::Engine runtime;
    runtime.RegisterScene({"A", 0, [] { engine::GameObject::Create("InA"); }});
    runtime.RegisterScene({"B", 1, [] { engine::GameObject::Create("InB"); }});
    ASSERT_TRUE(runtime.LoadNow("A"));
    EXPECT_EQ(HttpPump::Find(), nullptr);
    services::HttpClient& client = HttpPump::Client();
    EXPECT_EQ(&HttpPump::Client(), &client);
    ASSERT_TRUE(runtime.LoadNow("B"));
    EXPECT_EQ(HttpPump::Find(), &client);
    {
        // A later engine has a client of its own.
        engine::Engine other;
        // The first engine still has its client here, so a null result shows that the lookup
        // follows the newer engine.
        EXPECT_EQ(HttpPump::Find(), nullptr);
        EXPECT_NE(&HttpPump::Client(), &client);
    }
}

TEST(HttpPump, FramesAloneCarryARequestToItsEnd) {
    testsupport::LoopbackHttpServer server;
    server.Route("/list.json", testsupport::HttpRoute::Json("[1, 2, 3]"));
    engine::Engine runtime;
    std::string body;
    services::HttpRequestDef def;
    def.url = server.Url("/list.json");
    HttpPump::Client().Get(def, nullptr, [&](const services::HttpResponse& r) { body = r.body; });
    // The loop is bounded by 20 seconds of real time, so a stuck request leads to failed checks
    // instead of a hang.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (HttpPump::Find()->inFlight() > 0 && std::chrono::steady_clock::now() < end) {
        runtime.Frame(1.0f / 60.0f);
        // Frames do not wait for the network, so the short sleep gives the server's answer time to
        // arrive between them.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(body, "[1, 2, 3]");
    EXPECT_EQ(HttpPump::Find()->completed(), 1u);
}

} // namespace
