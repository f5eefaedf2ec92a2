#pragma once
// Draws what the simulated services show (ServiceScreens): banner strips,
// the full-screen ad card with its countdown, the consent and review dialogs.
#include <glm/glm.hpp>

#include "window/core/ServiceScreens.h"

struct ImDrawList;

namespace render::ui {

class FontSet;

void PaintServiceScreens(ImDrawList* list, const FontSet& fonts, const ServiceScreens& screens, glm::vec2 mouse);

} // namespace render::ui
