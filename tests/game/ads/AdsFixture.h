#pragma once
// A headless engine with the simulated services installed, frames of 1/60 s
// moved by hand, and hand-built objects carrying the ad behaviours.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/SpinUntil.h"
#include "game/Ads/LoadingAds.h"
#include "game/Ads/LoadingAds2.h"
#include "game/Ads/Review.h"
#include "game/Ads/UmpManager.h"
#include "game/Ads/panelAds.h"
#include "game/AdsManager.h"
#include "game/bannerAd.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "services/SimulatedServices.h"

namespace adstest {

inline constexpr float kDt = 1.0f / 60.0f;

// The published test units, as the ad manager must put them in place.
inline constexpr const char* kBannerUnit = "ca-app-pub-3940256099942544/6300978111";
inline constexpr const char* kInterstitialUnit = "ca-app-pub-3940256099942544/1033173712";
inline constexpr const char* kRewardedUnit = "ca-app-pub-3940256099942544/5224354917";
inline constexpr const char* kRewardedInterstitialUnit = "ca-app-pub-3940256099942544/5354046379";
inline constexpr const char* kAppOpenUnit = "ca-app-pub-3940256099942544/9257395921";

using testsupport::SpinUntil;

class AdsFixture : public ::testing::Test {
protected:
    AdsFixture() {
        engine::Log::Clear();
        AdsManager::Describe();
        LoadingAds2::Describe();  // its timers call operations by name
    }

    // Installs the services; call before the first frame.
    void Boot(const services::ServiceOptions& options = {}) { run = services::SimulatedServices::Install(*m_engine, options); }
    // Boots and starts a manager with the test units, then clears the
    // start-up's requests and log lines.
    AdsManager* BootWithManager(const services::ServiceOptions& options = {}) {
        Boot(options);
        AdsManager* m = MakeManager();
        Frames(1);
        return m;
    }
    AdsManager* MakeManager(bool testAds = true) {
        auto* m = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        m->isShowTestAds = testAds;
        return m;
    }

    engine::Engine& Eng() { return *m_engine; }
    void Frames(int count) { m_engine->RunFrames(count, kDt); }
    // Frames covering `seconds` (the drive's wait: ceil(S / dt)).
    void Wait(double seconds) { Frames(static_cast<int>(std::ceil(seconds / kDt - 1e-6))); }
    // Enough frames for a load with the default latency to complete.
    void Load() { Wait(0.5); }

    std::vector<std::string> Requests() { return run->DrainRequests(); }
    static std::vector<std::string> Lines(engine::LogLevel level) {
        std::vector<std::string> out;
        for (const auto& line : engine::Log::Snapshot())
            if (line.level == level) out.push_back(line.text);
        return out;
    }
    static std::vector<std::string> Infos() { return Lines(engine::LogLevel::Info); }
    static std::vector<std::string> Errors() { return Lines(engine::LogLevel::Error); }

    // Declared before the engine, so the engine (and the game's objects)
    // goes first, as in a run.
    std::unique_ptr<services::SimulatedServices> run;

private:
    std::unique_ptr<engine::Engine> m_engine = std::make_unique<engine::Engine>();
};

} // namespace adstest
