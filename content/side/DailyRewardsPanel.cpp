// The menu's daily rewards: the reward cycle, the panel with its seven day
// tiles, and the button on the main panel that opens it.
//
//   Canvas/DailyRewards (DailyRewards, DailyRewardsInterface,
//   IntegrationDailyRewards; active, so the reward clock and the pause
//   notifications run while the panel is closed)
//     DailyRewardsPanel (hidden): Day1..Day7 tiles, TimeDue, Claim,
//     TotalEarning, Close, Debug (hidden while isDebug is off)
#include <array>
#include <string>

#include "game/DailyRewards/Examples/Scripts/IntegrationDailyRewards.h"
#include "game/DailyRewards/Scripts/DailyRewardUI.h"
#include "game/DailyRewards/Scripts/DailyRewards.h"
#include "game/DailyRewards/Scripts/DailyRewardsInterface.h"
#include "content/SceneKit.h"
#include "content/SideFeatures.h"
#include "content/menu/MenuParts.h"
#include "content/side/SideKit.h"

namespace content {

namespace {
using engine::GameObject;
using engine::Handle;

// Coins a day, growing through the week so that coming back every day pays
// best: the seventh day is worth two levels' bonus.
constexpr std::array<int, 7> kWeek{100, 150, 200, 300, 400, 600, 1000};

DailyRewardUI* Tile(GameObject* panel, int day) {
    const float x = 0.11f + 0.13f * static_cast<float>(day - 1);
    GameObject* tile = Panel("Day" + std::to_string(day), panel);
    Place(tile, {x, 0.6f}, {130, 220});
    menu::Tint(tile, side::kTileColour);
    auto* ui = tile->AddComponent<DailyRewardUI>();
    ui->showRewardName = true;
    // The glow sits under the texts, the dimming over them.
    ui->UnclaimAvailable = side::Marker("UnclaimAvailable", tile, {0.5f, 0.5f}, {130, 220}, side::kGlowColour, false);
    ui->textDay = menu::Caption("Day", tile, "", {0.5f, 0.8f}, {120, 50}, 30.0f);
    ui->textReward = menu::Caption("Reward", tile, "", {0.5f, 0.4f}, {120, 90}, 30.0f);
    ui->Claimed = side::Marker("Claimed", tile, {0.5f, 0.5f}, {130, 220}, side::kClaimedColour, false);
    return ui;
}
} // namespace

void BuildDailyRewards(GameObject* canvas, GameObject* mainPanel) {
    GameObject* holder = side::Holder("DailyRewards", canvas);
    auto* rewards = holder->AddComponent<DailyRewards>();
    // NOTE: the object lives under the menu's canvas; kept across scenes it
    // would keep the whole canvas. Each visit to the menu builds it anew.
    rewards->isSingleton = false;
    for (int coins : kWeek) rewards->rewards.push_back({"coins", coins});
    auto* ui = holder->AddComponent<DailyRewardsInterface>();
    // After DailyRewards on the same object, so the instance it subscribes to is this one.
    holder->AddComponent<IntegrationDailyRewards>();

    GameObject* panel = Panel("DailyRewardsPanel", holder, false);
    GameObject* card = menu::ModalCard(panel, {0.5f, 0.5f}, {1100, 800});
    menu::Caption("Title", card, "Daily Rewards", {0.5f, 0.9f}, {800, 110}, 72.0f);
    for (int day = 1; day <= static_cast<int>(kWeek.size()); ++day) ui->dailyRewardsUI.push_back(Tile(card, day));

    ui->textTimeDue = menu::Caption("TimeDue", card, "", {0.5f, 0.33f}, {1000, 70}, 40.0f);
    ui->buttonClaim = side::PlainButton("Claim", card, "Claim", {0.5f, 0.19f}, {320, 110}, menu::kButtonColour);
    ui->TotalEarning = menu::Caption("TotalEarning", card, "", {0.85f, 0.9f}, {240, 70}, 40.0f);

    GameObject* debug = Panel("Debug", card, false);
    Place(debug, {0.5f, 0.06f}, {900, 90});
    menu::Tint(debug, side::kDebugColour);
    ui->panelDebug = debug;
    const glm::vec2 debugButton{240, 70};
    ui->buttonAdvanceDay =
        side::PlainButton("AdvanceDay", debug, "+1 day", {0.2f, 0.5f}, debugButton, menu::kQuietButtonColour);
    ui->buttonAdvanceHour =
        side::PlainButton("AdvanceHour", debug, "+1 hour", {0.5f, 0.5f}, debugButton, menu::kQuietButtonColour);
    ui->buttonReset = side::PlainButton("Reset", debug, "Reset", {0.8f, 0.5f}, debugButton, menu::kQuietButtonColour);

    menu::Styled(WithRole(WiringButton("Close", card, "Close", "CloseDailyRewards", std::nullopt,
                              [self = Handle<GameObject>(panel)] {
                                  if (self) self->SetActive(false);
                              }), engine::ButtonRole::Back),
                 {0.9f, 0.19f}, {200, 100}, menu::kQuietButtonColour);

    menu::Hint(menu::Styled(WiringButton("DailyRewardsButton", mainPanel, "Daily rewards", "DailyRewards", std::nullopt,
                                         [target = Handle<GameObject>(panel)] {
                                             if (target) target->SetActive(true);
                                         }),
                            {0.85f, 0.65f}, {300, 120}),
               {0.85f, 0.65f}, {300, 120}, "A gift of coins\nevery day");
}

} // namespace content
