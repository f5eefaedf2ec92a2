/*
 * Adds the settings, daily rewards and cross-promotion classes to the member registry. The daily
 * rewards take four calls: the rule, its panel, the tile and the integration example.
 */
#include "game/DailyRewards/Examples/Scripts/IntegrationDailyRewards.h"
#include "game/DailyRewards/Scripts/DailyRewardUI.h"
#include "game/DailyRewards/Scripts/DailyRewards.h"
#include "game/DailyRewards/Scripts/DailyRewardsInterface.h"
#include "game/GameClasses.h"
#include "game/Script/Settings.h"
#include "game/_CP/CrossPromotion.h"

namespace game {

void RegisterSideFeatureClasses() {
    Settings::Describe();
    DailyRewards::Describe();
    DailyRewardsInterface::Describe();
    DailyRewardUI::Describe();
    IntegrationDailyRewards::Describe();
    CrossPromotion::Describe();
}

} // namespace game
