/*
 * While enabled, listens for claims on the daily rewards instance and adds the claimed day's
 * amount to a stored total of its own. The listener is keyed by this component, which is how
 * disabling removes it again.
 */
#include "game/DailyRewards/Examples/Scripts/IntegrationDailyRewards.h"

#include "game/Script/Coins.h"
#include "game/Script/SaveKeys.h"
#include "engine/Prefs.h"
#include "engine/Registry.h"

void IntegrationDailyRewards::OnEnable() {
    DailyRewards* rewards = DailyRewards::instance();
    rewards->onClaimPrize.AddListener(this, [this](int day) { OnClaimPrizeDailyRewards(day); });
    m_subscribed = rewards;
}

void IntegrationDailyRewards::OnDisable() {
    // The handle is empty once the rewards object has gone, and then there is nothing to
    // unsubscribe from.
    if (DailyRewards* rewards = m_subscribed.get()) rewards->onClaimPrize.RemoveListener(this);
    m_subscribed = nullptr;
}

void IntegrationDailyRewards::OnClaimPrizeDailyRewards(int day) {
    // The operation can also be called directly while not subscribed; the amount then comes from
    // the current instance.
    DailyRewards* rewards = m_subscribed ? m_subscribed.get() : DailyRewards::instance();
    engine::Prefs::SetInt(game::SaveKeys::MyRewardKey,
                          game::AddCoins(engine::Prefs::GetInt(game::SaveKeys::MyRewardKey), rewards->GetReward(day).reward));
    // NOTE: runs inside the claim's transaction, so this flush waits for the
    // claim to end and then covers all of it.
    engine::Prefs::Save();
}

void IntegrationDailyRewards::Describe() {
    engine::Describe<IntegrationDailyRewards>("IntegrationDailyRewards")
        .Operation("OnClaimPrizeDailyRewards", &IntegrationDailyRewards::OnClaimPrizeDailyRewards);
}
