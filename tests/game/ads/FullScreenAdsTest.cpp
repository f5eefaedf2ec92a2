// The five full-screen slots: load, show, fallbacks, reload after close, and
// the coin reward.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "game/Script/DinoSelection.h"
#include "engine/Label.h"
#include "engine/Prefs.h"

namespace adstest {
namespace full_screen_ads_test {

using Strings = std::vector<std::string>;

// The member pointers let one loop body drive each slot, while the strings rebuild the text
// expected in the request list and on screen.
struct SlotCase {
    const char* request;  // operation and field name as the manager spells them
    const char* field;
    const char* kind;
    const char* unit;
    void (AdsManager::*doRequest)();
    void (AdsManager::*show)();
    bool (AdsManager::*loaded)() const;
};

// Three slots share one interstitial unit, so only the operation or field name tells them apart in
// the expected text. The order matters too: a later test picks the rewarded interstitial as index
// 4, so a new row belongs at the end.
const SlotCase kSlots[] = {
    {"RequestNonVideoInterstitialAd", "_nonVideoInterstitialAd", "interstitial", kInterstitialUnit,
     &AdsManager::RequestNonVideoInterstitialAd, &AdsManager::ShowNonVideoInterstitialAd,
     &AdsManager::isNonVideoInterstitialAdLoaded},
    {"RequestNonVideoInterstitialAd2", "_nonVideoInterstitialAd2", "interstitial", kInterstitialUnit,
     &AdsManager::RequestNonVideoInterstitialAd2, &AdsManager::ShowNonVideoInterstitialAd2,
     &AdsManager::isNonVideoInterstitialAdLoaded2},
    {"RequestVideoInterstitialAd", "_videoInterstitialAd", "interstitial", kInterstitialUnit,
     &AdsManager::RequestVideoInterstitialAd, &AdsManager::ShowVideoInterstitialAd,
     &AdsManager::isVideoInterstitialAdLoaded},
    {"RequestRewardedAd", "_rewardedAd", "rewarded", kRewardedUnit, &AdsManager::RequestRewardedAd,
     &AdsManager::ShowRewardedAd, &AdsManager::isRewardedAdLoaded},
    {"RequestRewardedInterstitialAd", "_rewardedInterstitialAd", "rewardedinterstitial", kRewardedInterstitialUnit,
     &AdsManager::RequestRewardedInterstitialAd, &AdsManager::ShowRewardedInterstitialAd,
     &AdsManager::isRewardedInterstitialAdLoaded},
};

class AdsFullScreen : public AdsFixture {
protected:
    // A started manager whose banners are made and whose requests are read.
    AdsManager* Ready() {
        AdsManager* m = BootWithManager();
        // Five seconds cover the start-up requests and their loads, so none of them lands in the
        // middle of a test.
        Wait(5);
        // Reading the requests also empties the list, so a test then sees only what it caused
        // itself.
        Requests();
        // Some tests expect the log to be completely empty, which start-up lines would spoil.
        engine::Log::Clear();
        return m;
    }
    // Builds a request as the list records it: operation, kind and unit, separated by spaces. The
    // text on screen has the same shape but begins with the field name.
    static std::string Line(const SlotCase& s) { return std::string(s.request) + " " + s.kind + " " + s.unit; }
};

// Takes each slot through a full round: empty, requested, loaded, on screen, closed early, and
// loaded again. Each slot gets its own manager, so no ad or flag carries over to the next.
TEST_F(AdsFullScreen, EachSlotLoadsShowsAndLoadsAgainRightAfterItCloses) {
    for (const auto& s : kSlots) {
        AdsManager* m = Ready();
        // With a known balance of 100, a reward paid by mistake would read 600 below.
        engine::Prefs::SetInt("Earning", 100);
        EXPECT_FALSE((m->*s.loaded)()) << s.field;
        (m->*s.doRequest)();
        EXPECT_EQ(Requests(), Strings{Line(s)});
        Load();
        EXPECT_TRUE((m->*s.loaded)()) << s.field;

        // Clearing the flag first proves that the show sets it, not something left from start-up.
        m->NotShowAppOpenAd = false;
        (m->*s.show)();
        EXPECT_TRUE(m->NotShowAppOpenAd) << s.field << ": set before every show";
        EXPECT_EQ(run->AdsScreen(), std::string(s.field) + " " + s.kind + " " + s.unit);
        EXPECT_FALSE((m->*s.loaded)()) << s.field << ": an ad is shown once";
        // Showing empties the slot but asks for nothing yet; the reload belongs to the close.
        EXPECT_TRUE(Requests().empty()) << s.field;

        // This closes the ad before it has been watched to the end, unlike AdsFinish, which earns
        // the reward.
        ASSERT_TRUE(run->AdsClose());
        // The close handler gets a frame to run, and its reload request appears only then.
        Frames(1);
        EXPECT_EQ(Requests(), Strings{Line(s)}) << "the close handler loads the slot again";
        Load();
        EXPECT_TRUE((m->*s.loaded)()) << s.field;
        EXPECT_EQ(engine::Prefs::GetInt("Earning"), 100) << s.field << ": an early close pays nothing";
        EXPECT_TRUE(Infos().empty()) << s.field;
        engine::GameObject::DestroyImmediate(m->gameObject());
    }
}

// One row is a show on an empty slot: what was loaded beforehand, what ends up on screen, and
// which requests the show makes, in order.
struct FallbackCase {
    const char* name;
    void (AdsManager::*show)();
    void (AdsManager::*preload)();  // null: nothing loaded before the show
    std::string screen;             // field on screen after the show, or none
    Strings requests;               // asked by the show
};

TEST_F(AdsFullScreen, ASlotThatCannotShowLoadsItselfAndFallsBackWhereTheRulesSay) {
    const std::string i = kInterstitialUnit;
    // Two slots have a fallback: the first non-video uses the video interstitial, and the rewarded
    // one uses the rewarded interstitial. With the fallback ready, only the empty slot is
    // requested; with neither ready, both are, the slot's own request first. The rows without a
    // fallback still preload another ad, so a fallback added by mistake would put that ad on
    // screen.
    const FallbackCase cases[] = {
        {"first non-video falls back to the video interstitial", &AdsManager::ShowNonVideoInterstitialAd,
         &AdsManager::RequestVideoInterstitialAd, "_videoInterstitialAd interstitial " + i,
         {"RequestNonVideoInterstitialAd interstitial " + i}},
        {"first non-video with neither ready", &AdsManager::ShowNonVideoInterstitialAd, nullptr, "none",
         {"RequestNonVideoInterstitialAd interstitial " + i, "RequestVideoInterstitialAd interstitial " + i}},
        {"rewarded falls back to the rewarded interstitial", &AdsManager::ShowRewardedAd,
         &AdsManager::RequestRewardedInterstitialAd,
         std::string("_rewardedInterstitialAd rewardedinterstitial ") + kRewardedInterstitialUnit,
         {std::string("RequestRewardedAd rewarded ") + kRewardedUnit}},
        {"rewarded with neither ready", &AdsManager::ShowRewardedAd, nullptr, "none",
         {std::string("RequestRewardedAd rewarded ") + kRewardedUnit,
          std::string("RequestRewardedInterstitialAd rewardedinterstitial ") + kRewardedInterstitialUnit}},
        {"second non-video has no fallback", &AdsManager::ShowNonVideoInterstitialAd2,
         &AdsManager::RequestVideoInterstitialAd, "none", {"RequestNonVideoInterstitialAd2 interstitial " + i}},
        {"video has no fallback", &AdsManager::ShowVideoInterstitialAd, &AdsManager::RequestNonVideoInterstitialAd,
         "none", {"RequestVideoInterstitialAd interstitial " + i}},
        {"coin video has no fallback", &AdsManager::ShowRewardedInterstitialAd, &AdsManager::RequestRewardedAd, "none",
         {std::string("RequestRewardedInterstitialAd rewardedinterstitial ") + kRewardedInterstitialUnit}},
    };
    for (const auto& c : cases) {
        AdsManager* m = Ready();
        if (c.preload) {
            (m->*c.preload)();
            Load();
            // Drops the preload's own request, so the comparison below holds only what the show
            // asked for.
            Requests();
        }
        (m->*c.show)();
        EXPECT_EQ(run->AdsScreen(), c.screen) << c.name;
        EXPECT_EQ(Requests(), c.requests) << c.name;
        engine::GameObject::DestroyImmediate(m->gameObject());
    }
}

// Pays twice, first with a shop panel present and then without one: 1234 + 500 = 1734, then 1734 +
// 500 = 2234.
TEST_F(AdsFullScreen, AWatchedCoinVideoAddsFiveHundredCoinsAndRefreshesTheShop) {
    AdsManager* m = Ready();
    engine::GameObject* shopObject = engine::GameObject::Create("DinoSelection");
    shopObject->SetActive(false);  // a panel that exists, not shown
    auto* shop = shopObject->AddComponent<DinoSelection>();
    // The label sits on an object of its own, so it outlives the shop and can still be read after
    // the shop is destroyed.
    auto* label = engine::GameObject::Create("Coins")->AddComponent<engine::Label>();
    shop->TotalEarning = label;
    // Set by hand, so the reward can reach the shop although its panel has never been shown.
    DinoSelection::Instance = shop;
    engine::Prefs::SetInt("Earning", 1234);

    m->RequestRewardedInterstitialAd();
    Load();
    m->ShowRewardedInterstitialAd();
    Frames(1);
    ASSERT_TRUE(run->AdsFinish());
    Frames(1);
    EXPECT_EQ(engine::Prefs::GetInt("Earning"), 1734);
    EXPECT_EQ(label->text, "1734");
    // The amount in this line is not the amount paid: it says 10 while the balance rises by 500.
    EXPECT_EQ(Infos(), Strings{"Rewarded ad granted a reward: 10 coins"});

    // With the shop gone the second reward has no label to refresh, so the label must keep its old
    // 1734 while the stored coins go on rising.
    engine::GameObject::DestroyImmediate(shopObject);
    engine::Log::Clear();
    m->RequestRewardedAd();
    Load();
    m->ShowRewardedAd();
    ASSERT_TRUE(run->AdsFinish());
    Frames(1);
    EXPECT_EQ(engine::Prefs::GetInt("Earning"), 2234) << "no shop panel: the coins are stored all the same";
    EXPECT_EQ(label->text, "1734");
    EXPECT_TRUE(Infos().empty()) << "the rewarded slot pays without a line";
}

// Calls the reward directly, without an ad, to check the edges of the sum.
TEST_F(AdsFullScreen, TheRewardStopsAtTheTopOfTheCoinRange) {
    AdsManager* m = Ready();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // Adding 500 to a balance 100 below the maximum would pass the top by 400, so the result is
    // held at the maximum instead of wrapping to a negative number.
    engine::Prefs::SetInt("Earning", kMax - 100);
    m->GrantReward();
    EXPECT_EQ(engine::Prefs::GetInt("Earning"), kMax);
    engine::Prefs::DeleteKey("Earning");
    m->GrantReward();
    EXPECT_EQ(engine::Prefs::GetInt("Earning"), 500) << "no coins yet reads 0";
    // Added as it stands, -100 would give 400; the expected 500 shows that the negative balance
    // counts as 0 before the reward is added.
    engine::Prefs::SetInt("Earning", -100);
    m->GrantReward();
    EXPECT_EQ(engine::Prefs::GetInt("Earning"), 500) << "a damaged negative balance reads 0, as everywhere";
}

// Two loads of one slot overlap, and the first one's ad is on screen when the
// second completes; a request for the slot comes meanwhile too. The ad stays
// until the viewer is done with it, and a watched rewarded kind pays.
TEST_F(AdsFullScreen, AnAdOnScreenOutlivesEveryRequestAndLoadOfItsSlot) {
    for (const auto& s : kSlots) {
        AdsManager* m = Ready();
        engine::Prefs::SetInt("Earning", 100);
        (m->*s.doRequest)();
        // The quarter-second gap staggers the two loads: half a second after the first request its
        // ad is in, while the second load, only a quarter second old, is not.
        Wait(0.25);
        (m->*s.doRequest)();
        Wait(0.25);  // the first load is in, the second still out
        ASSERT_TRUE((m->*s.loaded)()) << s.field;
        (m->*s.show)();
        const std::string screen = std::string(s.field) + " " + s.kind + " " + s.unit;
        ASSERT_EQ(run->AdsScreen(), screen);
        // Both requests went out because no ad was on screen when they were made. The show added
        // none of its own, since the slot was ready.
        EXPECT_EQ(Requests(), (Strings{Line(s), Line(s)}));

        (m->*s.doRequest)();
        EXPECT_TRUE(Requests().empty()) << s.field << ": the request waits for the close";
        // The second load completes within this second. Its ad must neither replace the one on
        // screen nor stay alive beside it.
        Wait(1);
        EXPECT_EQ(run->AdsScreen(), screen) << s.field << ": the second load left it on screen";
        // A count of 3 would mean that the ad from the second load was kept although the slot had
        // no place for it.
        EXPECT_EQ(run->ads().liveAds(), 2u) << s.field << ": the app-open ad and the one on screen";
        EXPECT_TRUE(Requests().empty()) << s.field;

        ASSERT_TRUE(run->AdsFinish()) << s.field;
        Frames(1);
        // The two kinds other than plain interstitial pay for a watched ad, so 100 becomes 600 for
        // them and stays 100 for the three interstitials.
        const bool rewarded = std::string(s.kind) != "interstitial";
        EXPECT_EQ(engine::Prefs::GetInt("Earning"), rewarded ? 600 : 100) << s.field;
        // The request held back during the show and the usual reload after a close merge into one,
        // so the slot is not loaded twice.
        EXPECT_EQ(Requests(), Strings{Line(s)}) << s.field << ": one load after the close, for every ask meanwhile";
        Load();
        EXPECT_TRUE((m->*s.loaded)()) << s.field;
        engine::GameObject::DestroyImmediate(m->gameObject());
    }
}

// A request made while a show is under way waits for its outcome; a failed
// show then runs it, so the slot is not left with an ad it could not show.
TEST_F(AdsFullScreen, ARequestDuringAShowThatFailsRunsOnceTheFailureIsIn) {
    AdsManager* m = Ready();
    m->RequestRewardedInterstitialAd();
    Load();
    Requests();
    // From here a show ends in failure instead of putting the ad on screen.
    run->SetFailShow(true);
    m->ShowRewardedInterstitialAd();
    m->RequestRewardedInterstitialAd();
    // The outcome of the show is not known until the next frame, so the request has to wait.
    // Running it now would destroy an ad that might still be about to appear.
    EXPECT_TRUE(Requests().empty());
    EXPECT_NE(m->_rewardedInterstitialAd, nullptr);
    Frames(1);
    // Index 4 of the table is the rewarded interstitial, the slot used in this test.
    EXPECT_EQ(Requests(), Strings{Line(kSlots[4])});
    EXPECT_EQ(m->_rewardedInterstitialAd, nullptr) << "the request destroyed the ad that failed";
}

// The counterpart of the test above: no request is waiting here, so the failed ad stays in its
// slot for another try.
TEST_F(AdsFullScreen, AFailedShowKeepsTheAdAndNeitherLogsNorReloads) {
    AdsManager* m = Ready();
    m->RequestVideoInterstitialAd();
    Load();
    Requests();
    run->SetFailShow(true);
    m->ShowVideoInterstitialAd();
    Frames(2);
    EXPECT_EQ(run->AdsScreen(), "none");
    EXPECT_NE(m->_videoInterstitialAd, nullptr);
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(engine::Log::Snapshot().empty());
    run->SetFailShow(false);
    // The second show succeeds with the ad already held, since the slot has not been requested
    // again.
    m->ShowVideoInterstitialAd();
    EXPECT_EQ(run->AdsScreen(), std::string("_videoInterstitialAd interstitial ") + kInterstitialUnit);
}

// Neither ad is on screen, so both requests start a load at once, and the ad loaded last replaces
// the earlier one.
TEST_F(AdsFullScreen, TwoRequestsInARowKeepTheLastLoadAndDestroyTheOther) {
    AdsManager* m = Ready();
    m->RequestNonVideoInterstitialAd();
    m->RequestNonVideoInterstitialAd();
    EXPECT_EQ(Requests().size(), 2u);
    Load();
    EXPECT_TRUE(m->isNonVideoInterstitialAdLoaded());
    // A replaced ad that was dropped but not destroyed would make this 3.
    EXPECT_EQ(run->ads().liveAds(), 2u) << "the app-open ad and the one interstitial kept";
}

TEST_F(AdsFullScreen, AFailedLoadLeavesTheSlotEmptyWithoutARetry) {
    AdsManager* m = Ready();
    // With no fill, a load ends in failure.
    run->SetFill(false);
    m->RequestRewardedInterstitialAd();
    // Drops the test's own request, so anything found after the wait would be a retry.
    Requests();
    // Five seconds leave room for a delayed retry as well as an immediate one.
    Wait(5);
    EXPECT_FALSE(m->isRewardedInterstitialAdLoaded());
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(engine::Log::Snapshot().empty());
}

} // namespace
} // namespace adstest
