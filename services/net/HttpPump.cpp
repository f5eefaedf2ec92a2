/*
 * Finds or creates the pump that belongs to the running engine and hands out its HTTP client.
 * Client and Find share one check of the stored handle, and only Client adds a new pump when that
 * check fails.
 */
#include "services/net/HttpPump.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace services {

HttpPump* HttpPump::Installed() {
    HttpPump* pump = s_installed.get();
    if (!pump) return nullptr;
    // Tests run engines one after another: a pump of another engine is not ours.
    engine::GameObject* object = pump->gameObject();
    engine::Engine* current = engine::Engine::TryCurrent();
    // Matching the id alone would not do: the lookup must return this very object.
    if (!current || !object || current->FindById(object->id()) != object) return nullptr;
    return pump;
}

HttpClient* HttpPump::Find() {
    HttpPump* pump = Installed();
    return pump ? pump->m_client.get() : nullptr;
}

HttpClient& HttpPump::Client() {
    if (HttpPump* pump = Installed()) return *pump->m_client;
    engine::GameObject* object = engine::GameObject::Create("HttpPump");
    engine::GameObject::DontDestroyOnLoad(object);
    HttpPump* pump = object->AddComponent<HttpPump>();
    s_installed = pump;
    return *pump->m_client;
}

} // namespace services
