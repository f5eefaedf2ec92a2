#pragma once
// Asks the app store for its rating prompt: requests a review flow and
// launches it. Whether the store shows a prompt is never reported back.
#include <memory>

#include "engine/Behaviour.h"
#include "services/review/ReviewManager.h"

class Review : public engine::Behaviour {
    ENGINE_COMPONENT(Review)
public:
    Review() = default;
    // A copy starts without a review manager of its own.
    Review(const Review& other) : Behaviour(other) {}

    // The manager created by the latest run of the sequence, or none.
    std::shared_ptr<services::ReviewManager> _reviewManager;
    // The behaviour that started most recently; never cleared.
    static inline engine::Handle<Review> instance;

    void Start() override;
    // Starts ProcessInAppReview on this behaviour and returns at once.
    void ShowInAppReview();
    // Request, then launch; ends silently at the first error.
    engine::Sequence ProcessInAppReview();

    static void Describe();
};
