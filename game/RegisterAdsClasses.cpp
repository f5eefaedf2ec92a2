#include "AdsManager.h"
#include "GameClasses.h"

namespace game {

void RegisterAdsClasses() { AdsManager::Describe(); }

} // namespace game
