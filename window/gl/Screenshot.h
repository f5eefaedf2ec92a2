#pragma once
// A PNG of what the window shows now (the back buffer, before it is presented).
#include <string>

namespace render::gl {

// False (and logged) when the file cannot be written.
bool WriteScreenshot(const std::string& path, int width, int height);

} // namespace render::gl
