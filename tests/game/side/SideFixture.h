#pragma once
// A menu-like scene for the side features: a canvas and a main panel, with
// the side features' builders run on them, on an engine whose device clock
// the test sets and whose saved state lives in a directory of the test's,
// so a restart keeps it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "session/GameSession.h"
#include "content/SceneKit.h"
#include "engine/Button.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "services/net/HttpPump.h"
#include "support/PlatformRecord.h"

namespace sidetest {

inline constexpr float kDt = 1.0f / 60.0f;

class SideFixture : public ::testing::Test {
protected:
    using Builder = std::function<void(engine::GameObject* canvas, engine::GameObject* mainPanel)>;

    SideFixture() {
        app::GameSession::RegisterClassesOnce();
        // Log() reads every line since its last call, as the drive front end does.
        engine::Log::KeepEveryLine(true);
        engine::Log::Drain();
        std::string pattern = (std::filesystem::temp_directory_path() / "rampage-side-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        m_dir = pattern;
    }
    ~SideFixture() override {
        m_engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    // Starts (or restarts) the run at `clock` with the menu built by
    // `builder`, which may also change fields as a --set does. The scene is
    // loaded; no frame has run yet.
    void Launch(Builder builder, const std::string& clock = "2026-12-23T10:00:00+01:00") {
        m_engine.reset();
        engine::EngineConfig config;
        config.dataDir = m_dir;
        config.clockStart = engine::DateTime::Parse(clock);
        m_engine = std::make_unique<engine::Engine>(config);
        m_record.Attach(*m_engine);
        std::string error;
        ASSERT_TRUE(m_engine->OpenStore(&error)) << error;
        engine::Log::Clear();
        m_engine->RegisterScene({"MainMenu", 1, [this, builder] {
                                     canvas = engine::GameObject::Create("Canvas");
                                     mainPanel = content::Panel("MainPanel", canvas, true);
                                     builder(canvas, mainPanel);
                                 }});
        ASSERT_TRUE(m_engine->LoadNow("MainMenu"));
    }

    engine::Engine& Eng() { return *m_engine; }
    // Links opened in this run, oldest first.
    std::vector<std::string>& Links() { return m_record.links(); }
    void Frames(int count, float dt = kDt) { m_engine->RunFrames(count, dt); }

    // Runs frames until no request is in flight (bounded by wall time), as `net` does.
    bool Net(double wallSeconds = 20.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        for (;;) {
            services::HttpClient* client = services::HttpPump::Find();
            if (!client || client->inFlight() == 0) return true;
            if (std::chrono::steady_clock::now() >= end) return false;
            client->WaitForActivity(10);
            m_engine->Frame(kDt);
        }
    }

    // The first component of type T in the scene, active or not.
    template <class T>
    T* Find() const {
        for (engine::GameObject* o : m_engine->AllObjects())
            if (T* c = o->GetComponent<T>()) return c;
        return nullptr;
    }

    // Taps the button of the scene's wiring NAME, as `press Wiring.NAME`
    // does: it must be active and interactable. False when there is none.
    bool PressWiring(const std::string& name) {
        for (engine::GameObject* o : m_engine->AllObjects()) {
            auto* button = o->GetComponent<engine::Button>();
            if (!button || !o->activeInHierarchy() || !button->interactable) continue;
            for (const auto& l : button->listeners)
                if (l.className == "Wiring" && l.operation == name) {
                    button->Click();
                    return true;
                }
        }
        return false;
    }
    // Taps a button that must be active and interactable.
    static bool Press(engine::Button* button) {
        if (!button || !button->gameObject()->activeInHierarchy() || !button->interactable) return false;
        button->Click();
        return true;
    }

    // The log since the last call, each line "info TEXT" or "error TEXT".
    static std::vector<std::string> Log() {
        std::vector<std::string> out;
        for (const auto& line : engine::Log::Drain())
            out.push_back((line.level == engine::LogLevel::Error ? "error " : "info ") + line.text);
        return out;
    }

    engine::GameObject* canvas = nullptr;
    engine::GameObject* mainPanel = nullptr;

private:
    std::filesystem::path m_dir;
    std::unique_ptr<engine::Engine> m_engine;
    testsupport::PlatformRecord m_record;
};

} // namespace sidetest
