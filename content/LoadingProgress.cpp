/*
 * Enabling resets the elapsed time, updates add to it, and both then redraw the fill.
 */
#include "content/LoadingProgress.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Time.h"

namespace content {

void LoadingProgress::OnEnable() {
    m_elapsed = 0.0f;
    Show();
}

void LoadingProgress::Update() {
    m_elapsed += engine::Time::deltaTime();
    Show();
}

void LoadingProgress::Show() const {
    // At 1.5 of 3 seconds the fill is 0.5; zero or negative seconds give a full bar.
    if (auto* image = gameObject()->GetComponent<engine::Image>())
        image->fillAmount = seconds > 0.0f ? std::clamp(m_elapsed / seconds, 0.0f, 1.0f) : 1.0f;
}

} // namespace content
