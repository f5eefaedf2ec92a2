#pragma once
// A PNG the game wrote, read back as rows of RGB, for the tests that look at
// what it drew.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

namespace testsupport {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    const std::uint8_t* At(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

// Empty (0 by 0) when the file is missing or is no picture.
inline Picture LoadPicture(const std::filesystem::path& png) {
    Picture p;
    int channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> data(stbi_load(png.string().c_str(), &p.width, &p.height, &channels, 3),
                                                   stbi_image_free);
    if (data) p.rgb.assign(data.get(), data.get() + static_cast<std::size_t>(p.width) * p.height * 3);
    else p.width = p.height = 0;
    return p;
}

} // namespace testsupport
