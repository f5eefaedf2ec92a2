#include "AdsManager.h"

#include "engine/Registry.h"

void AdsManager::Describe() {
    engine::Describe<AdsManager>("AdsManager")
        .Published("Instance", &AdsManager::Instance)
        .Operation("ShowOpenAppNew", &AdsManager::ShowOpenAppNew);
}
