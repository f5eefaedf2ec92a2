#pragma once
// The per-frame poll of the run's HTTP client: a behaviour on an object of
// its own that survives scene loads, installed by the first request. The
// client lives as long as the engine that runs it, and no request waits for
// a scene or a panel to be active: each is dropped with its owner instead.
#include <memory>

#include "engine/Behaviour.h"
#include "services/net/HttpClient.h"

namespace services {

class HttpPump final : public engine::Behaviour {
    ENGINE_COMPONENT(HttpPump)
public:
    HttpPump() : m_client(std::make_unique<HttpClient>()) {}
    // A copy polls a client of its own; transfers are never shared.
    HttpPump(const HttpPump& other) : engine::Behaviour(other), m_client(std::make_unique<HttpClient>()) {}

    // Once a frame, at step 5: moves every transfer on and delivers those that ended.
    void Update() override { m_client->Poll(); }

    // The current engine's client; the first call installs the pump.
    static HttpClient& Client();
    // The current engine's client if a request has installed it, else null.
    static HttpClient* Find();

private:
    static HttpPump* Installed();
    static inline engine::Handle<HttpPump> s_installed;
    std::unique_ptr<HttpClient> m_client;
};

} // namespace services
