#pragma once
// The four simulated outside services of one run, installed in the service
// locator, with the viewer's controls and the records that the drive front
// end prints. Results come back in the protocol's own words.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/ServiceOptions.h"
#include "services/ads/SimulatedAds.h"
#include "services/analytics/SimulatedAnalytics.h"
#include "services/consent/SimulatedConsent.h"
#include "services/review/SimulatedReview.h"

namespace engine {
class Engine;
}

namespace services {

class SimulatedServices {
public:
    // Creates the services for `engine` and provides them to the locator;
    // they stay installed until the returned object is destroyed. Install
    // before the first frame, so the game finds them when it starts.
    static std::unique_ptr<SimulatedServices> Install(engine::Engine& engine, const ServiceOptions& options);
    // The installed services, or null.
    static SimulatedServices* Current() { return s_current; }
    ~SimulatedServices();
    SimulatedServices(const SimulatedServices&) = delete;
    SimulatedServices& operator=(const SimulatedServices&) = delete;

    SimulatedAds& ads() { return m_ads; }
    SimulatedAnalytics& analytics() { return m_analytics; }
    SimulatedReview& review() { return m_review; }
    SimulatedConsent& consent() { return m_consent; }

    // `ads screen`: "none", or "FIELD KIND UNIT" of the full-screen ad on screen.
    std::string AdsScreen() const;
    // `ads finish` / `ads close`: false when no ad is on screen.
    bool AdsFinish() { return m_ads.Finish(); }
    bool AdsClose() { return m_ads.CloseEarly(); }
    // `ads failshow on|off`, `ads fill on|off`.
    void SetFailShow(bool on) { m_ads.SetFailShow(on); }
    void SetFill(bool on) { m_ads.SetFill(on); }
    // `ads banners`: "standard STATE rect STATE", STATE none, hidden or shown.
    std::string Banners() const;
    // `ads click standard|rect`: false with "no banner", "banner hidden" or
    // "unknown banner KIND" in *error.
    bool ClickBanner(std::string_view kind, std::string* error = nullptr);
    // `consent screen`: "shown" or "none".
    std::string ConsentScreen() const { return m_consent.formOnScreen() ? "shown" : "none"; }
    // `consent answer N`: false with "no form on screen" in *error.
    bool ConsentAnswer(int status, std::string* error = nullptr) { return m_consent.Answer(status, error); }
    // A full-screen ad or the consent form covers the game: presses are refused.
    bool CoversGame() const { return m_ads.Screen().has_value() || m_consent.formOnScreen(); }

    // Since the last drain, oldest first; each clears its list.
    // `requests`: "OPERATION KIND UNIT".
    std::vector<std::string> DrainRequests();
    // `events`: the event names that reached the analytics service.
    std::vector<std::string> DrainEvents() { return m_analytics.DrainEvents(); }
    // `reviews`: "request" / "launch".
    std::vector<std::string> DrainReviews() { return m_review.DrainCalls(); }

private:
    SimulatedServices(engine::Engine& engine, const ServiceOptions& options);
    static inline SimulatedServices* s_current = nullptr;

    SimulatedAds m_ads;
    SimulatedAnalytics m_analytics;
    SimulatedReview m_review;
    SimulatedConsent m_consent;
};

} // namespace services
