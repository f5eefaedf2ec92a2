#pragma once
// Fills its object's image from empty to full over a wait of known length,
// starting again each time its object is shown, so a loading bar says how
// much of the wait is left.
#include "engine/Behaviour.h"

namespace content {

class LoadingProgress : public engine::Behaviour {
    ENGINE_COMPONENT(LoadingProgress)
public:
    float seconds = 3.0f;  // the wait the bar stands for (scaled time, as the wait counts it)

    void OnEnable() override;
    void Update() override;

private:
    float m_elapsed = 0.0f;
    void Show() const;
};

} // namespace content
