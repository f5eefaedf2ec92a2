#pragma once
// The parts every menu-style screen is made of (the menu, the level end, the
// side features): colours, and small helpers that place and colour what
// SceneKit makes.
#include <string>

#include <glm/glm.hpp>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"

namespace content::menu {

// Linear RGBA.
inline constexpr glm::vec4 kBackdrop{0.10f, 0.16f, 0.22f, 1.0f};
inline constexpr glm::vec4 kPanelColour{0.16f, 0.24f, 0.32f, 0.96f};
inline constexpr glm::vec4 kButtonColour{0.95f, 0.62f, 0.12f, 1.0f};
inline constexpr glm::vec4 kQuietButtonColour{0.35f, 0.45f, 0.55f, 1.0f};
inline constexpr glm::vec4 kOverlayColour{0.0f, 0.0f, 0.0f, 0.85f};
inline constexpr glm::vec4 kCardColour{0.16f, 0.24f, 0.32f, 1.0f};   // a modal panel's card: nothing shows through
inline constexpr glm::vec4 kShadeColour{0.0f, 0.0f, 0.0f, 0.6f};     // dims what a modal panel stands over

// Sets the colour of an object's image, if it has one.
void Tint(engine::GameObject* object, glm::vec4 colour);
// Places and colours a button.
engine::Button* Styled(engine::Button* button, glm::vec2 centre, glm::vec2 size, glm::vec4 colour = kButtonColour);
// Makes `panel` modal: it shades the whole screen and takes every tap on
// what is behind it, and shows an opaque card of `size` reference pixels at
// `centre`. Returns the card, which the panel's content goes on.
engine::GameObject* ModalCard(engine::GameObject* panel, glm::vec2 centre, glm::vec2 size);
// A short line that says what a button gives, standing to the left of it
// (a button of `buttonSize` at `buttonCentre` on `parent`), named after it with "Hint".
engine::Label* Hint(engine::Button* button, glm::vec2 buttonCentre, glm::vec2 buttonSize, const std::string& text);
// A catalog model (`mesh`, in its own colours) standing in a 3D scene at
// `at` under `parent`, turned `turn` degrees about the vertical.
engine::GameObject* WorldModel(const std::string& name, const std::string& mesh, engine::GameObject* parent, glm::vec3 at,
                               float turn, float scale = 1.0f);
// A placed text label.
engine::Label* Caption(const std::string& name, engine::GameObject* parent, const std::string& text, glm::vec2 centre,
                       glm::vec2 size, float fontSize = 48.0f);

} // namespace content::menu
