#pragma once
// The store review service.
#include <memory>

#include "services/review/ReviewManager.h"

namespace services {

class ReviewService {
public:
    virtual ~ReviewService() = default;
    virtual std::shared_ptr<ReviewManager> CreateReviewManager() = 0;
};

} // namespace services
