// The store review prompt: request, then launch, ending silently at the
// first error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsFixture.h"

namespace adstest {
namespace review_test {

using Strings = std::vector<std::string>;

class AdsReviewPrompt : public AdsFixture {
protected:
    Review* Started() {
        auto* r = engine::GameObject::Create("Review")->AddComponent<Review>();
        // One frame lets the component start, which is when it becomes the shared instance.
        Frames(1);
        return r;
    }
};

// Codes 1 and 3 stop at the request, so no launch follows. Code 2 stops at the launch, which has
// been asked by then, so its calls are the same as for success.
TEST_F(AdsReviewPrompt, EachErrorCodeEndsTheSequenceAtItsStepWithoutALine) {
    const std::pair<int, Strings> cases[] = {
        {0, {"request", "launch"}},
        {1, {"request"}},
        {2, {"request", "launch"}},
        {3, {"request"}},  // no store on the device
    };
    for (const auto& [code, calls] : cases) {
        services::ServiceOptions options;
        options.reviewError = code;
        Boot(options);
        Review* r = Started();
        r->ShowInAppReview();
        // The request goes out within the call itself, before a frame has passed. Reading the
        // calls also empties them, so the next check sees only what came later.
        EXPECT_EQ(run->DrainReviews(), Strings{"request"}) << code;
        Frames(5);
        EXPECT_EQ(run->DrainReviews(), code == 0 || code == 2 ? Strings{"launch"} : Strings{}) << code;
        EXPECT_TRUE(r->SequenceNames().empty()) << code << ": the sequence has ended";
        EXPECT_TRUE(engine::Log::Snapshot().empty()) << code;
        engine::GameObject::DestroyImmediate(r->gameObject());
    }
}

// Counts the frames of a successful run: the first brings the launch, the second its completion,
// and the third the end of the sequence, which is still listed until then.
TEST_F(AdsReviewPrompt, TheSequenceRunsOneFrameBeyondASuccessfulLaunch) {
    Boot();
    Review* r = Started();
    r->ShowInAppReview();
    Frames(1);  // the request completes and the launch is asked
    EXPECT_EQ(run->DrainReviews(), (Strings{"request", "launch"}));
    Frames(1);  // the launch completes
    EXPECT_EQ(r->SequenceNames(), Strings{"ProcessInAppReview"});
    Frames(1);
    EXPECT_TRUE(r->SequenceNames().empty());
}

TEST_F(AdsReviewPrompt, TwoRunsCloseTogetherBothRunAndTheLaterManagerStays) {
    Boot();
    Review* r = Started();
    r->ShowInAppReview();
    auto firstManager = r->_reviewManager;
    // The second call replaces the manager while the first run is still waiting for its request.
    // Both runs must reach their launch all the same, and their calls interleave instead of
    // following one another.
    r->ShowInAppReview();
    EXPECT_NE(r->_reviewManager, firstManager);
    Frames(5);
    EXPECT_EQ(run->DrainReviews(), (Strings{"request", "request", "launch", "launch"}));
    EXPECT_EQ(run->review().managersCreated(), 2);
}

TEST_F(AdsReviewPrompt, InstanceIsTheLastStartedAndNotLiveOnceItsObjectIsGone) {
    Boot();
    EXPECT_FALSE(Review::instance);
    Started();
    Review* later = Started();
    EXPECT_EQ(Review::instance.get(), later);
    // The earlier component is still alive here, but the instance does not fall back to it.
    engine::GameObject::DestroyImmediate(later->gameObject());
    EXPECT_FALSE(Review::instance);
}

} // namespace
} // namespace adstest
