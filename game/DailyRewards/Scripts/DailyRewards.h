#pragma once
// The daily rewards: the availability rule over the saved pair of last day
// and last claim time, claiming, and the cycle of configured rewards.
#include <string>
#include <vector>

#include "game/DailyRewards/Scripts/DailyRewardsCore.h"
#include "game/DailyRewards/Scripts/DailyRewardsEvent.h"
#include "game/DailyRewards/Scripts/Reward.h"

class DailyRewards : public DailyRewardsCore<DailyRewards> {
    ENGINE_COMPONENT(DailyRewards)
public:
    std::vector<Reward> rewards;          // day d's reward is element d - 1
    engine::DateTime lastRewardTime;      // the last claim, as read from the store
    int availableReward = 0;              // the day that can be claimed now; 0 none
    int lastReward = 0;                   // the last day claimed; 0 at the start of a cycle
    DailyRewardsEvent<int> onClaimPrize;  // (day): at each claim, before anything is paid
    engine::TimeSpan debugTime;           // added to the clock in every rule; 0 in normal play

    void Start() override { InitializeTimer(); }
    // On resume the clock is read again; on both the rewards are checked.
    void OnApplicationPause(bool paused) override;

    void InitializeTimer();
    void LoadDebugTime();
    void CheckRewards();
    void ClaimPrize();
    // rewards[day - 1]; an empty reward for a day outside the cycle.
    Reward GetReward(int day) const;
    // Time left until 24 hours after the last claim.
    engine::TimeSpan GetTimeDifference() const;
    // Debug: forgets every claim.
    void Reset();

    static std::string GetLastRewardKey();
    static std::string GetLastRewardTimeKey();
    static std::string GetDebugTimeKey();

    static void Describe();
};
