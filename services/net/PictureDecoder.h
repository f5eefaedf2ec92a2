#pragma once
// Turns a downloaded PNG or JPEG into a texture (stb_image).
#include <string>
#include <string_view>

#include "engine/Texture.h"

namespace services {

class PictureDecoder {
public:
    // Widest and tallest picture taken, in pixels. NOTE: a few kilobytes of
    // PNG can claim a picture of gigabytes; the size is checked before decoding.
    static constexpr int kMaxSide = 4096;

    // The picture with `source` as where it came from, or null with the reason in *error.
    static engine::TexturePtr Decode(std::string_view bytes, std::string source, std::string* error);
};

} // namespace services
