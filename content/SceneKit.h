#pragma once
// Small helpers the scene builders share: panels, labels, images and buttons
// with the names the behaviours and the driver expect.
#include <functional>
#include <optional>
#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/UIRect.h"
#include "engine/Value.h"

namespace content {

// Every UI object these make has a UIRect that fills its parent; Place
// moves it: a rectangle of `size` reference pixels (of 1920x1080) centred at
// `centre`, given as fractions of the parent (0,0 bottom-left).
void Place(engine::GameObject* object, glm::vec2 centre, glm::vec2 size);

// An object that shows a coloured rectangle (a panel, an overlay).
engine::GameObject* Panel(const std::string& name, engine::GameObject* parent, bool active = true);
// A text label.
engine::Label* Text(const std::string& name, engine::GameObject* parent, const std::string& text);
// A button with a caption, bound to a registered operation of `target`.
engine::Button* OperationButton(const std::string& name, engine::GameObject* parent, const std::string& caption,
                                engine::Component* target, const std::string& operation,
                                std::optional<engine::Value> argument = std::nullopt);
// Gives a button its role for shortcuts and pads (Esc, Space, pad A/B).
engine::Button* WithRole(engine::Button* button, engine::ButtonRole role);
// A button of the scene's own wiring (moves between panels).
engine::Button* WiringButton(const std::string& name, engine::GameObject* parent, const std::string& caption,
                             const std::string& wiring, std::optional<engine::Value> argument,
                             std::function<void()> action);

} // namespace content
