#include "IntegrationDailyRewards.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "Script/SaveKeys.h"
#include "engine/Prefs.h"
#include "engine/Registry.h"

void IntegrationDailyRewards::OnEnable() {
    DailyRewards* rewards = DailyRewards::instance();
    rewards->onClaimPrize.AddListener(this, [this](int day) { OnClaimPrizeDailyRewards(day); });
    m_subscribed = rewards;
}

void IntegrationDailyRewards::OnDisable() {
    if (DailyRewards* rewards = m_subscribed.get()) rewards->onClaimPrize.RemoveListener(this);
    m_subscribed = nullptr;
}

void IntegrationDailyRewards::OnClaimPrizeDailyRewards(int day) {
    DailyRewards* rewards = m_subscribed ? m_subscribed.get() : DailyRewards::instance();
    const std::int64_t total =
        static_cast<std::int64_t>(engine::Prefs::GetInt(game::SaveKeys::MyRewardKey)) + rewards->GetReward(day).reward;
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    engine::Prefs::SetInt(game::SaveKeys::MyRewardKey, static_cast<std::int32_t>(std::clamp(total, lowest, highest)));
    // NOTE: runs inside the claim, before "Earning" changes, so this flush
    // does not cover the claim's later writes (each is committed anyway).
    engine::Prefs::Save();
}

void IntegrationDailyRewards::Describe() {
    engine::Describe<IntegrationDailyRewards>("IntegrationDailyRewards")
        .Operation("OnClaimPrizeDailyRewards", &IntegrationDailyRewards::OnClaimPrizeDailyRewards);
}
