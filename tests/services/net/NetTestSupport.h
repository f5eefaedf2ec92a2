#pragma once
// Runs an HTTP client the way the frame loop does, until nothing is in
// flight; bounded so a stuck request fails the test instead of hanging it.
// And a PNG of any pixels, for pictures of more than one colour.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "services/net/HttpClient.h"
#include "support/TestPictures.h"

namespace nettest {

inline bool RunUntilIdle(services::HttpClient& client, double wallSeconds = 20.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (client.inFlight() > 0 && std::chrono::steady_clock::now() < end) {
        client.WaitForActivity(20);
        client.Poll();
    }
    return client.inFlight() == 0;
}

using Rgba = std::array<std::uint8_t, 4>;

// A width x height RGBA PNG with pixel (x, y) from `pixel`, in stored
// (uncompressed) deflate blocks.
inline std::string PngOf(int width, int height, const std::function<Rgba(int x, int y)>& pixel) {
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw += '\0';  // filter: none
        for (int x = 0; x < width; ++x)
            for (std::uint8_t v : pixel(x, y)) raw += static_cast<char>(v);
    }
    std::string z = "\x78\x01";
    for (std::size_t pos = 0;;) {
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
    testsupport::detail::Put32(z, (s2 << 16) | s1);
    std::string png = "\x89PNG\r\n\x1a\n";
    testsupport::detail::Chunk(png, "IHDR",
                               testsupport::detail::Header(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)));
    testsupport::detail::Chunk(png, "IDAT", z);
    testsupport::detail::Chunk(png, "IEND", "");
    return png;
}

} // namespace nettest
