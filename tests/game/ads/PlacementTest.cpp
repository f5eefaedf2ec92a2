// The placement behaviours: ads shown and hidden as their panels are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsFixture.h"

namespace adstest {
namespace placement_test {

using Strings = std::vector<std::string>;
const std::string kI = kInterstitialUnit;

class AdsPlacement : public AdsFixture {
protected:
    // A started manager with both banners made and loaded.
    AdsManager* Ready() {
        AdsManager* m = BootWithManager();
        Wait(4.5);
        // Empties the request list of the start-up entries, so the tests compare only what a
        // placement asks for.
        Requests();
        return m;
    }
    // A hidden panel carrying the behaviour T.
    template <class T>
    engine::GameObject* PanelWith() {
        // A temporary T supplies the type name, which becomes the name of the panel.
        engine::GameObject* panel = engine::GameObject::Create(T().TypeName());
        // The panel is switched off before the behaviour is added, so the behaviour first becomes
        // active when the test shows the panel and not while it is being built.
        panel->SetActive(false);
        panel->AddComponent<T>();
        return panel;
    }
};

struct LoadingCase {
    bool firstReady;
    bool videoReady;
    std::string screen;
};

// The first non-video interstitial wins when both are ready, and the video one is shown only when
// the first is not. With neither ready the panel shows nothing and, unlike the manager's own show
// calls, starts no load.
TEST_F(AdsPlacement, LoadingAdsShowsAReadyInterstitialAndNeverLoads) {
    const LoadingCase cases[] = {
        {true, true, "_nonVideoInterstitialAd interstitial " + kI},
        {false, true, "_videoInterstitialAd interstitial " + kI},
        {false, false, "none"},
    };
    for (const auto& c : cases) {
        AdsManager* m = Ready();
        if (c.firstReady) m->RequestNonVideoInterstitialAd();
        if (c.videoReady) m->RequestVideoInterstitialAd();
        Load();
        Requests();
        engine::GameObject* panel = PanelWith<LoadingAds>();
        // No frame passes before the check, so the ad has to be up by the time the activation
        // returns.
        panel->SetActive(true);
        EXPECT_EQ(run->AdsScreen(), c.screen);
        EXPECT_TRUE(Requests().empty());
        engine::GameObject::DestroyImmediate(panel);
        engine::GameObject::DestroyImmediate(m->gameObject());
    }
}

// At 60 frames a second the two moments are frames 120 and 180. Stopping at 119 and again after 59
// more checks that nothing happens one frame early.
TEST_F(AdsPlacement, LoadingAds2AsksForTheSecondInterstitialAt2sAndHidesItselfAt3s) {
    for (const bool ready : {true, false}) {
        AdsManager* m = Ready();
        if (ready) m->RequestNonVideoInterstitialAd2();
        Load();
        Requests();
        engine::GameObject* panel = PanelWith<LoadingAds2>();
        panel->SetActive(true);
        Frames(119);
        EXPECT_EQ(run->AdsScreen(), "none");
        Frames(1);  // 2 s
        EXPECT_EQ(run->AdsScreen(), ready ? "_nonVideoInterstitialAd2 interstitial " + kI : "none");
        // An empty slot is requested rather than replaced by another ad, which matches the rule
        // that the second non-video has no fallback.
        EXPECT_EQ(Requests(), ready ? Strings{} : Strings{"RequestNonVideoInterstitialAd2 interstitial " + kI});
        Frames(59);
        EXPECT_TRUE(panel->activeSelf());
        Frames(1);  // 3 s
        EXPECT_FALSE(panel->activeSelf());
        // The result is not checked because there is no ad to close in the round where the slot
        // was empty.
        run->AdsClose();
        engine::GameObject::DestroyImmediate(panel);
        engine::GameObject::DestroyImmediate(m->gameObject());
    }
}

TEST_F(AdsPlacement, PanelAdsSwapsTheBannersBothWays) {
    AdsManager* m = Ready();
    engine::GameObject* panel = PanelWith<panelAds>();
    m->ShowBannerAd();
    panel->SetActive(true);
    EXPECT_EQ(run->Banners(), "standard hidden rect shown");
    panel->SetActive(false);
    EXPECT_EQ(run->Banners(), "standard shown rect hidden");

    // The standard banner is hidden before the panel opens, so its return afterwards shows that
    // the panel does not restore an earlier state.
    m->HideBannerAd();
    panel->SetActive(true);
    panel->SetActive(false);
    EXPECT_EQ(run->Banners(), "standard shown rect hidden") << "shown on hiding even if it was not before";
}

TEST_F(AdsPlacement, BannerAdShowsTheBannerOnTheFirstActivationOnly) {
    AdsManager* m = Ready();
    engine::GameObject* panel = PanelWith<bannerAd>();
    panel->SetActive(true);
    Frames(1);
    EXPECT_EQ(run->Banners(), "standard shown rect hidden");
    panel->SetActive(false);
    EXPECT_EQ(run->Banners(), "standard shown rect hidden") << "hiding the panel leaves the banner";
    // Hiding the banner first makes a second show by the panel visible in the next check.
    m->HideBannerAd();
    panel->SetActive(true);
    Frames(1);
    EXPECT_EQ(run->Banners(), "standard hidden rect hidden");
}

TEST_F(AdsPlacement, WithoutAManagerThePlacementsDoNothing) {
    // Boots without a manager, so the placements have nobody to call.
    Boot();
    engine::GameObject* panels[] = {PanelWith<LoadingAds>(), PanelWith<LoadingAds2>(), PanelWith<panelAds>(),
                                    PanelWith<bannerAd>()};
    for (auto* p : panels) p->SetActive(true);
    // Four seconds pass both timed steps of LoadingAds2, at 2 s and 3 s, so those run without a
    // manager too.
    Wait(4);
    // Hiding the panels also runs the part of panelAds that swaps the banners back.
    for (auto* p : panels) p->SetActive(false);
    Frames(1);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(run->Banners(), "standard none rect none");
    EXPECT_TRUE(engine::Log::Snapshot().empty());
}

} // namespace
} // namespace adstest
