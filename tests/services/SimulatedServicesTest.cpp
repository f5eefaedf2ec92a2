// The run's simulated services: installed in the locator, and the controls
// and records in the drive protocol's words.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ServiceFixture.h"
#include "services/ServiceLocator.h"
#include "services/SimulatedServices.h"

namespace servicestest {
namespace simulated_services_test {

using services::ServiceLocator;
using services::SimulatedServices;

// Installs the simulated services as one set and checks them from two sides: the locator, through
// which they are looked up, and the text replies that describe screens, banners and requests. The
// object returned by Install owns the installation, so its lifetime decides how long the services
// can be found.
class SimulatedServicesTest : public ServiceFixture {};

TEST_F(SimulatedServicesTest, InstallProvidesTheFourServicesUntilDestroyed) {
    {
        auto installed = SimulatedServices::Install(Eng(), {});
        EXPECT_EQ(SimulatedServices::Current(), installed.get());
        EXPECT_EQ(ServiceLocator::Ads(), &installed->ads());
        EXPECT_EQ(ServiceLocator::Analytics(), &installed->analytics());
        EXPECT_EQ(ServiceLocator::Review(), &installed->review());
        EXPECT_EQ(ServiceLocator::Consent(), &installed->consent());
    }
    // Leaving the scope destroyed the set, and that alone must clear both the current pointer and
    // the locator entries.
    EXPECT_EQ(SimulatedServices::Current(), nullptr);
    EXPECT_EQ(ServiceLocator::Ads(), nullptr);
    EXPECT_EQ(ServiceLocator::Consent(), nullptr);
}

TEST_F(SimulatedServicesTest, RepliesComeInTheProtocolsForms) {
    auto run = SimulatedServices::Install(Eng(), {});
    EXPECT_EQ(run->AdsScreen(), "none");
    EXPECT_EQ(run->Banners(), "standard none rect none");
    EXPECT_EQ(run->ConsentScreen(), "none");
    EXPECT_FALSE(run->CoversGame());

    services::AdRequest request;
    request.origin = "RequestAppOpenAd";
    std::unique_ptr<services::AppOpenAd> ad;
    // The loaded ad is moved out into the test's pointer, so it lives on after the callback to be
    // shown later.
    run->ads().LoadAppOpenAd("unit/9", request, [&](auto loaded, const services::AdError*) { ad = std::move(loaded); });
    auto banner = run->ads().CreateBannerView("unit/1", services::AdSize::Banner(), services::AdPosition::Bottom);
    banner->Hide();
    // The ad arrives during these frames; the assertion below stops the test before a null ad is
    // used.
    Frames(30);
    ASSERT_NE(ad, nullptr);
    ad->SetPlacement("_appOpenAd");
    ad->Show();
    // The reply is made of the placement, the kind and the unit, so the placement has to be set
    // before Show.
    EXPECT_EQ(run->AdsScreen(), "_appOpenAd appopen unit/9");
    EXPECT_TRUE(run->CoversGame());
    EXPECT_EQ(run->Banners(), "standard hidden rect none");
    // The record begins with the origin given in the request. Creating the banner adds no entry of
    // its own here.
    EXPECT_EQ(run->DrainRequests(), std::vector<std::string>{"RequestAppOpenAd appopen unit/9"});

    std::string error;
    // A hidden banner still exists but cannot be clicked, and its message differs from the one for
    // an unknown name.
    EXPECT_FALSE(run->ClickBanner("standard", &error));
    EXPECT_EQ(error, "banner hidden");
    EXPECT_FALSE(run->ClickBanner("square", &error));
    EXPECT_EQ(error, "unknown banner square");
    EXPECT_TRUE(run->AdsClose());
    // The ad was closed just before, so there is nothing left to finish.
    EXPECT_FALSE(run->AdsFinish());
    EXPECT_FALSE(run->CoversGame());
    EXPECT_FALSE(run->ConsentAnswer(1, &error));
    EXPECT_EQ(error, "no form on screen");
}

} // namespace
} // namespace servicestest
