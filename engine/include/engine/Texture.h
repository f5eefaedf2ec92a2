#pragma once
// A picture in memory: RGBA8 pixels, and where it came from.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture {
public:
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
    // The address it was downloaded from, or the name of a scene picture.
    std::string source;
};

using TexturePtr = std::shared_ptr<const Texture>;

} // namespace engine
