#pragma once
// One day tile of the daily rewards panel.
#include "game/DailyRewards/Scripts/DailyRewardState.h"
#include "game/DailyRewards/Scripts/Reward.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Label.h"

class DailyRewardUI : public engine::Behaviour {
    ENGINE_COMPONENT(DailyRewardUI)
public:
    bool showRewardName = false;                          // show the unit after the amount
    engine::Handle<engine::Label> textDay;                // "Day N"
    engine::Handle<engine::Label> textReward;             // the amount (and unit)
    engine::Handle<engine::GameObject> UnclaimAvailable;  // shown while the day can be claimed
    engine::Handle<engine::GameObject> Claimed;           // shown once the day is claimed
    int day = 0;                                          // 1..N
    Reward reward;
    DailyRewardState state = DailyRewardState::UNCLAIMED_AVAILABLE;

    // The texts, from `day` and `reward`.
    void Initialize();
    // The two markers, from `state`.
    void Refresh();

    static void Describe();
};
