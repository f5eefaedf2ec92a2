/*
 * Runs the daily rewards panel on top of the DailyRewards component of the same object. Start
 * gives each tile its day, wires the buttons and draws the first state; after that Update advances
 * the reward clock and rewrites the countdown every frame. UpdateUI has DailyRewards recheck the
 * store, then derives the tile states, the claim button and readyToClaim from the result. While
 * readyToClaim is set the countdown rests; once it is clear, CheckTimeDifference counts down and
 * calls UpdateUI when the 24 hours are over.
 */
#include "game/DailyRewards/Scripts/DailyRewardsInterface.h"

#include "engine/Registry.h"

// OnEnable subscribes through this handle, so it has to be found first. Without a DailyRewards on
// the object it stays empty and the methods that need it do nothing.
void DailyRewardsInterface::Awake() { dailyRewards = gameObject()->GetComponent<DailyRewards>(); }

// Passing the panel as the listener lets OnDisable remove the subscription, so turning the panel
// off and on does not subscribe it twice.
void DailyRewardsInterface::OnEnable() {
    if (dailyRewards)
        dailyRewards->onInitialize.AddListener(this, [this](bool error, std::string message) {
            OnInitialize(error, std::move(message));
        });
}

void DailyRewardsInterface::OnDisable() {
    if (dailyRewards) dailyRewards->onInitialize.RemoveListener(this);
}

void DailyRewardsInterface::Start() {
    // The tiles need their day numbers before UpdateUI below compares them with the available day.
    InitializeDailyRewardsUI();
    Instance = this;
    if (panelDebug) panelDebug->SetActive(isDebug);
    Listen(buttonClaim, "buttonClaim", &DailyRewardsInterface::OnClaim);
    Listen(buttonAdvanceDay, "buttonAdvanceDay", &DailyRewardsInterface::OnAdvanceDay);
    Listen(buttonAdvanceHour, "buttonAdvanceHour", &DailyRewardsInterface::OnAdvanceHour);
    Listen(buttonReset, "buttonReset", &DailyRewardsInterface::OnReset);
    UpdateUI();
}

void DailyRewardsInterface::Update() {
    if (!dailyRewards) return;
    // The clock moves first, so the countdown is computed from this frame's time.
    dailyRewards->TickTime();
    CheckTimeDifference();
}

void DailyRewardsInterface::Listen(const engine::Handle<engine::Button>& button, const char* name,
                                   void (DailyRewardsInterface::*step)()) {
    if (!button) return;
    // A listener of the panel's own, not an operation of the game: the
    // driver reaches these buttons through the fields that hold them.
    button->Wire(name, std::nullopt, [self = engine::Handle<DailyRewardsInterface>(this), step] {
        // The handle is looked up at each press, so a button that outlives the panel calls
        // nothing.
        if (DailyRewardsInterface* panel = self.get()) (panel->*step)();
    });
}

// Raised at the end of DailyRewards::InitializeTimer, when the clock is set. It redraws what Start
// may have drawn from a clock not yet read, so either component can start first.
void DailyRewardsInterface::OnInitialize(bool error, std::string) {
    if (error) return;
    UpdateUI();
    CheckTimeDifference();
}

void DailyRewardsInterface::InitializeDailyRewardsUI() {
    if (!dailyRewards) return;
    const int days = static_cast<int>(dailyRewards->rewards.size());
    // Stops at the shorter list: with 7 rewards and 5 tiles, days 1 to 5 are filled in.
    for (int d = 1; d <= days && d <= static_cast<int>(dailyRewardsUI.size()); ++d) {
        DailyRewardUI* tile = dailyRewardsUI[static_cast<std::size_t>(d - 1)].get();
        if (!tile) continue;
        tile->day = d;
        tile->reward = dailyRewards->GetReward(d);
        tile->Initialize();
    }
}

void DailyRewardsInterface::UpdateUI() {
    if (!dailyRewards) return;
    dailyRewards->CheckRewards();
    bool isRewardAvailableNow = false;
    for (const auto& handle : dailyRewardsUI) {
        DailyRewardUI* tile = handle.get();
        if (!tile) continue;
        // The available day is tested first, then the claimed ones. With lastReward 3 and
        // availableReward 4, tiles 1 to 3 are claimed, 4 is available and 5 onwards are not yet
        // available.
        if (tile->day == dailyRewards->availableReward) {
            tile->state = DailyRewardState::UNCLAIMED_AVAILABLE;
            isRewardAvailableNow = true;
        } else if (tile->day <= dailyRewards->lastReward) {
            tile->state = DailyRewardState::CLAIMED;
        } else {
            tile->state = DailyRewardState::UNCLAIMED_UNAVAILABLE;
        }
        tile->Refresh();
    }
    if (buttonClaim) buttonClaim->interactable = isRewardAvailableNow;
    // Written only when a reward is due; otherwise the countdown replaces the text on the next
    // frame.
    if (isRewardAvailableNow && textTimeDue) textTimeDue->text = "You can claim your reward!";
    readyToClaim = isRewardAvailableNow;
}

void DailyRewardsInterface::CheckTimeDifference() {
    if (readyToClaim || !dailyRewards) return;
    // With a claim at 10:00 and the clock at 15:00, 19 hours are left and the label shows
    // 19:00:00.
    const engine::TimeSpan left = dailyRewards->GetTimeDifference();
    if (left.ticks() > 0) {
        if (textTimeDue)
            textTimeDue->text = "Come Back in " + dailyRewards->GetFormattedTime(left) + " For Your Next Reward";
    } else {
        readyToClaim = true;
        // At 24 hours CheckRewards counts one full day, so the next reward opens just as the
        // countdown ends.
        UpdateUI();
    }
}

void DailyRewardsInterface::OnClaim() {
    if (dailyRewards) dailyRewards->ClaimPrize();
    readyToClaim = false;
    // Reads the store again, so the tiles show the claim as it was saved.
    UpdateUI();
}

void DailyRewardsInterface::OnAdvanceDay() {
    // One press after a claim opens the next day; two make 48 hours, which restarts the cycle at
    // day 1. The offset is saved only by a claim.
    if (dailyRewards) dailyRewards->debugTime = dailyRewards->debugTime + engine::TimeSpan::FromHours(24);
    UpdateUI();
}

void DailyRewardsInterface::OnAdvanceHour() {
    if (dailyRewards) dailyRewards->debugTime = dailyRewards->debugTime + engine::TimeSpan::FromHours(1);
    UpdateUI();
}

void DailyRewardsInterface::OnReset() {
    if (dailyRewards) {
        dailyRewards->Reset();
        dailyRewards->debugTime = engine::TimeSpan();
        // CheckRewards leaves this time alone when no claim is saved, so it is cleared here. The
        // next Update then finds no time left and redraws the panel.
        dailyRewards->lastRewardTime = engine::DateTime();
    }
    readyToClaim = false;
}

void DailyRewardsInterface::Describe() {
    engine::Describe<DailyRewardsInterface>("DailyRewardsInterface")
        .Published("Instance", &DailyRewardsInterface::Instance)
        .Field("isDebug", &DailyRewardsInterface::isDebug)
        .Field("panelDebug", &DailyRewardsInterface::panelDebug)
        .Field("buttonAdvanceDay", &DailyRewardsInterface::buttonAdvanceDay)
        .Field("buttonAdvanceHour", &DailyRewardsInterface::buttonAdvanceHour)
        .Field("buttonReset", &DailyRewardsInterface::buttonReset)
        .Field("buttonClaim", &DailyRewardsInterface::buttonClaim)
        .Field("textTimeDue", &DailyRewardsInterface::textTimeDue)
        .Field("readyToClaim", &DailyRewardsInterface::readyToClaim)
        .Field("dailyRewardsUI", &DailyRewardsInterface::dailyRewardsUI)
        .Field("dailyRewards", &DailyRewardsInterface::dailyRewards)
        .Field("TotalEarning", &DailyRewardsInterface::TotalEarning)
        .Operation("UpdateUI", &DailyRewardsInterface::UpdateUI)
        .Operation("CheckTimeDifference", &DailyRewardsInterface::CheckTimeDifference)
        .Operation("InitializeDailyRewardsUI", &DailyRewardsInterface::InitializeDailyRewardsUI);
}
