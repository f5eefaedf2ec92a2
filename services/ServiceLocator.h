#pragma once
// Where the game finds the outside services of this run. Set on the main
// thread before the first frame; empty (null) when a run has none.
namespace services {

class AdsService;
class AnalyticsService;
class ReviewService;
class ConsentService;

class ServiceLocator {
public:
    static AdsService* Ads() { return s_ads; }
    static AnalyticsService* Analytics() { return s_analytics; }
    static ReviewService* Review() { return s_review; }
    static ConsentService* Consent() { return s_consent; }

    static void Provide(AdsService* ads, AnalyticsService* analytics, ReviewService* review, ConsentService* consent) {
        s_ads = ads;
        s_analytics = analytics;
        s_review = review;
        s_consent = consent;
    }
    static void Clear() { Provide(nullptr, nullptr, nullptr, nullptr); }

private:
    static inline AdsService* s_ads = nullptr;
    static inline AnalyticsService* s_analytics = nullptr;
    static inline ReviewService* s_review = nullptr;
    static inline ConsentService* s_consent = nullptr;
};

} // namespace services
