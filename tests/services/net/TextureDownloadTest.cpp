// Pictures downloaded and decoded into textures: the size and the source
// that the driver shows, and every way a picture download can fail.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "NetTestSupport.h"
#include "services/net/HttpClient.h"
#include "services/net/PictureDecoder.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestPictures.h"

namespace texture_download_test {

using testsupport::HttpRoute;
using testsupport::LoopbackHttpServer;

// Downloads pictures from a loopback server, and also feeds the decoder directly, to check sizes,
// pixels, scaling and refusals. Download runs one texture request to its end and returns what the
// callback delivered. The picture bytes come from test helpers that build PNG data with known
// pixels or only a header with claimed dimensions. Expected values are worked out from the source
// size, since pictures with a side over 512 are scaled down before they are kept.
struct Result {
    engine::TexturePtr texture;
    std::string error;
    bool called = false;
};

// The client lives only for this call, so the request has to finish before the return. The check
// is an EXPECT because a fatal assertion cannot be used in a function that returns a value.
Result Download(const std::string& url, std::size_t limit = 8u << 20) {
    services::HttpClient client;
    Result result;
    services::HttpRequestDef def;
    def.url = url;
    def.maxBodyBytes = limit;
    client.GetTexture(def, nullptr, [&](engine::TexturePtr texture, const std::string& error) {
        // Setting called along with the rest lets a test tell a failure, which gives a null
        // texture, from a callback that never ran.
        result = {std::move(texture), error, true};
    });
    EXPECT_TRUE(nettest::RunUntilIdle(client));
    return result;
}

TEST(TextureDownload, APngBecomesATextureOfItsSizeFromItsAddress) {
    LoopbackHttpServer server;
    server.Route("/pic.png", HttpRoute::Bytes(testsupport::Png(3, 2, 10, 20, 30, 255), "image/png"));
    const Result r = Download(server.Url("/pic.png"));
    ASSERT_TRUE(r.called);
    ASSERT_NE(r.texture, nullptr) << r.error;
    EXPECT_EQ(r.texture->width, 3);
    EXPECT_EQ(r.texture->height, 2);
    EXPECT_EQ(r.texture->source, server.Url("/pic.png"));
    // Four bytes for each pixel: 3 x 2 x 4 = 24, so index 23 below is the alpha of the last pixel.
    ASSERT_EQ(r.texture->rgba.size(), 3u * 2u * 4u);
    EXPECT_EQ(r.texture->rgba[0], 10);
    EXPECT_EQ(r.texture->rgba[1], 20);
    EXPECT_EQ(r.texture->rgba[2], 30);
    EXPECT_EQ(r.texture->rgba[23], 255);
}

TEST(TextureDownload, FailuresGiveNoTextureAndSayWhy) {
    struct Case {
        const char* name;
        HttpRoute route;
        std::size_t limit;
        const char* errorPart;
    };
    // The pixel limit is 4194304, as in 4096 x 1024. One more row, 4096 x 1025, gives 4198400 and
    // is refused, as is 2049 x 2048 with 4196352, although no side is over 4096.
    const Case cases[] = {
        {"404 page", HttpRoute::Bytes("<html>no</html>", "text/html", 404), 8u << 20, "404 Not Found"},
        {"not a picture", HttpRoute::Bytes("{\"allGames\": []}", "image/png"), 8u << 20, "cannot decode"},
        {"a header claiming 10000 x 10000 pixels", HttpRoute::Bytes(testsupport::PngHeaderOnly(10000, 10000), "image/png"),
         8u << 20, "over 4096 pixels"},
        // Each side is taken, the whole is not: it is refused on its header, before decoding.
        {"a header claiming 4096 x 4096 pixels", HttpRoute::Bytes(testsupport::PngHeaderOnly(4096, 4096), "image/png"),
         8u << 20, "4096x4096 is over 4194304 pixels"},
        {"a header claiming 4096 x 1025 pixels", HttpRoute::Bytes(testsupport::PngHeaderOnly(4096, 1025), "image/png"),
         8u << 20, "4096x1025 is over 4194304 pixels"},
        {"a header claiming 2049 x 2048 pixels", HttpRoute::Bytes(testsupport::PngHeaderOnly(2049, 2048), "image/png"),
         8u << 20, "2049x2048 is over 4194304 pixels"},
        {"over the size limit", HttpRoute::Bytes(testsupport::Png(64, 64), "image/png"), 1000, "larger than 1000 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server;
        server.Route("/pic.png", c.route);
        const Result r = Download(server.Url("/pic.png"), c.limit);
        // A Result that was never filled also has a null texture, so this has to be checked first.
        ASSERT_TRUE(r.called);
        EXPECT_EQ(r.texture, nullptr);
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
    }
}

// The longer side becomes 512 and the other follows in proportion. For 1000 x 700 that is 700 x
// 512 / 1000 = 358.4, shown as 358; for 2048 x 3 it is 0.75, shown as 1.
TEST(TextureDownload, APictureLargerThanAButtonShowsIsScaledDownAndOnlyThatIsKept) {
    struct Case {
        int width, height;
        int shownWidth, shownHeight;
    };
    const Case cases[] = {
        {512, 512, 512, 512},   // at the limit: kept as it is
        {513, 1, 512, 1},
        {1024, 256, 512, 128},
        {1, 2048, 1, 512},
        {2048, 3, 512, 1},      // the short side never goes below one pixel
        {1000, 700, 512, 358},  // the aspect is kept, to the nearest pixel
    };
    LoopbackHttpServer server;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The path is the same for each case, so registering it again must replace the picture
        // served before.
        server.Route("/pic.png", HttpRoute::Bytes(testsupport::Png(c.width, c.height, 10, 20, 30, 255), "image/png"));
        const Result r = Download(server.Url("/pic.png"));
        ASSERT_NE(r.texture, nullptr) << r.error;
        EXPECT_EQ(r.texture->width, c.shownWidth);
        EXPECT_EQ(r.texture->height, c.shownHeight);
        EXPECT_EQ(r.texture->source, server.Url("/pic.png"));
        ASSERT_EQ(r.texture->rgba.size(), static_cast<std::size_t>(c.shownWidth) * c.shownHeight * 4u);
        // Capacity is checked as well as size, because a shrunken vector could still hold the
        // memory of the full picture. For 1024 x 256 that would be 1048576 bytes instead of
        // 262144.
        EXPECT_LE(r.texture->rgba.capacity(), r.texture->rgba.size());
        // Averaging equal pixels must give back the same colour exactly, so no tolerance is
        // allowed here, edges included.
        for (std::size_t k = 0; k < r.texture->rgba.size(); k += 4) {
            const nettest::Rgba pixel{r.texture->rgba[k], r.texture->rgba[k + 1], r.texture->rgba[k + 2],
                                      r.texture->rgba[k + 3]};
            ASSERT_EQ(pixel, (nettest::Rgba{10, 20, 30, 255})) << "pixel " << k / 4;
        }
    }
}

TEST(PictureDecoder, ScalingDownAveragesEachBoxWeightingTheColourByItsAlpha) {
    using nettest::Rgba;
    struct Case {
        const char* name;
        int width, height;
        std::function<Rgba(int x, int y)> pixel;
        std::function<Rgba(int x)> shown;  // of the one row shown
    };
    // A 1024 x 2 picture shrinks to 512 x 1, so each shown pixel averages a 2 x 2 box holding one
    // column of each kind. Red and blue give 127.5 in both channels, rounded to 128. The 2048 x 4
    // picture uses 4 x 4 boxes, and its colour edge at 1024 lands on 1024 / 4 = 256 without
    // mixing.
    const Case cases[] = {
        {"red and blue columns", 1024, 2, [](int x, int) { return x % 2 ? Rgba{0, 0, 255, 255} : Rgba{255, 0, 0, 255}; },
         [](int) { return Rgba{128, 0, 128, 255}; }},
        // Transparent pixels darken nothing: white stays white, half as opaque.
        {"white and transparent black columns", 1024, 2,
         [](int x, int) { return x % 2 ? Rgba{0, 0, 0, 0} : Rgba{255, 255, 255, 255}; },
         [](int) { return Rgba{255, 255, 255, 128}; }},
        {"a green half and a black half", 2048, 4,
         [](int x, int) { return x < 1024 ? Rgba{0, 255, 0, 255} : Rgba{0, 0, 0, 255}; },
         [](int x) { return x < 256 ? Rgba{0, 255, 0, 255} : Rgba{0, 0, 0, 255}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const engine::TexturePtr texture =
            services::PictureDecoder::Decode(nettest::PngOf(c.width, c.height, c.pixel), "test", &error);
        ASSERT_NE(texture, nullptr) << error;
        ASSERT_EQ(texture->width, 512);
        ASSERT_EQ(texture->height, 1);
        for (int x = 0; x < 512; ++x) {
            const Rgba want = c.shown(x);
            // A difference of 1 is allowed so that halves such as 127.5 may be rounded either way.
            for (int channel = 0; channel < 4; ++channel)
                ASSERT_NEAR(texture->rgba[static_cast<std::size_t>(x) * 4 + channel], want[channel], 1)
                    << "pixel " << x << " channel " << channel;
        }
    }
}

TEST(PictureDecoder, TruncatedAndEmptyDataAreRefused) {
    const std::string png = testsupport::Png(8, 8);
    // The second input begins as a real PNG and breaks off halfway, so it gets past a check of the
    // first bytes and must be refused later; the third has no PNG signature at all.
    for (const std::string& bytes : {std::string(), png.substr(0, png.size() / 2), std::string(100, '\xff')}) {
        std::string error;
        EXPECT_EQ(services::PictureDecoder::Decode(bytes, "test", &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
