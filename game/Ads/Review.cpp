#include "game/Ads/Review.h"

#include <functional>

#include "engine/Registry.h"
#include "services/ServiceLocator.h"
#include "services/review/ReviewService.h"

void Review::Start() { instance = this; }

void Review::ShowInAppReview() { StartSequence(ProcessInAppReview(), "ProcessInAppReview"); }

engine::Sequence Review::ProcessInAppReview() {
    services::ReviewService* service = services::ServiceLocator::Review();
    if (!service) co_return;
    _reviewManager = service->CreateReviewManager();
    const std::shared_ptr<services::ReviewOperation> request = _reviewManager->RequestReviewFlow();
    // WARNING: the predicates are named locals: g++ 12 destroys a capturing
    // lambda written inside a co_await operand twice.
    const std::function<bool()> requestDone = [request] { return request->IsDone(); };
    co_await engine::WaitUntil(requestDone);
    if (request->Error() != services::ReviewErrorCode::None || !request->Result()) co_return;

    // NOTE: through the field, as a later run of the sequence may have put
    // its own manager there meanwhile.
    const std::shared_ptr<services::ReviewOperation> launch = _reviewManager->LaunchReviewFlow(*request->Result());
    const std::function<bool()> launchDone = [launch] { return launch->IsDone(); };
    co_await engine::WaitUntil(launchDone);
    if (launch->Error() != services::ReviewErrorCode::None) co_return;
    co_await engine::NextFrame();
}

void Review::Describe() {
    engine::Describe<Review>("Review")
        .Property("_reviewManager",
                  [](const Review& r) { return std::string(r._reviewManager ? "review manager" : "none"); })
        .Published("instance", &Review::instance)
        .Operation("ShowInAppReview", &Review::ShowInAppReview);
}
