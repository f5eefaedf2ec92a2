#pragma once
// A fresh engine per test with a fixed device clock and frames of 1/60 s moved
// by hand, plus a probe behaviour that writes every lifecycle call it gets
// into the test's trace ("a.Awake", "a.Start", ...).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace enginetest {

inline constexpr float kDt = 1.0f / 60.0f;

using Trace = std::vector<std::string>;

class Probe : public engine::Behaviour {
    ENGINE_COMPONENT(Probe)
public:
    using Action = std::function<void(Probe&)>;
    // Given at construction so that an Awake run by AddComponent is traced too.
    Probe(Trace* t, std::string l) : trace(t), label(std::move(l)) {}

    Trace* trace = nullptr;
    std::string label;
    int updates = 0;
    // Run inside the hook of the same name, after it is traced.
    Action onAwake, onStart, onUpdate, onDisable, onDestroy;

    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", {}); }
    void Start() override { Note("Start", onStart); }
    void Update() override {
        ++updates;
        Note("Update", onUpdate);
    }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }

private:
    void Note(const char* hook, const Action& action) {
        if (trace) trace->push_back(label + "." + hook);
        if (action) action(*this);
    }
};

// The entries of `trace` for one hook ("Start"), in order.
inline Trace Only(const Trace& trace, std::string_view hook) {
    Trace out;
    const std::string suffix = "." + std::string(hook);
    for (const auto& line : trace)
        if (line.size() > suffix.size() && line.ends_with(suffix)) out.push_back(line);
    return out;
}

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() { engine::Log::Clear(); }

    static engine::EngineConfig Config() {
        engine::EngineConfig config;
        config.clockStart = engine::DateTime::Parse("2026-12-23T10:00:00+01:00");
        return config;
    }

    engine::Engine& Eng() { return *m_engine; }
    // A new engine in place of the old one, for tables of cases in one test.
    void Restart() {
        m_engine.reset();
        m_engine = std::make_unique<engine::Engine>(Config());
        engine::Log::Clear();
    }
    void Frames(int count) { m_engine->RunFrames(count, kDt); }

    Probe* AddProbe(engine::GameObject* object, std::string label) {
        return object->AddComponent<Probe>(&trace, std::move(label));
    }

    // Scenes get build indices in the order they are added.
    void AddScene(std::string name, std::function<void()> build) {
        const int index = static_cast<int>(m_engine->sceneDefs().size());
        m_engine->RegisterScene({std::move(name), index, std::move(build)});
    }

    static std::vector<std::string> Errors() {
        std::vector<std::string> out;
        for (const auto& line : engine::Log::Snapshot())
            if (line.level == engine::LogLevel::Error) out.push_back(line.text);
        return out;
    }

    // Declared before the engine: its teardown still writes OnDestroy here.
    Trace trace;

private:
    std::unique_ptr<engine::Engine> m_engine = std::make_unique<engine::Engine>(Config());
};

} // namespace enginetest
