/*
 * Builds the four simulated services, publishes them through ServiceLocator and turns their state
 * and records into text. Install gives the caller the owning pointer, while the locator and
 * s_current hold plain pointers into the same object, so its destructor has to reset both. The
 * other methods here ask the ads service and put its answers into words.
 */
#include "services/SimulatedServices.h"

#include "services/ServiceLocator.h"

namespace services {

namespace {
const char* StateName(SimulatedAds::BannerState state) {
    switch (state) {
        case SimulatedAds::BannerState::Hidden: return "hidden";
        case SimulatedAds::BannerState::Shown: return "shown";
        // Leaves the switch for the shared return below, which also covers a value outside the
        // enum.
        case SimulatedAds::BannerState::None: break;
    }
    return "none";
}
} // namespace

SimulatedServices::SimulatedServices(engine::Engine& engine, const ServiceOptions& options)
    : m_ads(engine, options), m_analytics(engine, options), m_review(engine, options), m_consent(engine, options) {}

std::unique_ptr<SimulatedServices> SimulatedServices::Install(engine::Engine& engine, const ServiceOptions& options) {
    // The constructor is private, so make_unique could not call it.
    std::unique_ptr<SimulatedServices> services(new SimulatedServices(engine, options));
    ServiceLocator::Provide(&services->m_ads, &services->m_analytics, &services->m_review, &services->m_consent);
    s_current = services.get();
    return services;
}

SimulatedServices::~SimulatedServices() {
    // A newer install replaced this one: leave it in place.
    if (s_current != this) return;
    // Members are destroyed after this body, so the locator lets go of the services while they
    // still exist.
    ServiceLocator::Clear();
    s_current = nullptr;
}

std::string SimulatedServices::AdsScreen() const {
    const auto screen = m_ads.Screen();
    if (!screen) return "none";
    return screen->placement + " " + screen->kind + " " + screen->unit;
}

std::string SimulatedServices::Banners() const {
    return std::string("standard ") + StateName(m_ads.Banner(SimulatedAds::BannerKind::Standard)) + " rect " +
           StateName(m_ads.Banner(SimulatedAds::BannerKind::Rect));
}

bool SimulatedServices::ClickBanner(std::string_view kind, std::string* error) {
    if (kind == "standard") return m_ads.ClickBanner(SimulatedAds::BannerKind::Standard, error);
    if (kind == "rect") return m_ads.ClickBanner(SimulatedAds::BannerKind::Rect, error);
    // Kinds match by exact spelling, so "Rect" also ends up here.
    if (error) *error = "unknown banner " + std::string(kind);
    return false;
}

std::vector<std::string> SimulatedServices::DrainRequests() {
    std::vector<std::string> out;
    for (const auto& r : m_ads.DrainRequests()) out.push_back(r.operation + " " + r.kind + " " + r.unit);
    return out;
}

} // namespace services
