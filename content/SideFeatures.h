#pragma once
// The menu scene's side features, built into the menu by its builder: the
// settings panel, the daily rewards panel and the cross-promotion button.
namespace engine {
class GameObject;
}

namespace content {

// Each adds its panel (hidden) under `canvas`, and its opening button under
// `mainPanel` (Wiring.Settings, Wiring.DailyRewards, Wiring.CrossPromotion).
void BuildSettings(engine::GameObject* canvas, engine::GameObject* mainPanel);
void BuildDailyRewards(engine::GameObject* canvas, engine::GameObject* mainPanel);
void BuildCrossPromotion(engine::GameObject* canvas, engine::GameObject* mainPanel);

} // namespace content
