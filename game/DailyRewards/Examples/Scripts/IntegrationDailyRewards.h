#pragma once
// Keeps a second running total of every claimed daily reward, as a game
// hooks its own bookkeeping onto the claims.
#include "game/DailyRewards/Scripts/DailyRewards.h"
#include "engine/Behaviour.h"

class IntegrationDailyRewards : public engine::Behaviour {
    ENGINE_COMPONENT(IntegrationDailyRewards)
public:
    void OnEnable() override;
    void OnDisable() override;
    // Adds the day's amount to "MY_REWARD_KEY" and flushes the store.
    void OnClaimPrizeDailyRewards(int day);

    static void Describe();

private:
    // The instance subscribed to: OnDisable must not make a new one while a
    // scene is torn down.
    engine::Handle<DailyRewards> m_subscribed;
};
