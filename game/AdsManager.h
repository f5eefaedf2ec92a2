#pragma once
// The ad manager: one instance for the whole run, owner of every ad.
#include "engine/Behaviour.h"

class AdsManager : public engine::Behaviour {
    ENGINE_COMPONENT(AdsManager)
public:
    static inline engine::Handle<AdsManager> Instance;

    // Shows the app-open ad if one is ready.
    void ShowOpenAppNew() {}

    static void Describe();
};
