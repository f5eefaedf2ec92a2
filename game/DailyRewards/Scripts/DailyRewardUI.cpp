/*
 * Shows one day's reward from the tile's fields: Initialize writes the texts and Refresh switches
 * the markers. Neither calls the other, so a change of `state` shows only after Refresh.
 */
#include "game/DailyRewards/Scripts/DailyRewardUI.h"

#include <string>

#include "engine/Registry.h"

void DailyRewardUI::Initialize() {
    if (textDay) textDay->text = "Day " + std::to_string(day);
    if (!textReward) return;
    // An amount of 50 with unit "Coins" reads "50", or "50 Coins" with showRewardName; an amount
    // of zero or less leaves the unit alone as the text.
    if (reward.reward > 0) {
        textReward->text = std::to_string(reward.reward);
        if (showRewardName) textReward->text += " " + reward.unit;
    } else {
        textReward->text = reward.unit;
    }
}

void DailyRewardUI::Refresh() {
    // UNCLAIMED_UNAVAILABLE matches neither test, so such a day shows no marker.
    if (UnclaimAvailable) UnclaimAvailable->SetActive(state == DailyRewardState::UNCLAIMED_AVAILABLE);
    if (Claimed) Claimed->SetActive(state == DailyRewardState::CLAIMED);
}

void DailyRewardUI::Describe() {
    engine::Describe<DailyRewardUI>("DailyRewardUI")
        .Field("showRewardName", &DailyRewardUI::showRewardName)
        .Field("textDay", &DailyRewardUI::textDay)
        .Field("textReward", &DailyRewardUI::textReward)
        .Field("UnclaimAvailable", &DailyRewardUI::UnclaimAvailable)
        .Field("Claimed", &DailyRewardUI::Claimed)
        .Field("day", &DailyRewardUI::day)
        .Field("reward", &DailyRewardUI::reward, true)
        .Field("state", &DailyRewardUI::state)
        .Operation("Initialize", &DailyRewardUI::Initialize)
        .Operation("Refresh", &DailyRewardUI::Refresh);
}
