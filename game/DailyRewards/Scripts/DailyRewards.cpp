#include "game/DailyRewards/Scripts/DailyRewards.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/DailyRewards/Scripts/DailyRewardsInterface.h"
#include "game/Script/Coins.h"
#include "game/Script/SaveKeys.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Registry.h"

namespace {
constexpr std::int64_t kTicksPerHour = 3600 * engine::TimeSpan::kTicksPerSecond;
} // namespace

void DailyRewards::OnApplicationPause(bool paused) {
    if (!paused) RefreshTime();
    CheckRewards();
}

void DailyRewards::InitializeTimer() {
    InitializeDate();
    LoadDebugTime();
    CheckRewards();
    onInitialize.Invoke(false, std::string());
}

void DailyRewards::LoadDebugTime() {
    // Any saved int32 is taken, but no offset reaches beyond the whole span
    // of dates: the clock with it stops at the first or last one.
    const engine::TimeSpan widest = engine::DateTime::MaxValue() - engine::DateTime::MinValue();
    debugTime = std::clamp(engine::TimeSpan::FromHours(engine::Prefs::GetInt(GetDebugTimeKey())), -widest, widest);
}

void DailyRewards::CheckRewards() {
    const int days = static_cast<int>(rewards.size());
    // A saved day outside the cycle (a shorter cycle in a later build, a
    // damaged store) reads as the nearest end of it.
    lastReward = std::clamp(engine::Prefs::GetInt(GetLastRewardKey()), 0, days);
    const std::string text = engine::Prefs::GetString(GetLastRewardTimeKey());
    if (text.empty()) {
        availableReward = days > 0 ? 1 : 0;
        return;
    }
    const auto parsed = engine::DateTime::Parse(text);
    if (!parsed) {
        // A damaged save must not lock the rewards for good: the streak starts over.
        engine::Log::Error("dailyrewards", "the last claim time is not a date-time (" + text + "); day 1 is available");
        lastRewardTime = engine::DateTime();
        availableReward = days > 0 ? 1 : 0;
        lastReward = 0;
        return;
    }
    lastRewardTime = *parsed;
    const double hours = ((now + debugTime) - lastRewardTime).TotalHours();
    // A clock set back counts like one set forward.
    const double elapsedDays = std::floor(std::fabs(hours) / 24.0);
    if (elapsedDays == 0.0) {
        availableReward = 0;
    } else if (elapsedDays == 1.0) {
        // Day N, or a saved day beyond the cycle, starts it over.
        if (lastReward >= days) {
            availableReward = days > 0 ? 1 : 0;
            lastReward = 0;
        } else {
            availableReward = lastReward + 1;
        }
    } else {
        availableReward = days > 0 ? 1 : 0;
        lastReward = 0;
    }
}

void DailyRewards::ClaimPrize() {
    if (availableReward > 0) {
        const int day = availableReward;
        // The claim is saved whole or not at all, the listeners' writes
        // included: never coins without the claimed day, nor the day without them.
        engine::Prefs::Transaction claim;
        onClaimPrize.Invoke(day);
        engine::Prefs::SetInt(GetLastRewardKey(), day);
        game::PayCoins(GetReward(day).reward);
        engine::Prefs::SetString(GetLastRewardTimeKey(), (now + debugTime).ToRoundTrip());
        engine::Prefs::SetInt(GetDebugTimeKey(), static_cast<std::int32_t>(debugTime.ticks() / kTicksPerHour));
        claim.Commit();
        // The balance as saved: unchanged when the claim could not be.
        if (DailyRewardsInterface* panel = DailyRewardsInterface::Instance.get(); panel && panel->TotalEarning)
            panel->TotalEarning->text = std::to_string(game::ReadCoins());
    } else if (availableReward == 0) {
        engine::Log::Error("Error! The player is trying to claim the same reward twice.");
    }
    CheckRewards();
}

Reward DailyRewards::GetReward(int day) const {
    if (day < 1 || day > static_cast<int>(rewards.size())) {
        engine::Log::Error("dailyrewards", "no reward for day " + std::to_string(day));
        return {};
    }
    return rewards[static_cast<std::size_t>(day - 1)];
}

engine::TimeSpan DailyRewards::GetTimeDifference() const {
    return (lastRewardTime - now) - debugTime + engine::TimeSpan::FromHours(24);
}

void DailyRewards::Reset() {
    engine::Prefs::Transaction reset;
    engine::Prefs::DeleteKey(GetLastRewardKey());
    engine::Prefs::DeleteKey(GetLastRewardTimeKey());
    engine::Prefs::DeleteKey(GetDebugTimeKey());
    reset.Commit();
}

std::string DailyRewards::GetLastRewardKey() { return game::SaveKeys::LastReward; }
std::string DailyRewards::GetLastRewardTimeKey() { return game::SaveKeys::LastRewardTime; }
std::string DailyRewards::GetDebugTimeKey() { return game::SaveKeys::DebugTime; }

void DailyRewards::Describe() {
    engine::Describe<DailyRewards>("DailyRewards")
        .Field<bool>("isSingleton", &DailyRewards::isSingleton)
        .Field<engine::DateTime>("now", &DailyRewards::now)
        .Field<bool>("isInitialized", &DailyRewards::isInitialized)
        .Field("rewards", &DailyRewards::rewards)
        .Field("lastRewardTime", &DailyRewards::lastRewardTime)
        .Field("availableReward", &DailyRewards::availableReward)
        .Field("lastReward", &DailyRewards::lastReward)
        .Field("debugTime", &DailyRewards::debugTime)
        .Published("instance", &DailyRewards::_instance)
        .Operation("InitializeDate", &DailyRewards::InitializeDate)
        .Operation("RefreshTime", &DailyRewards::RefreshTime)
        .Operation("TickTime", &DailyRewards::TickTime)
        .Operation("InitializeTimer", &DailyRewards::InitializeTimer)
        .Operation("LoadDebugTime", &DailyRewards::LoadDebugTime)
        .Operation("CheckRewards", &DailyRewards::CheckRewards)
        .Operation("ClaimPrize", &DailyRewards::ClaimPrize)
        .Operation("Reset", &DailyRewards::Reset);
}
