#pragma once
// An asynchronous step of the review service (request or launch), polled
// until it is done. Main thread only.
#include <optional>

#include "services/review/ReviewErrorCode.h"
#include "services/review/ReviewInfo.h"

namespace services {

class ReviewOperation {
public:
    bool IsDone() const { return m_done; }
    // Meaningful once done.
    ReviewErrorCode Error() const { return m_error; }
    // A request that completed without error carries the flow to launch.
    const std::optional<ReviewInfo>& Result() const { return m_result; }

    // For the service.
    void Complete(ReviewErrorCode error, std::optional<ReviewInfo> result = std::nullopt) {
        m_done = true;
        m_error = error;
        m_result = result;
    }

private:
    bool m_done = false;
    ReviewErrorCode m_error = ReviewErrorCode::None;
    std::optional<ReviewInfo> m_result;
};

} // namespace services
