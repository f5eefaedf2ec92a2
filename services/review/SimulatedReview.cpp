/*
 * Plays a review service whose steps end through a timer, so a caller has to poll the operation it
 * gets back. The service and its managers work on one State with the timers, the call log, the
 * flow counter and the chosen error. Managers hold it weakly, so one may outlive the service.
 */
#include "services/review/SimulatedReview.h"

namespace services {

class SimulatedReview::Manager final : public ReviewManager {
public:
    explicit Manager(std::weak_ptr<State> state) : m_state(std::move(state)) {}

    std::shared_ptr<ReviewOperation> RequestReviewFlow() override {
        auto operation = std::make_shared<ReviewOperation>();
        auto state = m_state.lock();
        // Without the service there are no timers to finish the operation later, so it is returned
        // already failed and a polling caller does not wait forever.
        if (!state) {
            operation->Complete(ReviewErrorCode::RequestFailed);
            return operation;
        }
        state->calls.emplace_back("request");
        // A LaunchFailed setting has to let the request through, or the caller would have no flow
        // to launch.
        const ReviewErrorCode error =
            state->error == ReviewErrorCode::LaunchFailed ? ReviewErrorCode::None : state->error;
        // Numbered at the call, not when the timer fires, so flows count from 1 in call order.
        const ReviewInfo info{state->nextFlow++};
        // The captured pointer keeps the operation alive until the timer runs, even if the caller
        // has let go of it.
        state->timers.After(0.0, [operation, error, info] {
            if (error == ReviewErrorCode::None) operation->Complete(error, info);
            else operation->Complete(error);
        });
        return operation;
    }

    // The flow number is not checked: while the service lives, the outcome depends on the
    // configured error alone.
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo&) override {
        auto operation = std::make_shared<ReviewOperation>();
        auto state = m_state.lock();
        if (!state) {
            operation->Complete(ReviewErrorCode::LaunchFailed);
            return operation;
        }
        state->calls.emplace_back("launch");
        const ReviewErrorCode error =
            state->error == ReviewErrorCode::LaunchFailed ? ReviewErrorCode::LaunchFailed : ReviewErrorCode::None;
        state->timers.After(0.0, [operation, error] { operation->Complete(error); });
        return operation;
    }

private:
    std::weak_ptr<State> m_state;
};

SimulatedReview::SimulatedReview(engine::Engine& engine, const ServiceOptions& options)
    : m_state(std::make_shared<State>(engine)) {
    m_state->error = static_cast<ReviewErrorCode>(options.reviewError);
}

SimulatedReview::~SimulatedReview() = default;

std::shared_ptr<ReviewManager> SimulatedReview::CreateReviewManager() {
    ++m_state->managers;
    return std::make_shared<Manager>(m_state);
}

std::vector<std::string> SimulatedReview::DrainCalls() {
    std::vector<std::string> out;
    out.swap(m_state->calls);
    return out;
}

} // namespace services
