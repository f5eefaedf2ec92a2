#include "DailyRewards/Examples/Scripts/IntegrationDailyRewards.h"
#include "DailyRewards/Scripts/DailyRewardUI.h"
#include "DailyRewards/Scripts/DailyRewards.h"
#include "DailyRewards/Scripts/DailyRewardsInterface.h"
#include "GameClasses.h"
#include "Script/Settings.h"
#include "_CP/CrossPromotion.h"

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
