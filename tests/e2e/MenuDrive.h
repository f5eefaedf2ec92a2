#pragma once
// Launch options and steps shared by the menu and progression end-to-end
// tests: no network, and the road from the splash into the menu's panels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DriveProcess.h"

namespace menue2e {

// No cross-promotion list is fetched; ads are not filled unless a test asks,
// so that no full-screen ad covers the presses.
inline std::vector<std::string> Launch(const std::string& dataDir, std::vector<std::string> extra = {},
                                       bool fresh = true) {
    std::vector<std::string> args{"--data-dir", dataDir, "--set", "CrossPromotion.URL=", "--ads", "nofill"};
    if (fresh) args.insert(args.begin(), "--fresh");
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// From the splash to the main panel.
inline void ToMenu(testsupport::DriveProcess& drive) {
    ASSERT_EQ(drive("wait 3.1"), "ok");
    ASSERT_EQ(drive("press SplashMenu.Loadscene"), "ok");
    ASSERT_EQ(drive("wait 3.1"), "ok");
    ASSERT_EQ(drive("scene"), "ok MainMenu");
}

// From the main panel to the family choice.
inline void Play(testsupport::DriveProcess& drive) {
    ASSERT_EQ(drive("press MenuManager.PlayButt_"), "ok");
    ASSERT_EQ(drive("wait 3.1"), "ok");
    ASSERT_EQ(drive("active MenuManager.AnimalSelection"), "ok true");
}

inline bool Lists(const testsupport::DriveReply& reply, const std::string& item) {
    for (const auto& i : reply.items)
        if (i == item) return true;
    return false;
}

// The integer that ends a reply: "ok int 1500", "ok 46" -> 1500, 46.
inline int IntOf(const std::string& reply) { return std::stoi(reply.substr(reply.rfind(' ') + 1)); }

// The saved coin balance; none saved reads 0.
inline int Coins(testsupport::DriveProcess& drive) {
    const std::string reply = drive("pref Earning");
    if (reply == "ok absent") return 0;
    EXPECT_TRUE(reply.starts_with("ok int ")) << reply;
    return std::stoi(reply.substr(7));
}

// The coin video: the rewarded interstitial slot with the test unit, as
// `requests` and `ads screen` name it, and the line its reward logs (the
// simulated service reports 10 for every rewarded kind; the game pays 500).
inline const std::string kCoinVideoUnit = "ca-app-pub-3940256099942544/5354046379";
inline const std::string kCoinVideoRequest = "RequestRewardedInterstitialAd rewardedinterstitial " + kCoinVideoUnit;
inline const std::string kCoinVideoOnScreen = "ok _rewardedInterstitialAd rewardedinterstitial " + kCoinVideoUnit;
inline constexpr const char* kRewardLine = "info Rewarded ad granted a reward: 10 coins";

} // namespace menue2e
