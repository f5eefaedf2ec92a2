#pragma once
// The store review service as it behaves on a phone: each step completes in
// the next frame, with the error that the options give to that step
// (RequestFailed and StoreMissing fail the request, LaunchFailed the
// launch). Every call is recorded. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/FrameTimers.h"
#include "services/ServiceOptions.h"
#include "services/review/ReviewService.h"

namespace engine {
class Engine;
}

namespace services {

class SimulatedReview final : public ReviewService {
public:
    SimulatedReview(engine::Engine& engine, const ServiceOptions& options);
    ~SimulatedReview() override;

    std::shared_ptr<ReviewManager> CreateReviewManager() override;

    // "request" / "launch" for each call since the last drain, oldest first; clears them.
    std::vector<std::string> DrainCalls();
    int managersCreated() const { return m_state->managers; }

private:
    class Manager;
    struct State {
        explicit State(engine::Engine& engine) : timers(engine) {}
        FrameTimers timers;
        ReviewErrorCode error = ReviewErrorCode::None;
        std::vector<std::string> calls;
        std::uint64_t nextFlow = 1;
        int managers = 0;
    };
    std::shared_ptr<State> m_state;
};

} // namespace services
