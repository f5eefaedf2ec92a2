/*
 * Gives service tests an engine whose time moves only when Frames is called, so delays are counted
 * in frames: 30 of them are 0.5 s. Services are built on the engine that Eng returns, and
 * UseDataDir swaps that engine for a new one, so it has to come before the service is made.
 */
#pragma once
// A headless engine per test, frames of 1/60 s moved by hand, and a scratch
// data directory for the services that keep files.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/SpinUntil.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace servicestest {

inline constexpr float kDt = 1.0f / 60.0f;

class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/rampage-services-test-XXXXXX";
        // mkdtemp fills in the X's in place, so the pattern is a writable array. On failure the
        // path stays empty and the destructor removes nothing.
        if (const char* made = mkdtemp(pattern)) m_path = made;
    }
    ~TempDir() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    // A copy would delete the same directory a second time.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

using testsupport::SpinUntil;

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ServiceFixture : public ::testing::Test {
protected:
    // The engine member is built before this body runs, so lines logged by its construction are
    // cleared too.
    ServiceFixture() { engine::Log::Clear(); }

    engine::Engine& Eng() { return *m_engine; }
    void Frames(int count) { m_engine->RunFrames(count, kDt); }
    // An engine whose data directory is `dir` (the services' files go there).
    void UseDataDir(const std::filesystem::path& dir) {
        engine::EngineConfig config;
        config.dataDir = dir;
        m_engine = std::make_unique<engine::Engine>(config);
    }

    static std::vector<std::string> ErrorLines() {
        std::vector<std::string> out;
        for (const auto& line : engine::Log::Snapshot())
            if (line.level == engine::LogLevel::Error) out.push_back(line.text);
        return out;
    }

private:
    std::unique_ptr<engine::Engine> m_engine = std::make_unique<engine::Engine>();
};

} // namespace servicestest
