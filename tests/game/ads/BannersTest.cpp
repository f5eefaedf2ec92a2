// The two banners: created once and hidden, then shown and hidden on request;
// a tap on either keeps the next app-open ad away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsFixture.h"
#include "engine/Scenes.h"

namespace adstest {
namespace banners_test {

class AdsBanners : public AdsFixture {};

// Checking both banners in one string after each call would expose a call that touched the other
// view.
TEST_F(AdsBanners, ShowAndHideActOnlyOnceAViewExistsWhichStartsHidden) {
    AdsManager* m = BootWithManager();
    m->ShowBannerAd();
    m->ShowRectBannerAd();
    m->HideBannerAd();
    // "none" means no view exists yet, which is different from a view that exists but is hidden.
    EXPECT_EQ(run->Banners(), "standard none rect none");

    Wait(4.5);  // both created, and their ads loaded
    EXPECT_EQ(run->Banners(), "standard hidden rect hidden") << "an early show is not remembered";

    m->ShowBannerAd();
    EXPECT_EQ(run->Banners(), "standard shown rect hidden");
    m->ShowRectBannerAd();
    m->HideBannerAd();
    EXPECT_EQ(run->Banners(), "standard hidden rect shown");
    m->HideRectBannerAd();
    EXPECT_EQ(run->Banners(), "standard hidden rect hidden");
}

TEST_F(AdsBanners, AShownBannerStaysOnScreenInTheNextScene) {
    // The scene builds nothing itself, so a banner seen after the load must have survived from the
    // scene before.
    Eng().RegisterScene({"GamePlay", 2, [] {}});
    AdsManager* m = BootWithManager();
    Wait(4.5);
    m->ShowBannerAd();
    ASSERT_TRUE(Eng().RequestLoad("GamePlay"));
    Frames(2);
    EXPECT_EQ(run->Banners(), "standard shown rect hidden");
    // Half a minute gives a banner made again by the new scene time to appear in the request list.
    Wait(30);
    // Nothing has read the requests since boot, so the list runs from the first one, with the
    // app-open ad ahead of the banners.
    const std::vector<std::string> expected{std::string("RequestAppOpenAd appopen ") + kAppOpenUnit,
                                            std::string("RequestBannerAd banner ") + kBannerUnit,
                                            std::string("RequestRectBannerAd banner ") + kBannerUnit};
    EXPECT_EQ(Requests(), expected) << "the banners of start-up, never recreated";
}

TEST_F(AdsBanners, ATapOnEitherBannerMakesTheNextAppOpenAttemptShowNothing) {
    for (const char* kind : {"standard", "rect"}) {
        AdsManager* m = BootWithManager();
        Wait(4.5);
        m->ShowBannerAd();
        m->ShowRectBannerAd();
        ASSERT_TRUE(run->ClickBanner(kind)) << kind;
        EXPECT_FALSE(m->NotShowAppOpenAd) << "the tap arrives as an event in the next frame";
        Frames(1);
        EXPECT_TRUE(m->NotShowAppOpenAd) << kind;

        // The skipped attempt uses the flag up: it shows nothing and leaves the flag false, so one
        // tap costs one app-open ad.
        m->ShowOpenAppNew();
        Wait(0.2);
        EXPECT_EQ(run->AdsScreen(), "none") << kind;
        EXPECT_FALSE(m->NotShowAppOpenAd) << kind;
        engine::GameObject::DestroyImmediate(m->gameObject());
    }
}

} // namespace
} // namespace adstest
