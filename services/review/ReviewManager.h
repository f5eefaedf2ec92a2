#pragma once
// Asks the app store for its rating prompt: request a flow, then launch it.
#include <memory>

#include "services/review/ReviewInfo.h"
#include "services/review/ReviewOperation.h"

namespace services {

class ReviewManager {
public:
    virtual ~ReviewManager() = default;
    virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
    // Whether the store shows its prompt is not reported back.
    virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

} // namespace services
