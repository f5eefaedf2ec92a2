/*
 * Judges a compressed picture by its header, decodes it to RGBA, then copies or shrinks the pixels
 * into a new texture. Failures leave through one helper that fills in the reason and returns null;
 * on success the caller's error string is left untouched.
 */
#include "services/net/PictureDecoder.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

// Static: the implementation stays private to this file, whoever else links stb.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb_image.h>
#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb_image_resize.h>

namespace services {

engine::TexturePtr PictureDecoder::Decode(std::string_view bytes, std::string source, std::string* error) {
    auto fail = [&](std::string why) -> engine::TexturePtr {
        if (error) *error = "cannot decode the picture from " + source + ": " + why;
        return nullptr;
    };
    if (bytes.empty()) return fail("no data");
    // stb takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return fail("too large");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) return fail(stbi_failure_reason());
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return fail(std::to_string(width) + "x" + std::to_string(height) + " is over " + std::to_string(kMaxSide) +
                    " pixels a side");
    // The product is taken in 64 bits. 4096x1024 is exactly 4194304 pixels and passes; 4096x1025
    // is refused although both sides are within kMaxSide.
    if (std::int64_t{width} * height > kMaxPixels)
        return fail(std::to_string(width) + "x" + std::to_string(height) + " is over " + std::to_string(kMaxPixels) +
                    " pixels");
    // The final 4 asks for RGBA whatever the file holds, so the buffer has four bytes a pixel even
    // when channels says 3. The buffer is stb's and has to go back through stbi_image_free on
    // every way out.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load_from_memory(data, length, &width, &height, &channels, 4),
                                                     stbi_image_free);
    if (!pixels) return fail(stbi_failure_reason());

    // The longer side becomes kMaxTextureSide, the shorter one keeps the aspect (at least 1 pixel).
    int shownWidth = width, shownHeight = height;
    if (const int longer = std::max(width, height); longer > kMaxTextureSide) {
        // Adding half the divisor rounds to the nearest pixel: 1000x300 becomes 512 by (300 * 512
        // + 500) / 1000 = 154. A 4096x1 strip would get height 0, which max raises to 1.
        auto scaled = [&](int side) {
            return std::max(1, static_cast<int>((std::int64_t{side} * kMaxTextureSide + longer / 2) / longer));
        };
        shownWidth = scaled(width);
        shownHeight = scaled(height);
    }
    auto texture = std::make_shared<engine::Texture>();
    texture->width = shownWidth;
    texture->height = shownHeight;
    texture->source = std::move(source);
    texture->rgba.resize(static_cast<std::size_t>(shownWidth) * static_cast<std::size_t>(shownHeight) * 4);
    if (shownWidth == width && shownHeight == height) {
        // Both buffers are packed without row padding, which is also what the zero strides in the
        // resize call mean. There 4 is the channel count and 3 the index of alpha, so colours are
        // weighted by alpha and transparent pixels do not tint their neighbours.
        std::memcpy(texture->rgba.data(), pixels.get(), texture->rgba.size());
    } else if (!stbir_resize_uint8_generic(pixels.get(), width, height, 0, texture->rgba.data(), shownWidth,
                                           shownHeight, 0, 4, 3, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_BOX,
                                           STBIR_COLORSPACE_LINEAR, nullptr)) {
        return fail("cannot scale " + std::to_string(width) + "x" + std::to_string(height) + " down");
    }
    return texture;
}

} // namespace services
