// The simulated advertising service: loads, shows, the viewer's controls,
// banners and the request log.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ServiceFixture.h"
#include "services/ads/SimulatedAds.h"

namespace servicestest {
namespace simulated_ads_test {

using services::AdError;
using services::AdRequest;
using services::SimulatedAds;

// Drives the simulated ad service from both sides: as the game, which loads and shows ads, and as
// the viewer, who finishes, closes or taps them. Loads answer through a callback once the latency
// has passed, and ad events are queued for a later frame, so tests act, step frames and then
// compare the recorded events. The service's own state, such as the ad on screen, changes at once
// and can be read without a frame.
AdRequest From(const char* origin) {
    AdRequest r;
    r.origin = origin;
    return r;
}

class SimulatedAdsTest : public ServiceFixture {
protected:
    // Built on demand rather than in the constructor, so a test can prepare its options first. A
    // further call replaces the service, which the tests that loop over options rely on.
    void Make(services::ServiceOptions options = {}) { ads = std::make_unique<SimulatedAds>(Eng(), options); }

    // Loads an interstitial and runs frames until the load has completed.
    std::unique_ptr<services::InterstitialAd> LoadedInterstitial(const char* unit = "unit/i") {
        // The callback writes to this local by reference, so the load has to complete within the
        // 30 frames below. They cover the default latency of 0.5 s; a test with a longer latency
        // can't use this helper.
        std::unique_ptr<services::InterstitialAd> out;
        ads->LoadInterstitialAd(unit, From("Test"), [&](std::unique_ptr<services::InterstitialAd> ad, const AdError*) {
            out = std::move(ad);
        });
        Frames(30);
        return out;
    }

    std::unique_ptr<SimulatedAds> ads;
};

struct LoadCase {
    bool fill;
    const char* unit;
    // Compared directly with the code the callback recorded, so an empty value also demands that
    // no error was passed.
    std::optional<int> error;  // none: an ad comes
};

TEST_F(SimulatedAdsTest, LoadCompletesAtItsLatencyWithAnAdOrAnError) {
    // The last row has fill on but an empty unit, so the request itself is rejected instead of
    // going unfilled.
    const LoadCase cases[] = {
        {true, "unit/a", std::nullopt},
        {false, "unit/a", AdError::NoFill},
        {true, "", AdError::InvalidRequest},
    };
    for (const auto& c : cases) {
        services::ServiceOptions options;
        options.adsFill = c.fill;
        options.adsLatency = 0.25f;
        Make(options);
        int calls = 0;
        bool gotAd = false;
        std::optional<int> error;
        ads->LoadRewardedAd(c.unit, From("Test"), [&](std::unique_ptr<services::RewardedAd> ad, const AdError* e) {
            ++calls;
            gotAd = ad != nullptr;
            if (e) error = e->code;
        });
        // 14 frames are about 0.233 s, just short of the 0.25 s latency. Failed loads are held to
        // the same timing as successful ones: an error may not arrive early.
        Frames(14);
        EXPECT_EQ(calls, 0) << c.unit;
        Frames(1);  // 15 frames: 0.25 s
        EXPECT_EQ(calls, 1) << c.unit;
        EXPECT_EQ(gotAd, !c.error.has_value()) << c.unit;
        EXPECT_EQ(error, c.error) << c.unit;
    }
}

TEST_F(SimulatedAdsTest, LatencyRunsWhileTheGameIsPaused) {
    Make();
    // With scaled time stopped, the 30 frames in LoadedInterstitial only bring the ad if the
    // latency counts unscaled time.
    Eng().SetTimeScale(0.0f);
    EXPECT_NE(LoadedInterstitial(), nullptr);
}

TEST_F(SimulatedAdsTest, RecordsEveryLoadWithWhoAskedKindAndUnit) {
    Make();
    // The generic first parameter lets one callback serve the four full-screen ad types. No frame
    // runs in this test, so the log must be written when a load is asked for, not when it
    // completes.
    auto ignore = [](auto, const AdError*) {};
    ads->LoadAppOpenAd("u1", From("RequestAppOpenAd"), ignore);
    ads->LoadInterstitialAd("u2", From("RequestVideoInterstitialAd"), ignore);
    ads->LoadRewardedAd("u3", From("RequestRewardedAd"), ignore);
    ads->LoadRewardedInterstitialAd("u4", From("RequestRewardedInterstitialAd"), ignore);
    auto banner = ads->CreateBannerView("u5", services::AdSize::Banner(), services::AdPosition::Bottom);
    banner->LoadAd(From("RequestBannerAd"));
    ads->LoadInterstitialAd("u2", From("RequestVideoInterstitialAd"), ignore);  // not coalesced

    const auto requests = ads->DrainRequests();
    std::vector<std::string> lines;
    // The operation in the log is the origin passed in the request, which is how a load is traced
    // to whoever asked.
    for (const auto& r : requests) lines.push_back(r.operation + " " + r.kind + " " + r.unit);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "RequestAppOpenAd appopen u1",
                         "RequestVideoInterstitialAd interstitial u2",
                         "RequestRewardedAd rewarded u3",
                         "RequestRewardedInterstitialAd rewardedinterstitial u4",
                         "RequestBannerAd banner u5",
                         "RequestVideoInterstitialAd interstitial u2",
                     }));
    // Draining hands the entries over and empties the log, so a second drain without new loads
    // gives nothing.
    EXPECT_TRUE(ads->DrainRequests().empty());
}

TEST_F(SimulatedAdsTest, AnAdIsShownOnceAndTheScreenNamesItsPlacement) {
    Make();
    auto ad = LoadedInterstitial("unit/i");
    ASSERT_NE(ad, nullptr);
    std::vector<std::string> events;
    ad->onOpened = [&] { events.push_back("opened"); };
    ad->onClosed = [&] { events.push_back("closed"); };
    ad->onFailedToShow = [&](const AdError& e) { events.push_back("failed " + std::to_string(e.code)); };
    ad->SetPlacement("_slot");
    EXPECT_TRUE(ad->CanShowAd());

    ad->Show();
    // The ad is used up and on screen as soon as Show returns; only the "opened" event waits for
    // the frame below.
    EXPECT_FALSE(ad->CanShowAd());
    ASSERT_TRUE(ads->Screen());
    EXPECT_EQ(ads->Screen()->placement, "_slot");
    EXPECT_EQ(ads->Screen()->kind, "interstitial");
    EXPECT_EQ(ads->Screen()->unit, "unit/i");
    Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"opened"});

    EXPECT_TRUE(ads->Finish());
    EXPECT_FALSE(ads->Screen());
    // With nothing on screen there is nothing to finish, and the viewer's action reports that by
    // returning false.
    EXPECT_FALSE(ads->Finish());
    Frames(1);
    ad->Show();  // a second show of the same ad
    Frames(1);
    // The second Show adds a failure with code 4 and no second "opened", and the screen stays
    // empty.
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed", "failed 4"}));
    EXPECT_FALSE(ads->Screen());
}

TEST_F(SimulatedAdsTest, FinishEarnsTheRewardBeforeTheCloseAndAnEarlyCloseEarnsNothing) {
    // Both endings run the same steps, so the reward is the only difference: Finish gives "reward"
    // and then "closed", CloseEarly gives "closed" alone.
    for (const bool finish : {true, false}) {
        services::ServiceOptions options;
        options.rewardAmount = 2.5;
        options.rewardType = "gems";
        Make(options);
        std::unique_ptr<services::RewardedInterstitialAd> ad;
        ads->LoadRewardedInterstitialAd("unit/ri", From("Test"), [&](auto loaded, const AdError*) { ad = std::move(loaded); });
        Frames(30);
        ASSERT_NE(ad, nullptr);
        std::vector<std::string> events;
        ad->onClosed = [&] { events.push_back("closed"); };
        // std::to_string prints a double with six decimals, so the amount 2.5 is expected as
        // "2.500000".
        ad->Show([&](const services::AdReward& r) { events.push_back("reward " + std::to_string(r.amount) + " " + r.type); });
        Frames(1);
        EXPECT_TRUE(finish ? ads->Finish() : ads->CloseEarly());
        EXPECT_TRUE(events.empty()) << "results arrive in a frame, not within the viewer's action";
        Frames(1);
        if (finish) EXPECT_EQ(events, (std::vector<std::string>{"reward 2.500000 gems", "closed"}));
        else EXPECT_EQ(events, std::vector<std::string>{"closed"});
    }
}

TEST_F(SimulatedAdsTest, FailingShowsLeaveTheAdShowableAndNothingOnScreen) {
    Make();
    auto first = LoadedInterstitial();
    auto second = LoadedInterstitial();
    int failures = 0;
    first->onFailedToShow = [&](const AdError&) { ++failures; };
    second->onFailedToShow = [&](const AdError&) { ++failures; };

    // A forced failure must not use the ad up: the same ad is shown again below once the switch is
    // off.
    ads->SetFailShow(true);
    first->Show();
    Frames(1);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(ads->Screen());
    EXPECT_TRUE(first->CanShowAd());

    ads->SetFailShow(false);
    first->Show();
    // Only one ad can hold the screen. This Show fails, raising the count from 1 to 2, and the
    // second ad stays showable for later.
    second->Show();  // another ad is on screen
    Frames(1);
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(ads->Screen()->unit, "unit/i");
    EXPECT_TRUE(second->CanShowAd());
}

TEST_F(SimulatedAdsTest, AHandlerMayDestroyItsOwnAdAndADestroyedAdGetsNoEvents) {
    Make();
    auto ad = LoadedInterstitial();
    int closes = 0;
    // The reset destroys the ad that holds this very handler. The increment after it still needs
    // the captured reference, so whoever calls the handler has to keep it alive until it returns.
    ad->onClosed = [&] {
        ad.reset();  // as a slot that loads itself again does
        ++closes;    // and the handler goes on after its ad is gone
    };
    ad->Show();
    // Finishing before any frame has run still delivers the close in the next one.
    ads->Finish();
    Frames(1);
    EXPECT_EQ(closes, 1);
    // Counts ads that still exist; it is back to zero because the handler released the only one.
    EXPECT_EQ(ads->liveAds(), 0u);

    auto other = LoadedInterstitial();
    bool opened = false;
    other->onOpened = [&] { opened = true; };
    other->Show();
    // The "opened" event is still waiting for a frame here. Destroy has to drop it, clear the
    // screen and leave the ad unshowable, though the object itself lives on.
    other->Destroy();
    Frames(2);
    EXPECT_FALSE(opened);
    EXPECT_FALSE(ads->Screen());
    EXPECT_FALSE(other->CanShowAd());
}

TEST_F(SimulatedAdsTest, AdsOutlivingTheServiceStayHarmless) {
    Make();
    auto ad = LoadedInterstitial();
    auto banner = ads->CreateBannerView("b", services::AdSize::Banner(), services::AdPosition::Top);
    // The ad and the banner now outlive the service they came from, so the calls below must find
    // it gone and do nothing.
    ads.reset();
    EXPECT_FALSE(ad->CanShowAd());
    ad->Show();
    banner->Show();
    banner->LoadAd(From("Test"));
    // 40 frames are about 0.67 s, past the default latency, so a load wrongly started by the
    // banner would have time to fire.
    Frames(40);
}

TEST_F(SimulatedAdsTest, FillSwitchAppliesToLoadsAskedAfterIt) {
    Make();
    // The trailing underscore keeps this counter from hiding the fixture's service pointer, which
    // is used below.
    int ads_ = 0, errors = 0;
    auto count = [&](std::unique_ptr<services::AppOpenAd> ad, const AdError* e) {
        if (ad) ++ads_;
        if (e) ++errors;
    };
    ads->LoadAppOpenAd("u", From("Test"), count);
    // The first load is still pending at this point. It yields an ad all the same, because fill is
    // decided when the load is asked for, not when it completes.
    ads->SetFill(false);
    ads->LoadAppOpenAd("u", From("Test"), count);
    Frames(30);
    EXPECT_EQ(ads_, 1);
    EXPECT_EQ(errors, 1);
}

TEST_F(SimulatedAdsTest, InitialisationReportsAStatusUnlessSetNeverTo) {
    for (const bool never : {false, true}) {
        services::ServiceOptions options;
        options.adsInitNever = never;
        Make(options);
        int calls = 0;
        bool withStatus = false;
        ads->Initialize([&](const services::InitializationStatus* status) {
            ++calls;
            withStatus = status != nullptr;
        });
        EXPECT_EQ(calls, 0);
        // Two seconds of frames, so the silence in the "never" case is not just a slow answer. The
        // call is still counted by initializeCalls.
        Frames(120);
        EXPECT_EQ(calls, never ? 0 : 1);
        EXPECT_EQ(withStatus, !never);
        EXPECT_EQ(ads->initializeCalls(), 1);
    }
}

TEST_F(SimulatedAdsTest, BannersReportTheirStateAndOnlyALoadedShownBannerCanBeTapped) {
    using Kind = SimulatedAds::BannerKind;
    using State = SimulatedAds::BannerState;
    Make();
    std::string error;
    EXPECT_EQ(ads->Banner(Kind::Standard), State::None);
    EXPECT_FALSE(ads->ClickBanner(Kind::Standard, &error));
    EXPECT_EQ(error, "no banner");

    auto rect = ads->CreateBannerView("r", services::AdSize::MediumRectangle(), services::AdPosition::Center);
    // A view counts as shown from its creation, before it has loaded anything, and its size
    // decides which kind it is reported under.
    EXPECT_EQ(ads->Banner(Kind::Rect), State::Shown);
    EXPECT_EQ(ads->Banner(Kind::Standard), State::None);
    std::vector<std::string> events;
    rect->onLoaded = [&] { events.push_back("loaded"); };
    rect->onImpression = [&] { events.push_back("impression"); };
    rect->onPaid = [&](const services::AdValue&) { events.push_back("paid"); };
    rect->onClicked = [&] { events.push_back("clicked"); };
    rect->onFullScreenOpened = [&] { events.push_back("opened"); };

    rect->LoadAd(From("RequestRectBannerAd"));
    rect->Hide();
    // The view is both hidden and empty here, and hidden is the reason given; the empty view is
    // reported only once it is shown again.
    EXPECT_FALSE(ads->ClickBanner(Kind::Rect, &error));
    EXPECT_EQ(error, "banner hidden");
    rect->Show();
    EXPECT_FALSE(ads->ClickBanner(Kind::Rect, &error));
    EXPECT_EQ(error, "no banner") << "nothing loaded in the view yet";
    // One frame more than the 0.5 s latency. Hiding and showing the view while the load was
    // pending neither cancelled it nor repeated its events.
    Frames(31);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "paid", "impression"}));

    rect->Hide();
    rect->Show();  // the same ad seen again: no second impression
    EXPECT_TRUE(ads->ClickBanner(Kind::Rect, &error));
    // A tap is accepted at once, but its "clicked" and "opened" events arrive in the next frame.
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "paid", "impression", "clicked", "opened"}));

    rect->Destroy();
    EXPECT_EQ(ads->Banner(Kind::Rect), State::None);
}

TEST_F(SimulatedAdsTest, ABannerThatFailedToLoadReportsItAndStaysEmpty) {
    services::ServiceOptions options;
    options.adsFill = false;
    Make(options);
    auto banner = ads->CreateBannerView("b", services::AdSize::Banner(), services::AdPosition::Bottom);
    int failures = 0;
    banner->onLoadFailed = [&](const AdError& e) {
        ++failures;
        EXPECT_EQ(e.code, AdError::NoFill);
    };
    banner->LoadAd(From("RequestBannerAd"));
    Frames(31);
    EXPECT_EQ(failures, 1);
    std::string error;
    // The view exists and is visible, but without an ad it is answered just like a missing one.
    EXPECT_FALSE(ads->ClickBanner(SimulatedAds::BannerKind::Standard, &error));
    EXPECT_EQ(error, "no banner");
}

} // namespace
} // namespace servicestest
