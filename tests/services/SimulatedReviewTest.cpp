// The simulated store review service: request and launch, with the error
// codes at the step they belong to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServiceFixture.h"
#include "services/review/SimulatedReview.h"

namespace servicestest {
namespace simulated_review_test {

using services::ReviewErrorCode;

// Takes a simulated review service through the request and, where that succeeds, the launch, once
// for each error option. A table gives the code expected at both steps, and a frame is run after
// each call because the operations finish later. The list of steps the test really took is then
// compared with the calls the service recorded.
class SimulatedReviewTest : public ServiceFixture {};

// Option 2, for example, passes the request with None and must fail the launch with LaunchFailed.
// Option 1 stops at the request, so its launch value is not read.
struct ReviewCase {
    int option;
    ReviewErrorCode request;
    ReviewErrorCode launch;  // checked only when the request succeeds
};

TEST_F(SimulatedReviewTest, EachErrorCodeFailsItsOwnStep) {
    const ReviewCase cases[] = {
        {0, ReviewErrorCode::None, ReviewErrorCode::None},
        {1, ReviewErrorCode::RequestFailed, ReviewErrorCode::None},
        {2, ReviewErrorCode::None, ReviewErrorCode::LaunchFailed},
        {3, ReviewErrorCode::StoreMissing, ReviewErrorCode::None},
    };
    for (const auto& c : cases) {
        services::ServiceOptions options;
        options.reviewError = c.option;
        // A new service for each case keeps the recorded calls of one option out of the next.
        services::SimulatedReview review(Eng(), options);
        auto manager = review.CreateReviewManager();
        auto request = manager->RequestReviewFlow();
        EXPECT_FALSE(request->IsDone()) << "asynchronous";
        Frames(1);
        ASSERT_TRUE(request->IsDone());
        EXPECT_EQ(request->Error(), c.request) << c.option;
        EXPECT_EQ(request->Result().has_value(), c.request == ReviewErrorCode::None) << c.option;
        std::vector<std::string> calls{"request"};
        if (request->Result()) {
            auto launch = manager->LaunchReviewFlow(*request->Result());
            Frames(1);
            ASSERT_TRUE(launch->IsDone());
            EXPECT_EQ(launch->Error(), c.launch) << c.option;
            calls.push_back("launch");
        }
        EXPECT_EQ(review.DrainCalls(), calls) << c.option;
        // Draining hands over the record and empties it, so a second drain finds nothing.
        EXPECT_TRUE(review.DrainCalls().empty());
    }
}

} // namespace
} // namespace servicestest
