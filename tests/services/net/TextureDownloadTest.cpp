// Pictures downloaded and decoded into textures: the size and the source
// that the driver shows, and every way a picture download can fail.
#include <gtest/gtest.h>

#include <string>

#include "NetTestSupport.h"
#include "services/net/HttpClient.h"
#include "services/net/PictureDecoder.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestPictures.h"

namespace {

using testsupport::HttpRoute;
using testsupport::LoopbackHttpServer;

struct Result {
    engine::TexturePtr texture;
    std::string error;
    bool called = false;
};

Result Download(const std::string& url, std::size_t limit = 8u << 20) {
    services::HttpClient client;
    Result result;
    services::HttpRequestDef def;
    def.url = url;
    def.maxBodyBytes = limit;
    client.GetTexture(def, nullptr, [&](engine::TexturePtr texture, const std::string& error) {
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
    const Case cases[] = {
        {"404 page", HttpRoute::Bytes("<html>no</html>", "text/html", 404), 8u << 20, "404 Not Found"},
        {"not a picture", HttpRoute::Bytes("{\"allGames\": []}", "image/png"), 8u << 20, "cannot decode"},
        {"a header claiming 10000 x 10000 pixels", HttpRoute::Bytes(testsupport::PngHeaderOnly(10000, 10000), "image/png"),
         8u << 20, "over 4096 pixels"},
        {"over the size limit", HttpRoute::Bytes(testsupport::Png(64, 64), "image/png"), 1000, "larger than 1000 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server;
        server.Route("/pic.png", c.route);
        const Result r = Download(server.Url("/pic.png"), c.limit);
        ASSERT_TRUE(r.called);
        EXPECT_EQ(r.texture, nullptr);
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
    }
}

TEST(PictureDecoder, TruncatedAndEmptyDataAreRefused) {
    const std::string png = testsupport::Png(8, 8);
    for (const std::string& bytes : {std::string(), png.substr(0, png.size() / 2), std::string(100, '\xff')}) {
        std::string error;
        EXPECT_EQ(services::PictureDecoder::Decode(bytes, "test", &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
