// The cross-promotion button of the menu against a list server of our own
// on 127.0.0.1: the list and picture steps and their log lines, the store
// links, and every hostile answer the server can give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SideFixture.h"
#include "game/_CP/CrossPromotion.h"
#include "content/SideFeatures.h"
#include "engine/Button.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestPictures.h"

namespace cross_promotion_test {

using testsupport::HttpRoute;
using testsupport::LoopbackHttpServer;
using Lines = std::vector<std::string>;

// Most tests follow one path: route the server's answers, call Run to build the menu and wait for
// the downloads, then look at the picture, the log and the links a tap opened. Log and Opened both
// hand over what has gathered and leave nothing behind, so each check sees only what happened
// since the last one.
class CrossPromotionTest : public sidetest::SideFixture {
protected:
    // The menu with the list at `path` of our server; `set` changes the
    // behaviour's settings as --set would. Runs until the downloads end.
    CrossPromotion* Run(const std::string& path, std::function<void(CrossPromotion&)> set = {}) {
        const std::string url = server.Url(path);
        // The address is set while the menu is being built, before a frame has run, so the
        // behaviour starts with it and does not ask for the scene's own address.
        Launch([url, set](engine::GameObject* c, engine::GameObject* m) {
            content::BuildCrossPromotion(c, m);
            for (engine::GameObject* o : engine::Engine::Current().AllObjects())
                if (auto* p = o->GetComponent<CrossPromotion>()) {
                    // Comes before `set`, so a test can still replace or clear the address.
                    p->URL = url;
                    if (set) set(*p);
                }
        });
        // Gives the behaviour its start, which asks for the list; without it there would be no
        // download to wait for.
        Frames(1);
        EXPECT_TRUE(Net());
        return Find<CrossPromotion>();
    }
    // A list of `count` games, game k at /pic{k}.png with the store id "game.k".
    std::string List(int count) {
        // List(1) gives one game named "Game 0" with the link "game.0" and the picture address of
        // /pic0.png on this server. The "Extra" number is a key the behaviour has no use for and
        // must pass over.
        std::string json = R"({"allGames": [)";
        for (int k = 0; k < count; ++k) {
            // The comma goes before each game but the first, so List(0) is still valid JSON with
            // an empty array.
            if (k) json += ", ";
            json += R"({"Name": "Game )" + std::to_string(k) + R"(", "GameLink": "game.)" + std::to_string(k) +
                    R"(", "ImageURL": ")" + server.Url("/pic" + std::to_string(k) + ".png") + R"(", "Extra": 5})";
        }
        return json + "]}";
    }
    // Takes the links and leaves an empty list, so the cases of one loop do not see each other's
    // links.
    std::vector<std::string> Opened() { return std::exchange(Links(), {}); }
    // Clicks without first checking that the button is shown or interactable.
    static void Tap(CrossPromotion* p) { p->gameObject()->GetComponent<engine::Button>()->Click(); }

    // Its address goes into both the list and the settings. A path keeps its answer until it is
    // routed again, so cases that share one need to set it only once.
    LoopbackHttpServer server;
};

// The list is read whole and its picture addresses are kept, but only the first picture is
// downloaded.
TEST_F(CrossPromotionTest, AListOfThreeShowsTheFirstGameOnlyAndOpensItsStorePage) {
    server.Route("/games.json", HttpRoute::Json(List(3)));
    // Width and height differ, so swapping them would be noticed.
    server.Route("/pic0.png", HttpRoute::Bytes(testsupport::Png(4, 3), "image/png"));
    CrossPromotion* p = Run("/games.json");
    // The exact lines in order: the number of games, the start of the picture download, and its
    // success.
    EXPECT_EQ(Log(), (Lines{"info 3", "info We Are Fetching Data", "info No Error"}));
    EXPECT_TRUE(p->gameObject()->activeInHierarchy());
    ASSERT_NE(p->CpImage, nullptr);
    ASSERT_NE(p->CpImage->picture(), nullptr);
    EXPECT_EQ(p->CpImage->picture()->width, 4);
    EXPECT_EQ(p->CpImage->picture()->height, 3);
    EXPECT_EQ(p->CpImage->picture()->source, server.Url("/pic0.png"));
    EXPECT_EQ(server.Hits("/games.json"), 1);
    EXPECT_EQ(server.Hits("/pic0.png"), 1);
    EXPECT_EQ(server.Hits("/pic1.png"), 0);
    EXPECT_EQ(p->image_url, (Lines{server.Url("/pic0.png"), server.Url("/pic1.png"), server.Url("/pic2.png")}));
    ASSERT_EQ(p->myGameList.allGames.size(), 3u);
    EXPECT_EQ(p->myGameList.allGames[1].Name, "Game 1");
    Tap(p);
    EXPECT_EQ(Opened(), Lines{"https://play.google.com/store/apps/details?id=game.0"});
    Frames(30);
    EXPECT_EQ(server.Hits("/pic0.png"), 1);  // fetched once per start
}

// An empty list is a valid answer, and the only one in these tests that hides the button; a list
// that cannot be used leaves it active.
TEST_F(CrossPromotionTest, AnEmptyListHidesTheButton) {
    server.Route("/games.json", HttpRoute::Json(R"({"allGames": []})"));
    CrossPromotion* p = Run("/games.json");
    EXPECT_EQ(Log(), (Lines{"info 0", "info It's Null"}));
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_TRUE(p->image_url.empty());
}

// Android is looked at first: with both flags set the Play link opens, and with neither a tap
// opens nothing.
TEST_F(CrossPromotionTest, TheFlagsChooseTheStore) {
    struct Case {
        bool android, ios;
        Lines opened;
    };
    const Case cases[] = {
        {true, false, {"https://play.google.com/store/apps/details?id=game.0"}},
        {true, true, {"https://play.google.com/store/apps/details?id=game.0"}},
        {false, true, {"https://apps.apple.com/us/app/game.0"}},
        {false, false, {}},
    };
    server.Route("/games.json", HttpRoute::Json(List(1)));
    server.Route("/pic0.png", HttpRoute::Bytes(testsupport::Png(2, 2), "image/png"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.android) + " " + std::to_string(c.ios));
        CrossPromotion* p = Run("/games.json", [&](CrossPromotion& s) {
            s.Android = c.android;
            s.IOS = c.ios;
        });
        // The picture is loaded whatever the flags say; they matter only when the button is
        // tapped.
        EXPECT_NE(p->CpImage->picture(), nullptr);
        Tap(p);
        EXPECT_EQ(Opened(), c.opened);
    }
}

// Only the host changes, while the path around the store id stays. The picture has no route here,
// since the link does not depend on it.
TEST_F(CrossPromotionTest, TheStoreHostsAreSettings) {
    server.Route("/games.json", HttpRoute::Json(List(1)));
    CrossPromotion* p = Run("/games.json", [](CrossPromotion& s) {
        s.Android = false;
        s.IOS = true;
        s.IOSStoreHost = "apps.example.com";
    });
    Tap(p);
    EXPECT_EQ(Opened(), Lines{"https://apps.example.com/us/app/game.0"});
}

// Each case must leave exactly one error line, no picture and no games, so that a tap has nothing
// to open.
TEST_F(CrossPromotionTest, AHostileListLeavesTheButtonAsTheSceneMadeItAndSaysWhy) {
    // Blanks after a complete list keep it valid JSON, so only its size can be the reason for
    // refusing it: 16 bytes of list and 1048586 blanks are 1048602, above the limit of 1048576.
    const std::string big((1 << 20) + 10, ' ');
    struct Case {
        const char* name;
        HttpRoute route;
        const char* errorPart;
    };
    // The 404 page fails because its body is not JSON, not because of its status; a valid list
    // sent with status 500 is used.
    const Case cases[] = {
        {"404 with an HTML page", HttpRoute::Bytes("<html><h1>Not Found</h1></html>", "text/html", 404), "cannot be read"},
        {"garbage", HttpRoute::Json("{\"allGames\": [{\"Name\": "), "cannot be read"},
        {"no allGames array", HttpRoute::Json(R"({"games": []})"), "no \"allGames\" array"},
        {"a game that is not an object", HttpRoute::Json(R"({"allGames": [3]})"), "not an object"},
        {"a link that is not a string", HttpRoute::Json(R"({"allGames": [{"GameLink": 7}]})"), "not a string"},
        {"over 1 MiB", HttpRoute::Json("{\"allGames\": []}" + big), "larger than 1048576 bytes"},
        {"a redirect to a local file", HttpRoute::Redirect("file:///etc/passwd"), "file"},
        {"a hang-up", HttpRoute::HangingUp(), "reply"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Route("/games.json", c.route);
        CrossPromotion* p = Run("/games.json");
        const Lines log = Log();
        // A single line also shows that the count of games, logged for a list that was read, was
        // not reached.
        ASSERT_EQ(log.size(), 1u);
        EXPECT_TRUE(log[0].starts_with("error ")) << log[0];
        EXPECT_NE(log[0].find(c.errorPart), std::string::npos) << log[0];
        EXPECT_TRUE(p->gameObject()->activeSelf());
        EXPECT_EQ(p->CpImage->picture(), nullptr);
        EXPECT_TRUE(p->myGameList.allGames.empty());
        Tap(p);
        EXPECT_TRUE(Opened().empty());
    }
}

// The body alone decides whether a list is used.
TEST_F(CrossPromotionTest, AListThatIsAnErrorPageButValidIsStillUsed) {
    // The status code plays no part.
    server.Route("/games.json", HttpRoute::Json(List(1), 500));
    CrossPromotion* p = Run("/games.json");
    // Looks at the first line only, because the picture has no route here and its outcome adds
    // further lines.
    EXPECT_EQ(Log().at(0), "info 1");
    Tap(p);
    EXPECT_EQ(Opened().size(), 1u);
}

// The link comes from the list, which was already read, so losing the picture must not cost the
// button its tap.
TEST_F(CrossPromotionTest, APictureThatFailsKeepsTheScenePictureAndTheStoreLink) {
    struct Case {
        const char* name;
        HttpRoute route;
        // Where this is empty, any error line will do.
        const char* error;
    };
    // For the picture, unlike the list, the status does count: a 404 is logged as the error
    // itself. The last body is 8388609 bytes, one more than 8 MiB.
    const Case cases[] = {
        {"404", HttpRoute::Bytes("<html>no</html>", "text/html", 404), "error HTTP/1.1 404 Not Found"},
        {"not a picture", HttpRoute::Bytes("hello", "image/png"), ""},
        {"over 8 MiB", HttpRoute::Bytes(std::string((8 << 20) + 1, 'x'), "image/png"), ""},
    };
    server.Route("/games.json", HttpRoute::Json(List(2)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the first picture is routed, since the second game's is not asked for.
        server.Route("/pic0.png", c.route);
        CrossPromotion* p = Run("/games.json");
        const Lines log = Log();
        ASSERT_EQ(log.size(), 3u);
        EXPECT_EQ(log[0], "info 2");
        // Logged before the download ends, so the third line is its outcome.
        EXPECT_EQ(log[1], "info We Are Fetching Data");
        EXPECT_TRUE(log[2].starts_with("error ")) << log[2];
        if (*c.error) {
            EXPECT_EQ(log[2], c.error);
        }
        EXPECT_TRUE(p->gameObject()->activeSelf());
        EXPECT_EQ(p->CpImage->picture(), nullptr);
        Tap(p);
        EXPECT_EQ(Opened(), Lines{"https://play.google.com/store/apps/details?id=game.0"});
    }
}

// The link is escaped where needed and otherwise kept. A percent sign followed by two hex digits
// stays, as in "id%20with%20escapes", while the lone one in "100%" becomes %25. Of two # signs the
// first stays and the second becomes %23. Letters outside ASCII are escaped byte by byte in UTF-8,
// so é gives %C3%A9.
TEST_F(CrossPromotionTest, StoreLinksAreEscapedAndOnlyThoseOnAWellFormedStoreHostReachTheLinkOpener) {
    struct Case {
        const char* link;   // as the JSON list spells it
        const char* host;   // the Android store host setting
        const char* opened; // empty: refused
    };
    // In a web address the part before an @ names a user and the host follows it, so a host
    // setting with an @ would lead somewhere other than it seems. It is refused, as is one with a
    // blank.
    const Case cases[] = {
        {"com.studio.bus_rampage", "play.google.com", "https://play.google.com/store/apps/details?id=com.studio.bus_rampage"},
        {"id%20with%20escapes", "play.google.com", "https://play.google.com/store/apps/details?id=id%20with%20escapes"},
        {"with space", "play.google.com", "https://play.google.com/store/apps/details?id=with%20space"},
        {"x\\\"><script>", "play.google.com", "https://play.google.com/store/apps/details?id=x%22%3E%3Cscript%3E"},
        {"a\\u0000b", "play.google.com", "https://play.google.com/store/apps/details?id=a%00b"},
        {"caf\\u00e9 100%", "play.google.com", "https://play.google.com/store/apps/details?id=caf%C3%A9%20100%25"},
        {"../../evil#x#y", "play.google.com", "https://play.google.com/store/apps/details?id=../../evil#x%23y"},
        {"a@evil.example/x", "play.google.com", "https://play.google.com/store/apps/details?id=a@evil.example/x"},
        // The host is still checked, never escaped.
        {"game.0", "play.google .com", ""},
        {"game.0", "play.google.com@evil.example", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link + std::string(" on ") + c.host);
        server.Route("/games.json",
                     HttpRoute::Json(std::string(R"({"allGames": [{"GameLink": ")") + c.link + R"(", "ImageURL": ""}]})"));
        CrossPromotion* p = Run("/games.json", [&](CrossPromotion& s) { s.AndroidStoreHost = c.host; });
        // Drops the lines from loading, so that the checks below see only what the tap logs.
        Log();
        Tap(p);
        const Lines opened = Opened();
        if (*c.opened) {
            EXPECT_EQ(opened, Lines{c.opened});
            EXPECT_TRUE(Log().empty());
        } else {
            EXPECT_TRUE(opened.empty());
            // A refusal is not silent: the tap leaves exactly one line that says so.
            const Lines log = Log();
            ASSERT_EQ(log.size(), 1u);
            EXPECT_NE(log[0].find("refused a store link"), std::string::npos) << log[0];
        }
    }
}

// Launches the menu itself, because Run would wait for a download that does not end by itself.
TEST_F(CrossPromotionTest, AHangingServerNeitherBlocksTheFramesNorOutlivesTheButton) {
    server.Route("/games.json", HttpRoute::Hanging());
    Launch([url = server.Url("/games.json")](engine::GameObject* c, engine::GameObject* m) {
        content::BuildCrossPromotion(c, m);
        for (engine::GameObject* o : engine::Engine::Current().AllObjects())
            if (auto* p = o->GetComponent<CrossPromotion>()) p->URL = url;
    });
    Frames(1);
    // Waits for the request to reach the server, running frames in between. The limit of 200
    // rounds turns a request that never arrives into a failed check instead of an endless loop.
    for (int k = 0; k < 200 && server.Hits("/games.json") == 0; ++k) {
        services::HttpPump::Find()->WaitForActivity(10);
        Frames(1);
    }
    ASSERT_EQ(server.Hits("/games.json"), 1);
    const auto frames = Eng().frameCount();
    // Runs 120 frames while the answer is still outstanding. The request must still be in flight
    // afterwards, which shows that the frames did not wait for it.
    Frames(120);
    EXPECT_EQ(Eng().frameCount(), frames + 120);
    EXPECT_EQ(services::HttpPump::Find()->inFlight(), 1u);
    // Leaving the scene drops the request with the behaviour.
    engine::GameObject::DestroyImmediate(Find<CrossPromotion>()->gameObject());
    // The request is expected to be gone one frame after the button was destroyed, and without a
    // log line, since nobody is left to report to.
    Frames(1);
    EXPECT_EQ(services::HttpPump::Find()->inFlight(), 0u);
    EXPECT_TRUE(Log().empty());
}

// The setting is shortened while the scene is built, so the time-out belongs to the first request
// and Run can wait it out. It ends like any other unusable list: one error line, and the button
// stays.
TEST_F(CrossPromotionTest, AServerThatNeverAnswersEndsInATimeOut) {
    server.Route("/games.json", HttpRoute::Hanging());
    CrossPromotion* p = Run("/games.json", [](CrossPromotion& s) { s.requestTimeout = 0.5f; });
    const Lines log = Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("timed out"), std::string::npos) << log[0];
    EXPECT_TRUE(p->gameObject()->activeSelf());
}

// Clearing works because `set` runs after Run has filled in the address.
TEST_F(CrossPromotionTest, NoAddressMeansNoDownload) {
    CrossPromotion* p = Run("/unused", [](CrossPromotion& s) { s.URL.clear(); });
    // No pump exists at all, which says more than a server without hits: nothing was even asked to
    // download.
    EXPECT_EQ(services::HttpPump::Find(), nullptr);
    EXPECT_TRUE(Log().empty());
    EXPECT_TRUE(p->gameObject()->activeSelf());
    Tap(p);
    EXPECT_TRUE(Opened().empty());
}

} // namespace
