#pragma once
// Small PNG files made in memory for the download tests: a picture of one
// colour or of any pixels, and a file whose header claims a picture far too
// large to decode.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace testsupport {

namespace detail {

inline std::uint32_t Crc32(const std::string& data) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : data) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void Put32(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v >> 24);
    out += static_cast<char>(v >> 16);
    out += static_cast<char>(v >> 8);
    out += static_cast<char>(v);
}

inline void Chunk(std::string& png, const char* type, const std::string& data) {
    Put32(png, static_cast<std::uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    png += body;
    Put32(png, Crc32(body));
}

inline std::string Header(std::uint32_t width, std::uint32_t height) {
    std::string ihdr;
    Put32(ihdr, width);
    Put32(ihdr, height);
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
    return ihdr;
}

} // namespace detail

using Rgba = std::array<std::uint8_t, 4>;

// A width x height RGBA PNG with pixel (x, y) from `pixel`. Stored
// (uncompressed) deflate blocks keep the encoder short.
inline std::string PngOf(int width, int height, const std::function<Rgba(int x, int y)>& pixel) {
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw += '\0';  // filter: none
        for (int x = 0; x < width; ++x)
            for (std::uint8_t v : pixel(x, y)) raw += static_cast<char>(v);
    }
    std::string z = "\x78\x01";
    for (std::size_t pos = 0; pos < raw.size() || pos == 0;) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        const bool last = pos + n >= raw.size();
        z += static_cast<char>(last ? 1 : 0);
        z += static_cast<char>(n & 0xFF);
        z += static_cast<char>(n >> 8);
        z += static_cast<char>(~n & 0xFF);
        z += static_cast<char>((~n >> 8) & 0xFF);
        z += raw.substr(pos, n);
        pos += n;
        if (last) break;
    }
    std::uint32_t s1 = 1, s2 = 0;
    for (unsigned char c : raw) {
        s1 = (s1 + c) % 65521;
        s2 = (s2 + s1) % 65521;
    }
    detail::Put32(z, (s2 << 16) | s1);

    std::string png = "\x89PNG\r\n\x1a\n";
    detail::Chunk(png, "IHDR", detail::Header(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)));
    detail::Chunk(png, "IDAT", z);
    detail::Chunk(png, "IEND", "");
    return png;
}

// A width x height RGBA picture, every pixel (r, g, b, a).
inline std::string Png(int width, int height, std::uint8_t r = 200, std::uint8_t g = 80, std::uint8_t b = 40,
                       std::uint8_t a = 255) {
    return PngOf(width, height, [=](int, int) { return Rgba{r, g, b, a}; });
}

// A PNG whose header claims width x height pixels, with no pixel data.
inline std::string PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    detail::Chunk(png, "IHDR", detail::Header(width, height));
    detail::Chunk(png, "IEND", "");
    return png;
}

} // namespace testsupport
