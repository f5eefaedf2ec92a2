#pragma once
// Turns a downloaded PNG or JPEG into a texture (stb_image), no larger than
// a button can show.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Texture.h"

namespace services {

class PictureDecoder {
public:
    // Widest and tallest picture taken, in pixels.
    static constexpr int kMaxSide = 4096;
    // Most pixels taken: 16 MiB once decoded to RGBA. NOTE: a few kilobytes
    // of PNG can claim a picture of gigabytes, so both limits are checked on
    // the header, before anything is decoded.
    static constexpr std::int64_t kMaxPixels = std::int64_t{2048} * 2048;
    // Longest side of the texture kept. A button is never drawn larger, so a
    // larger picture is scaled down to it (box filter, aspect kept) and the
    // full-size pixels are freed at once.
    static constexpr int kMaxTextureSide = 512;

    // The picture with `source` as where it came from, or null with the reason in *error.
    static engine::TexturePtr Decode(std::string_view bytes, std::string source, std::string* error);
};

} // namespace services
