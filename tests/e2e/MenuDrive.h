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

} // namespace menue2e
