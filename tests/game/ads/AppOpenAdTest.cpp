// The app-open ad: loaded at start-up, shown a tenth of a second after it is
// asked for unless another ad came first, and loaded again after it closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsFixture.h"

namespace adstest {
namespace app_open_ad_test {

using Strings = std::vector<std::string>;

// Follows the app-open ad from load to show to close, reading the simulated screen, the drained
// requests and the log. An ask starts a delay in scaled time, and the flags isShowingAd and
// NotShowAppOpenAd are looked at only when it ends. Closing or failing to show brings a new
// request, while a failed load does not.
const std::string kScreen = std::string("_appOpenAd appopen ") + kAppOpenUnit;
const std::string kRequest = std::string("RequestAppOpenAd appopen ") + kAppOpenUnit;

class AdsAppOpen : public AdsFixture {
protected:
    // Returns about half a second after the start with the ad loaded and the records cleared. The
    // first banner request is due at 2 s, so short tests can expect an empty list.
    AdsManager* Loaded() {
        AdsManager* m = BootWithManager();
        Load();
        Requests();
        engine::Log::Clear();
        return m;
    }
};

TEST_F(AdsAppOpen, ShowsATenthOfASecondAfterTheAskAndLoadsAgainWhenClosed) {
    AdsManager* m = Loaded();
    ASSERT_TRUE(m->IsAppOpenAdAvailable());
    m->ShowOpenAppNew();
    // The delay of 0.1 s is six frames: nothing after five, the ad on the sixth.
    Frames(5);
    EXPECT_EQ(run->AdsScreen(), "none");
    Frames(1);  // 0.1 s
    EXPECT_EQ(run->AdsScreen(), kScreen);
    EXPECT_TRUE(m->isShowingAd);
    EXPECT_EQ(Infos(), Strings{"Showing app open ad."});

    ASSERT_TRUE(run->AdsFinish());
    Frames(1);
    EXPECT_FALSE(m->isShowingAd);
    EXPECT_EQ(Requests(), Strings{kRequest});
}

TEST_F(AdsAppOpen, AnAdOnScreenOutlivesARequestAndALaterLoad) {
    AdsManager* m = Loaded();
    Wait(4);  // past the banners' loads
    Requests();
    m->RequestAppOpenAd();
    Wait(0.25);
    m->RequestAppOpenAd();
    Wait(0.25);  // the first load is in, the second still out
    ASSERT_TRUE(m->IsAppOpenAdAvailable());
    m->ShowOpenAppNew();
    // The second load is still out when the ad appears, so it completes during the longer wait
    // below, behind an ad on screen.
    Wait(0.1);
    ASSERT_EQ(run->AdsScreen(), kScreen);
    EXPECT_EQ(Requests(), (Strings{kRequest, kRequest}));

    m->RequestAppOpenAd();
    Wait(1);
    EXPECT_EQ(run->AdsScreen(), kScreen);
    EXPECT_TRUE(Requests().empty()) << "the close loads again, not the request";
    // The late load must not leave a second ad alive beside the one showing.
    EXPECT_EQ(run->ads().liveAds(), 1u);

    ASSERT_TRUE(run->AdsFinish());
    Frames(1);
    EXPECT_FALSE(m->isShowingAd);
    EXPECT_EQ(Requests(), Strings{kRequest});
    Load();
    EXPECT_TRUE(m->IsAppOpenAdAvailable());
}

TEST_F(AdsAppOpen, AnotherAdShownFirstSkipsOneAttemptOnly) {
    AdsManager* m = Loaded();
    m->RequestVideoInterstitialAd();
    Load();
    m->ShowVideoInterstitialAd();
    run->AdsClose();
    Frames(1);
    Requests();
    // Showing the interstitial set this flag, and the next app-open attempt uses it up.
    ASSERT_TRUE(m->NotShowAppOpenAd);

    m->ShowOpenAppNew();
    Wait(0.2);
    EXPECT_EQ(run->AdsScreen(), "none");
    EXPECT_FALSE(m->NotShowAppOpenAd);
    EXPECT_TRUE(Infos().empty());
    EXPECT_TRUE(Requests().empty());

    m->ShowOpenAppNew();
    Wait(0.2);
    EXPECT_EQ(run->AdsScreen(), kScreen);
}

TEST_F(AdsAppOpen, AFailedLoadIsLoggedOnceAndNeverRetried) {
    services::ServiceOptions options;
    options.adsFill = false;
    AdsManager* m = BootWithManager(options);
    Load();
    EXPECT_EQ(Infos(), Strings{"app open ad failed to load an ad with error : No ad was available for this request."});
    Requests();
    engine::Log::Clear();

    m->ShowOpenAppNew();
    // Ends about 1.5 s after the start, before the first banner request, so the empty list speaks
    // for the app-open ad alone.
    Wait(1);
    EXPECT_EQ(run->AdsScreen(), "none");
    EXPECT_TRUE(engine::Log::Snapshot().empty());
    EXPECT_TRUE(Requests().empty());
}

TEST_F(AdsAppOpen, OfTwoAttemptsCloseTogetherTheSecondFindsTheAdShowing) {
    AdsManager* m = Loaded();
    m->ShowOpenAppNew();
    // The attempts fall due at frames 6 and 9, so the second one meets an ad already on screen.
    Frames(3);
    m->ShowOpenAppNew();
    Frames(3);
    EXPECT_EQ(run->AdsScreen(), kScreen);
    Frames(3);
    EXPECT_TRUE(m->isShowingAd);
    EXPECT_FALSE(m->NotShowAppOpenAd);
    EXPECT_EQ(Infos(), Strings{"Showing app open ad."});
    EXPECT_TRUE(Requests().empty());
}

TEST_F(AdsAppOpen, TheAttemptWaitsWhileTimeStands) {
    AdsManager* m = Loaded();
    Eng().SetTimeScale(0.0f);
    m->ShowOpenAppNew();
    Wait(3);
    EXPECT_EQ(run->AdsScreen(), "none");
    Eng().SetTimeScale(1.0f);
    Wait(0.1);
    EXPECT_EQ(run->AdsScreen(), kScreen);
}

TEST_F(AdsAppOpen, AFailedShowClearsTheShowingFlagAndLoadsAgain) {
    AdsManager* m = Loaded();
    run->SetFailShow(true);
    m->ShowOpenAppNew();
    Wait(0.1);
    // The flag goes up with the call to show, and the failure is reported a frame later.
    EXPECT_TRUE(m->isShowingAd);
    Frames(1);
    EXPECT_FALSE(m->isShowingAd);
    EXPECT_EQ(Requests(), Strings{kRequest});
    EXPECT_EQ(Infos(), Strings{"Showing app open ad."});
}

} // namespace
} // namespace adstest
