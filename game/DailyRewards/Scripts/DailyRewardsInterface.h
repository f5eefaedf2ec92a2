#pragma once
// The daily rewards panel: one tile per day, the claim button, and the claim
// message or the countdown to the next reward. On the object of DailyRewards.
#include <string>
#include <vector>

#include "game/DailyRewards/Scripts/DailyRewardUI.h"
#include "game/DailyRewards/Scripts/DailyRewards.h"
#include "engine/Behaviour.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"

class DailyRewardsInterface : public engine::Behaviour {
    ENGINE_COMPONENT(DailyRewardsInterface)
public:
    // The panel that started last; the claim shows the coin balance on it.
    static inline engine::Handle<DailyRewardsInterface> Instance;

    bool isDebug = false;                          // show the debug controls
    engine::Handle<engine::GameObject> panelDebug;  // holds the debug controls; optional
    engine::Handle<engine::Button> buttonAdvanceDay;   // debug: clock +24 hours; optional
    engine::Handle<engine::Button> buttonAdvanceHour;  // debug: clock +1 hour; optional
    engine::Handle<engine::Button> buttonReset;        // debug: forget every claim; optional
    engine::Handle<engine::Button> buttonClaim;
    engine::Handle<engine::Label> textTimeDue;  // the claim message or the countdown
    bool readyToClaim = false;                  // a reward can be claimed; the countdown stops
    std::vector<engine::Handle<DailyRewardUI>> dailyRewardsUI;  // one tile per day, in day order
    engine::Handle<DailyRewards> dailyRewards;  // the one on this object, found at creation
    engine::Handle<engine::Label> TotalEarning;  // the coin balance after each claim

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    // Every frame: the reward clock runs on, then the countdown.
    void Update() override;
    void OnDisable() override;

    void UpdateUI();
    void CheckTimeDifference();
    void InitializeDailyRewardsUI();
    void OnInitialize(bool error, std::string errorMessage);

    static void Describe();

private:
    void OnClaim();
    void OnAdvanceDay();
    void OnAdvanceHour();
    void OnReset();
    void Listen(const engine::Handle<engine::Button>& button, const char* name, void (DailyRewardsInterface::*step)());
};
