// The simulated services as the player meets them: a full-screen ad covers
// the game until closed, a rewarded one pays only when watched to its end,
// banners sit at their anchors and take taps, the consent form is a dialog.
#include "window/core/ServiceScreens.h"

#include <optional>

#include "RenderFixture.h"
#include "services/SimulatedServices.h"
#include "services/consent/ConsentForm.h"

namespace service_screens_test {

using render::ServiceScreens;
using rendertest::SceneFixture;

constexpr float kDt = 1.0f / 60.0f;

class Screens : public SceneFixture {
protected:
    Screens() : m_services(services::SimulatedServices::Install(Eng(), Options())), m_screens(m_services.get()) {
        m_services->ads().SetEventsOnMainThread(true);
    }
    static services::ServiceOptions Options() {
        services::ServiceOptions o;
        o.adsLatency = 0.1f;
        return o;
    }
    void Frames(int n) {
        for (int k = 0; k < n; ++k) {
            Eng().Frame(kDt);
            m_screens.Update(kDt, m_canvas);
        }
    }
    // Loads a rewarded ad and shows it; `earned` counts the rewards paid.
    std::unique_ptr<services::RewardedAd> ShowRewarded(int* earned) {
        std::unique_ptr<services::RewardedAd> ad;
        m_services->ads().LoadRewardedAd("unit-r", {"test"}, [&ad](std::unique_ptr<services::RewardedAd> a, const services::AdError*) {
            ad = std::move(a);
        });
        Frames(30);
        EXPECT_TRUE(ad);
        if (ad) ad->Show([earned](const services::AdReward&) { ++*earned; });
        Frames(1);
        return ad;
    }
    std::optional<ServiceScreens::Control> ControlFor(ServiceScreens::Action a) const {
        for (const auto& c : m_screens.controls())
            if (c.action == a) return c;
        return std::nullopt;
    }

    std::unique_ptr<services::SimulatedServices> m_services;
    ServiceScreens m_screens;
    render::UiCanvas m_canvas = render::UiCanvas::ForWindow(1920, 1080);
};

TEST_F(Screens, ARewardedAdPaysOnlyAfterItsCountdown) {
    int earned = 0;
    auto ad = ShowRewarded(&earned);
    ASSERT_TRUE(m_screens.Covers());
    EXPECT_EQ(m_screens.kind(), ServiceScreens::Kind::Ad);
    EXPECT_FALSE(ControlFor(ServiceScreens::Action::FinishAd));  // nothing to collect yet
    Frames(static_cast<int>(ServiceScreens::kRewardSeconds / kDt) + 2);
    const auto collect = ControlFor(ServiceScreens::Action::FinishAd);
    ASSERT_TRUE(collect);
    // A tap on the button collects the reward and closes the ad.
    EXPECT_TRUE(m_screens.PointerDown(collect->rect.centre()));
    EXPECT_TRUE(m_screens.PointerUp(collect->rect.centre()));
    Frames(3);
    EXPECT_EQ(earned, 1);
    EXPECT_FALSE(m_screens.Covers());
}

TEST_F(Screens, SkippingARewardedAdForfeitsTheReward) {
    int earned = 0;
    auto ad = ShowRewarded(&earned);
    Frames(30);
    ASSERT_TRUE(m_screens.Covers());
    EXPECT_TRUE(m_screens.Back());  // Esc: skip
    Frames(3);
    EXPECT_EQ(earned, 0);
    EXPECT_FALSE(m_screens.Covers());
    EXPECT_EQ(m_services->AdsScreen(), "none");
}

TEST_F(Screens, WhileAnAdIsUpEveryTapIsItsOwn) {
    int earned = 0;
    auto ad = ShowRewarded(&earned);
    // A tap anywhere, even on nothing of the ad's, does not reach the game.
    EXPECT_TRUE(m_screens.PointerDown({10, 1070}));
    EXPECT_TRUE(m_screens.PointerUp({10, 1070}));
    EXPECT_TRUE(m_screens.Covers());
}

TEST_F(Screens, BannersSitAtTheirAnchorsAndTakeTaps) {
    m_screens.SetAnchors(std::make_unique<render::BannerAnchors>(m_services->ads()));
    auto view = m_screens.anchors()->CreateBannerView("unit-b", services::AdSize::Banner(), services::AdPosition::Top);
    int clicks = 0;
    view->onClicked = [&clicks] { ++clicks; };
    view->LoadAd({"test"});
    Frames(30);
    ASSERT_EQ(m_screens.banners().size(), 1u);
    const render::Rect r = m_screens.banners()[0].rect;
    EXPECT_FLOAT_EQ(r.min.y, 0.0f);
    EXPECT_NEAR(r.centre().x, 960.0f, 0.5f);
    EXPECT_FALSE(m_screens.Covers());  // a banner leaves the game playable
    EXPECT_FALSE(m_screens.PointerDown({960, 900}));  // below the banner: the game's
    EXPECT_TRUE(m_screens.PointerDown(r.centre()));
    EXPECT_TRUE(m_screens.PointerUp(r.centre()));
    Frames(2);
    EXPECT_EQ(clicks, 1);
    view->Hide();
    Frames(1);
    EXPECT_TRUE(m_screens.banners().empty());
}

TEST_F(Screens, TheConsentFormIsADialogThatRecordsTheAnswer) {
    services::SimulatedConsent& consent = m_services->consent();
    bool updated = false;
    consent.Update({}, [&updated](std::optional<services::FormError>) { updated = true; });
    Frames(2);
    ASSERT_TRUE(updated);
    std::unique_ptr<services::ConsentForm> form;
    consent.LoadConsentForm([&form](std::unique_ptr<services::ConsentForm> f, std::optional<services::FormError>) { form = std::move(f); });
    Frames(2);
    ASSERT_TRUE(form);
    bool answered = false;
    form->Show([&answered](std::optional<services::FormError> e) { answered = !e; });
    Frames(2);
    ASSERT_EQ(m_screens.kind(), ServiceScreens::Kind::Consent);
    EXPECT_TRUE(m_screens.Confirm());  // Enter: the primary answer
    Frames(2);
    EXPECT_TRUE(answered);
    EXPECT_EQ(consent.Status(), services::ConsentStatus::Obtained);
    EXPECT_FALSE(m_screens.Covers());
}

} // namespace
