// The menu's cross-promotion button through `rampage drive`, against a list
// server of the test's own on 127.0.0.1: the list and picture, the store
// link, and the hostile answers, with the frame loop running throughout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/SideDrive.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestPictures.h"

namespace side_cross_promotion_test {

using testsupport::HttpRoute;

// Each test gets its own fixture and so its own server with hit counts at zero. The usual order is
// to route the answers, call Menu, let `net` finish the downloads, and then read the log, the
// picture and the opened links.
class SideCrossPromotionTest : public sidee2e::SideDrive {
protected:
    // Starts the program against the test's server and goes to the menu, where the list is
    // requested. Routes have to be in place before the call, or the request finds nothing to
    // answer it. Tests that loop call it once per case to start over.
    void Menu(std::vector<std::string> args = {}) {
        args.insert(args.begin(), {"--promo-url", server.Url("/games.json")});
        Launch(args);
        ToMenu();
    }
    // Builds a list of three games in which only the first link varies. The link is pasted in as
    // it stands, so a caller must already have escaped it for a JSON string.
    std::string Games(const std::string& link = "com.studio.bus_rampage") {
        return R"({"allGames": [{"Name": "Bus Rampage", "GameLink": ")" + link + R"(", "ImageURL": ")" +
               server.Url("/bus.png") + R"("}, {"Name": "Two", "GameLink": "two", "ImageURL": ")" + server.Url("/two.png") +
               R"("}, {"Name": "Three", "GameLink": "three", "ImageURL": ")" + server.Url("/three.png") + R"("}]})";
    }
    // Takes the last word of the `time` reply as seconds. If the reply had no space, rfind would
    // give npos, and adding one wraps to 0, so the whole reply would be parsed.
    double Unscaled() {
        const std::string t = (*this)("time");
        return std::stod(t.substr(t.rfind(' ') + 1));
    }

    testsupport::LoopbackHttpServer server;
};

TEST_F(SideCrossPromotionTest, TheListAndThePictureComeFromTheServerAndAPressOpensTheStore) {
    server.Route("/games.json", HttpRoute::Json(Games()));
    server.Route("/bus.png", HttpRoute::Bytes(testsupport::Png(64, 32), "image/png"));
    // Held until `net` runs, so that both downloads end within it.
    server.Hold();
    Menu();
    // With the server holding its answers, the button still has the picture from the scene. This
    // is the state that the later size and address are measured against.
    EXPECT_EQ((*this)("picture CrossPromotion.CpImage"), "ok scene");
    server.Release();
    // The two downloads are the list and the first game's picture. The picture's address comes out
    // of the list, so they run one after the other within this single command.
    EXPECT_EQ((*this)("net"), "ok 2");
    const auto log = Log();
    EXPECT_TRUE(Has(log, "info", "3"));
    EXPECT_TRUE(Has(log, "info", "We Are Fetching Data"));
    EXPECT_TRUE(Has(log, "info", "No Error"));
    EXPECT_EQ((*this)("picture CrossPromotion.CpImage"), "ok 64x32 " + server.Url("/bus.png"));
    // Only the picture of the first entry is fetched, though the addresses of the others are kept,
    // as the next check on index 2 shows.
    EXPECT_EQ(server.Hits("/two.png"), 0);
    EXPECT_EQ((*this)("get CrossPromotion.image_url[2]"), "ok " + server.Url("/three.png"));
    ASSERT_EQ((*this)("press Wiring.CrossPromotion"), "ok");
    const auto opened = Drive().Send("opened");
    ASSERT_EQ(opened.status, "ok 1");
    EXPECT_EQ(opened.items[0], "https://play.google.com/store/apps/details?id=com.studio.bus_rampage");
    // Opening the store link starts no further download.
    EXPECT_EQ((*this)("net"), "ok 0");
}

TEST_F(SideCrossPromotionTest, TheStoreHostAndFlagsAreSettings) {
    server.Route("/games.json", HttpRoute::Json(Games()));
    // Both flags are set because the store is chosen by them: with the Android one off and the
    // other on, the link takes the other store's host and its /us/app/ path in place of the
    // details?id= form.
    Menu({"--set", "CrossPromotion.Android=false", "--set", "CrossPromotion.IOS=true", "--set",
          "CrossPromotion.IOSStoreHost=apps.example.org"});
    (*this)("net");
    ASSERT_EQ((*this)("press Wiring.CrossPromotion"), "ok");
    const auto opened = Drive().Send("opened");
    ASSERT_EQ(opened.status, "ok 1");
    EXPECT_EQ(opened.items[0], "https://apps.example.org/us/app/com.studio.bus_rampage");
}

TEST_F(SideCrossPromotionTest, ALinkWithSpacesAndQuotesOpensEscapedAndOnlyABadStoreHostIsRefused) {
    struct Case {
        const char* link;  // as the JSON list spells it
        std::vector<std::string> args;
        const char* opened;  // empty: refused
    };
    // The first link reaches the program as bus rampage"><b> once the JSON escape is undone. In
    // the opened address the space becomes %20, the quote %22, and the angle brackets %3E and %3C.
    // In the second case the link is ordinary but the host is not: in a URL the text before an @
    // is user information, so the real host would be evil.example.
    const Case cases[] = {
        {"bus rampage\\\"><b>", {}, "https://play.google.com/store/apps/details?id=bus%20rampage%22%3E%3Cb%3E"},
        {"com.studio.bus_rampage", {"--set", "CrossPromotion.AndroidStoreHost=play.google.com@evil.example"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        server.Route("/games.json", HttpRoute::Json(Games(c.link)));
        Menu(c.args);
        (*this)("net");
        // Discards the lines written while loading, so that the refusal looked for below can only
        // come from the press.
        Log();
        ASSERT_EQ((*this)("press Wiring.CrossPromotion"), "ok");
        const auto opened = Drive().Send("opened");
        if (*c.opened) {
            ASSERT_EQ(opened.status, "ok 1");
            EXPECT_EQ(opened.items[0], c.opened);
        } else {
            // The press itself is accepted, but no address is opened and the reason goes to the
            // log.
            EXPECT_EQ(opened.status, "ok 0");
            EXPECT_TRUE(Has(Log(), "error", "refused a store link"));
        }
    }
}

TEST_F(SideCrossPromotionTest, AnEmptyListHidesTheButton) {
    server.Route("/games.json", HttpRoute::Json(R"({"allGames": []})"));
    Menu();
    (*this)("net");
    const auto log = Log();
    EXPECT_TRUE(Has(log, "info", "0"));
    EXPECT_TRUE(Has(log, "info", "It's Null"));
    EXPECT_EQ((*this)("count CrossPromotion"), "ok 0");
    // The button is gone from the list of things to press, which differs from the failed lists
    // below, where it stays and a press simply opens nothing.
    EXPECT_EQ((*this)("press Wiring.CrossPromotion"), "error no button Wiring.CrossPromotion");
}

// The answers fail at different points: status, syntax, size, redirect target and connection. The
// outcome has to be the same for all of them, and only the text of the error differs.
TEST_F(SideCrossPromotionTest, HostileListsGiveAnErrorLineAndLeaveTheButtonAsTheSceneMadeIt) {
    struct Case {
        const char* name;
        HttpRoute route;
        const char* errorPart;
    };
    // The oversized body is 3 << 20, or 3145728 bytes, three times the limit of 1048576. It is
    // also broken JSON, so the expected text shows that the size is what stops it.
    const Case cases[] = {
        {"404 with an HTML page", HttpRoute::Bytes("<html><h1>404</h1></html>", "text/html", 404), "cannot be read"},
        {"garbage JSON", HttpRoute::Json("{\"allGames\": [{]"), "cannot be read"},
        {"a body over 1 MiB", HttpRoute::Json(std::string(3 << 20, '[')), "larger than 1048576 bytes"},
        {"a redirect to file://", HttpRoute::Redirect("file:///etc/passwd"), "file"},
        {"a closed connection", HttpRoute::HangingUp(), "reply"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Route("/games.json", c.route);
        Menu();
        (*this)("net");
        const auto log = Log();
        EXPECT_TRUE(Has(log, "error", c.errorPart));
        EXPECT_FALSE(Has(log, "info", "We Are Fetching Data"));
        EXPECT_EQ((*this)("active CrossPromotion.CpImage"), "ok true");
        EXPECT_EQ((*this)("picture CrossPromotion.CpImage"), "ok scene");
        ASSERT_EQ((*this)("press Wiring.CrossPromotion"), "ok");
        // No list was read, so there is no link to open. The press must still be harmless and
        // leave the menu in place.
        EXPECT_EQ((*this)("opened"), "ok 0");
        EXPECT_EQ((*this)("scene"), "ok MainMenu");
    }
}

TEST_F(SideCrossPromotionTest, APictureThatIsMissingKeepsTheScenePictureAndTheStoreLink) {
    server.Route("/games.json", HttpRoute::Json(Games()));
    Menu();  // /bus.png is not routed: 404
    (*this)("net");
    EXPECT_TRUE(Has(Log(), "error", "HTTP/1.1 404 Not Found"));
    EXPECT_EQ((*this)("picture CrossPromotion.CpImage"), "ok scene");
    ASSERT_EQ((*this)("press Wiring.CrossPromotion"), "ok");
    // The link comes from the list alone, so a failed picture download does not cost the button
    // its purpose.
    EXPECT_EQ((*this)("opened"), "ok 1");
}

TEST_F(SideCrossPromotionTest, APictureIsShownNoLargerThanTheButtonAndOneOfTooManyPixelsIsRefused) {
    struct Case {
        const char* name;
        std::string picture;
        const char* shown;      // the picture command's size, or "scene"
        const char* errorPart;  // empty: "No Error"
    };
    // The first picture is halved on both sides, from 1024 x 512 to 512 x 256, which keeps its
    // proportions. The second claims 4096 * 4096 = 16777216 pixels, four times the limit of
    // 4194304. It consists of a header only, so the refusal has to rest on the claimed size.
    const Case cases[] = {
        {"1024 x 512", testsupport::Png(1024, 512), "512x256", ""},
        {"a header claiming 4096 x 4096", testsupport::PngHeaderOnly(4096, 4096), "scene", "is over 4194304 pixels"},
    };
    server.Route("/games.json", HttpRoute::Json(Games()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Route("/bus.png", HttpRoute::Bytes(c.picture, "image/png"));
        Menu();
        (*this)("net");
        const auto log = Log();
        // An empty errorPart starts with the terminating null, so the condition is false and the
        // success line is looked for.
        EXPECT_TRUE(*c.errorPart ? Has(log, "error", c.errorPart) : Has(log, "info", "No Error"));
        const std::string shown = c.shown;
        EXPECT_EQ((*this)("picture CrossPromotion.CpImage"),
                  shown == "scene" ? "ok scene" : "ok " + shown + " " + server.Url("/bus.png"));
        ASSERT_EQ((*this)("press Wiring.CrossPromotion"), "ok");
        EXPECT_EQ((*this)("opened"), "ok 1");
    }
}

TEST_F(SideCrossPromotionTest, AServerThatNeverAnswersLeavesTheFrameLoopRunningUntilItTimesOut) {
    server.Route("/games.json", HttpRoute::Hanging());
    Menu({"--set", "CrossPromotion.requestTimeout=2"});
    const double before = Unscaled();
    // Half a second is shorter than the two-second timeout, so no download has ended yet. The
    // clock check that follows shows that frames went on running inside the wait.
    EXPECT_EQ((*this)("net 0.5"), "ok 0");
    EXPECT_GT(Unscaled(), before);
    (*this)("frames 10");
    EXPECT_EQ((*this)("scene"), "ok MainMenu");
    (*this)("net 20");
    EXPECT_TRUE(Has(Log(), "error", "timed out"));
    EXPECT_EQ((*this)("net"), "ok 0");
    EXPECT_EQ((*this)("picture CrossPromotion.CpImage"), "ok scene");
}

TEST_F(SideCrossPromotionTest, WithoutAnAddressDriveFetchesNothing) {
    // Launched directly, since Menu would supply --promo-url.
    Launch();
    ToMenu();
    EXPECT_EQ((*this)("net"), "ok 0");
    // A bare ok with nothing after it means that the address is empty.
    EXPECT_EQ((*this)("get CrossPromotion.URL"), "ok");
    EXPECT_FALSE(Has(Log(), "error", ""));
    EXPECT_EQ(server.Hits("/games.json"), 0);
}

TEST_F(SideCrossPromotionTest, PromoUrlWinsOverASetAddress) {
    server.Route("/games.json", HttpRoute::Json(R"({"allGames": []})"));
    // Held until `net`: an empty list that lands during the menu's wait hides
    // the button, and the address could no longer be read from it.
    server.Hold();
    // Menu puts --promo-url before these arguments, so the setting comes later on the command line
    // and still loses. Had it won, the server would count no hit.
    Menu({"--set", "CrossPromotion.URL=http://127.0.0.1:1/never"});
    EXPECT_EQ((*this)("get CrossPromotion.URL"), "ok " + server.Url("/games.json"));
    server.Release();
    (*this)("net");
    EXPECT_EQ(server.Hits("/games.json"), 1);
    EXPECT_TRUE(Has(Log(), "info", "It's Null"));
}

} // namespace
