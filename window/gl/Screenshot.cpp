#include "window/gl/Screenshot.h"

#include <cstdint>
#include <vector>

#include "window/gl/GlApi.h"

#include "engine/Log.h"

// The writer is compiled here, private to this file.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace render::gl {

bool WriteScreenshot(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows go bottom-up; a PNG's top-down. Alpha is made opaque: the
    // picture is what the player sees, not the blending leftovers.
    std::vector<std::uint8_t> flipped(pixels.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4u;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* src = pixels.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::uint8_t* dst = flipped.data() + static_cast<std::size_t>(y) * row;
        for (std::size_t x = 0; x < row; x += 4) {
            dst[x] = src[x];
            dst[x + 1] = src[x + 1];
            dst[x + 2] = src[x + 2];
            dst[x + 3] = 255;
        }
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, flipped.data(), static_cast<int>(row))) {
        engine::Log::Error("render", "cannot write the screenshot " + path);
        return false;
    }
    return true;
}

} // namespace render::gl
