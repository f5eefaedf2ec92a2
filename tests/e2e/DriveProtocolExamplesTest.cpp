// Every example of the drive protocol's Addressing and Commands sections, as
// rows of one table: each address form with the commands that take it, and
// each command with the reply form it documents. Rows are grouped by the
// scene state they need; a group's rows run in order on one run of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "MenuDrive.h"
#include "e2e/LevelTestSupport.h"
#include "support/DriveProcess.h"

using testsupport::DriveProcess;
using testsupport::DriveReply;
using testsupport::TempDir;

namespace drive_protocol_examples_test {

// What a row expects of its command's reply. `status`:
//   "ok 3"        exactly this status line;
//   "~ok \\d+"    a status line matching this pattern;
//   "=COMMAND"    an ok reply, items and all, the same as COMMAND's (sent next).
// `items`, when given, are the reply's items exactly (each exact or "~pattern");
// `listed` are items that must be among them.
// In any of these, "{id TARGET}" stands for TARGET's object id, read once per
// run the first time it is used (so it still names the object after it is gone).
struct Row {
    std::string command;
    std::string status;
    std::vector<std::string> items = {};
    std::vector<std::string> listed = {};
};

struct Group {
    const char* name;
    std::vector<std::string> extraArgs;  // launch options after a fresh offline run's
    std::function<void(DriveProcess&)> setUp;
    std::vector<Row> rows;
};

const char* const kNumber = R"(-?[0-9]+(\.[0-9]+)?(e[-+]?[0-9]+)?)";
const std::string kPoint = std::string("~ok ") + kNumber + " " + kNumber + " " + kNumber;
const std::string kRotation = kPoint + " " + kNumber;
const std::string kFloat = std::string("~ok ") + kNumber;
const std::string kCount = "~ok [0-9]+";
const std::string kCollider = "~collider (box|sphere|capsule) enabled=(true|false) trigger=(true|false)";
const std::string kRigidbody = "~rigidbody kinematic=(true|false) position=(xyz|none|x?y?z?) rotation=(xyz|none|x?y?z?)";

bool Matches(const std::string& actual, const std::string& expected) {
    if (expected.starts_with("~")) return std::regex_match(actual, std::regex(expected.substr(1)));
    return actual == expected;
}

class ExampleRun {
public:
    explicit ExampleRun(DriveProcess& drive) : m_drive(drive) {}

    // Replaces every "{id TARGET}" with TARGET's id.
    std::string Fill(std::string text) {
        for (std::size_t at; (at = text.find("{id ")) != std::string::npos;) {
            const std::size_t end = text.find('}', at);
            const std::string target = text.substr(at + 4, end - at - 4);
            auto [it, fresh] = m_ids.try_emplace(target);
            if (fresh) {
                const std::string reply = m_drive("id " + target);
                EXPECT_TRUE(Matches(reply, kCount)) << "id " << target << ": " << reply;
                it->second = reply.starts_with("ok ") ? reply.substr(3) : "?";
            }
            text.replace(at, end - at + 1, it->second);
        }
        return text;
    }

    void Check(const Row& row) {
        const std::string command = Fill(row.command);
        SCOPED_TRACE(command);
        const DriveReply reply = m_drive.Send(command);
        if (row.status.starts_with("=")) {
            const std::string other = Fill(row.status.substr(1));
            const DriveReply same = m_drive.Send(other);
            EXPECT_TRUE(reply.status.starts_with("ok")) << reply.status;
            EXPECT_EQ(reply.status, same.status) << "as " << other;
            EXPECT_EQ(reply.items, same.items) << "as " << other;
        } else {
            const std::string status = Fill(row.status);
            EXPECT_TRUE(Matches(reply.status, status)) << reply.status << "\n  expected " << status;
        }
        if (!row.items.empty()) {
            EXPECT_EQ(reply.items.size(), row.items.size());
            for (std::size_t k = 0; k < reply.items.size() && k < row.items.size(); ++k)
                EXPECT_TRUE(Matches(reply.items[k], Fill(row.items[k]))) << reply.items[k] << "\n  expected " << row.items[k];
        }
        for (const auto& item : row.listed) {
            const std::string expected = Fill(item);
            EXPECT_TRUE(std::any_of(reply.items.begin(), reply.items.end(),
                                    [&](const std::string& i) { return Matches(i, expected); }))
                << "lists " << expected;
        }
    }

private:
    DriveProcess& m_drive;
    std::map<std::string, std::string> m_ids;
};

// The level end after Dino City level 1: the mode flag cleared for one
// frame completes the level at once; no frame of the level end has run.
void ToLevelEnd(DriveProcess& drive) {
    leveltest::EnterLevel(drive, "Dino", "City", 1);
    ASSERT_EQ(drive("setpref dCity int 0"), "ok");
    leveltest::Restart(drive);
    drive("frames 1");
    ASSERT_EQ(drive("setpref dCity int 1"), "ok");
    for (int k = 0; k < 400 && drive("scene") != "ok GameOver"; ++k) drive("frames 1");
    ASSERT_EQ(drive("scene"), "ok GameOver");
}

const std::vector<Group>& Groups() {
    static const std::vector<Group> groups = {
        {"Splash", {}, [](DriveProcess&) {},
         {
             {"scene", "ok Splash"},
             {"ads banners", "ok standard none rect none"},
             {"ads click standard", "error no banner"},
             // Class.member, a static read from the class.
             {"get GameController.GameOver", "ok 0"},
             {"get DinoSelection.dinoselect", "ok 0"},
             {"get GameController.Instance", "ok none"},
             {"count SplashMenu", "ok 1"},
             {"get SplashMenu#0.Loading", "=get SplashMenu.Loading"},
             {"get SplashMenu.Nothing", "error unknown SplashMenu.Nothing"},
             {"get Nobody.field", "error unknown Nobody.field"},
             {"get GameController.Instance.GameOver", "error none at GameController.Instance"},
             {"active GameController.Instance", "error none"},
             {"exists @{id SplashMenu.Loading}", "ok true"},
             // Time.
             {"time", "ok 0 0"},
             {"frames 2", "ok"},
             {"wait 0", "ok"},
             {"time", R"(~ok 0\.0333333[0-9]* 0\.0333333[0-9]*)"},
             {"timescale", "ok 1"},
             {"timescale 0.5", "ok"},
             {"timescale", "ok 0.5"},
             {"timescale 1", "ok"},
             {"pause", "ok"},
             {"resume", "ok"},
             {"clock 2026-12-23T10:00:00+01:00", "ok"},
             {"net", "ok 0"},
             {"net 0.5", "ok 0"},
             // Looking and acting without a level.
             {"platform", "~ok sleep=(never|system) vsync=[0-9]+ quality=[0-9]+"},
             {"pref Earning", "ok absent"},
             {"setpref Earning int 1500", "ok"},
             {"pref Earning", "ok int 1500"},
             {"setpref LastRewardTime text 2026-12-23T10:00:00.0000000+01:00", "ok"},
             {"pref LastRewardTime", "ok text 2026-12-23T10:00:00.0000000+01:00"},
             {"delpref Earning", "ok"},
             {"pref Earning", "ok absent"},
             {"axis Horizontal 0.5", "ok"},
             {"axis Vertical -1", "ok"},
             {"axis Horizontal 0", "ok"},
             {"axis Vertical 0", "ok"},
             {"attack", "error no attack control"},
             {"teleport 1 2 3", "error no player"},
             {"pos player", "error no player"},
             {"rot player", "error no player"},
             {"autoplay on", "ok"},
             {"autoplay off", "ok"},
             // Logs and the outside world, and the simulated services at rest.
             {"wait 3.1", "ok"},
             {"log", kCount},
             {"events", kCount},
             {"opened", "ok 0"},
             {"requests", kCount, {}, {"~Request[A-Za-z2]+ (banner|interstitial|rewarded|rewardedinterstitial|appopen) \\S+"}},
             {"sounds", kCount},
             {"reviews", "ok 0"},
             {"ads screen", "ok none"},
             {"ads finish", "error no ad on screen"},
             {"ads close", "error no ad on screen"},
             {"ads banners", "~ok standard (none|hidden|shown) rect (none|hidden|shown)"},
             {"ads failshow on", "ok"},
             {"ads failshow off", "ok"},
             {"ads fill off", "ok"},
             {"ads fill on", "ok"},
             {"consent screen", "ok none"},
             {"consent answer 1", "error no form on screen"},
             // @ID stays valid after its object is gone.
             {"press SplashMenu.Loadscene", "ok"},
             {"wait 3.1", "ok"},
             {"scene", "ok MainMenu"},
             {"exists @{id SplashMenu.Loading}", "ok false"},
             {"get @{id SplashMenu.Loading}.Image.fillAmount", "error none at @{id SplashMenu.Loading}"},
             {"quit", "ok"},
         }},

        {"MainMenu", {"--ads", "nofill"},
         [](DriveProcess& drive) {
             ASSERT_EQ(drive("setpref UnlocLeveldino3_2 int 10"), "ok");
             menue2e::ToMenu(drive);
         },
         {
             {"buttons", kCount, {}, {"MenuManager.PlayButt_", "Wiring.Settings", "Wiring.DailyRewards"}},
             {"get DinoSelection.Price", "error no instance of DinoSelection"},
             {"picture CrossPromotion#0", "=picture CrossPromotion#0.CpImage"},
             {"press Wiring.Settings", "ok"},
             {"press Wiring.CloseSettings", "ok"},
             {"press Wiring.CrossPromotion", "ok"},
             // A press target with an argument, in the value form.
             {"press MenuManager.Refrence https://animal-rampage.example/privacy", "ok"},
             {"opened", "ok 1", {"https://animal-rampage.example/privacy"}},
             {"press MenuManager.ExitButt_", "ok"},
             {"wait 3.1", "ok"},
             {"buttons", kCount, {}, {"Wiring.ExitNo"}},
             {"press Wiring.ExitNo", "ok"},
             {"press MenuManager.PlayButt_", "ok"},
             {"wait 3.1", "ok"},
             {"buttons", kCount, {}, {"Wiring.Family Dino", "Wiring.Family Bear", "Wiring.Family Gorilla", "Wiring.Family Tiger"}},
             {"press Wiring.Family Dino", "ok"},
             // [I] on a list of numbers.
             {"get DinoSelection.Price", R"(~ok \[[0-9]+(, [0-9]+)*\])"},
             {"get DinoSelection.Price[2]", kCount},
             {"get DinoSelection.Price[99]", "error index 99 out of range"},
             {"text DinoSelection.TotalEarning", kCount},
             {"interactable DinoSelection.SelectButton", "ok true"},
             {"press Wiring.Store", "ok"},
             // The coin-video behaviour sits on its button.
             {"interactable ShopVideoButton#0", "ok true"},
             {"press Wiring.CloseStore", "ok"},
             // A press target that is a field referencing the button.
             {"press DinoSelection.SelectButton", "ok"},
             // /N: the lock overlay and the next-level marker of a level button.
             {"active LevelSelection_dino.levelButton_1[3]/0", "ok true"},
             {"active LevelSelection_dino.levelButton_1[3]/3", "ok false"},
             {"active LevelSelection_dino.levelButton_1[0]/0", "ok false"},
             {"active LevelSelection_dino.levelButton_1[0]/3", "ok true"},
             {"press Wiring.Back", "ok"},
             {"press Wiring.Back", "ok"},
             {"press Wiring.Family Bear", "ok"},
             {"press Wiring.Back", "ok"},
             {"press Wiring.Family Tiger", "ok"},
             {"press Wiring.Back", "ok"},
             {"press Wiring.Family Gorilla", "ok"},
             {"press Dino3Selection.SelectButton_", "ok"},
             {"press LevelSelection_dino3.LevelCounter_2 2", "ok"},
             {"wait 3", "ok"},
             {"scene", "ok GamePlay"},
         }},

        {"DailyRewardsPanel", {"--ads", "nofill"},
         [](DriveProcess& drive) {
             menue2e::ToMenu(drive);
             ASSERT_EQ(drive("press Wiring.DailyRewards"), "ok");
         },
         {
             {"get DailyRewardsInterface.dailyRewardsUI[0].state", "ok UNCLAIMED_AVAILABLE"},
             {"interactable DailyRewardsInterface.buttonClaim", "ok true"},
             {"press DailyRewardsInterface.buttonClaim", "ok"},
             {"get DailyRewardsInterface.dailyRewardsUI[0].state", "ok CLAIMED"},
             {"press DailyRewardsInterface.buttonClaim", "error not interactable DailyRewardsInterface.buttonClaim"},
             {"buttons", kCount, {}, {"DailyRewardsInterface.buttonClaim (not interactable)"}},
             {"press Wiring.CloseDailyRewards", "ok"},
             {"press DailyRewardsInterface.buttonClaim", "error no button DailyRewardsInterface.buttonClaim"},
             // A quit by the game answers the command that caused it.
             {"press MenuManager.ExitButt_", "ok"},
             {"wait 3.1", "ok"},
             {"press MenuManager.Quit", "ok"},
         }},

        {"CityLevel", {"--ads", "nofill"},
         [](DriveProcess& drive) {
             leveltest::EnterLevel(drive, "Dino", "City", 1);
             ASSERT_EQ(drive("frames 1"), "ok");
         },
         {
             {"count AnimalAttack", kCount},
             // Class#K on its own: the instance, and its object where a
             // command wants one. Its own animator shares its object.
             {"get AnimalAttack#2", "=get AnimalAttack#2.anim"},
             {"exists AnimalAttack#2", "ok true"},
             {"active AnimalAttack#2", "ok true"},
             {"id AnimalAttack#2", "=id AnimalAttack#2.anim"},
             {"pos AnimalAttack#2", kPoint},
             {"pos AnimalAttack#2", "=pos AnimalAttack#2.anim"},
             {"rot AnimalAttack#2", "=rot AnimalAttack#2.anim"},
             {"anim AnimalAttack#1.anim", "ok 3", {"~walk (true|false)", "~run (true|false)", "enabled true"}},
             {"anim AnimalAttack#1", "=anim AnimalAttack#1.anim"},
             {"active ObjectBreak2#0", "ok true"},
             {"body Breakhouse#0.rig", "ok 2", {kCollider, kRigidbody}},
             {"body Breakhouse#0", "=body Breakhouse#0.rig"},
             {"get Breakhouse#0.time", kFloat},
             {"id WaypoinController#0", kCount},
             {"get @{id WaypoinController#0}.WaypoinController.movementSpeed", "=get WaypoinController#0.movementSpeed"},
             // Class#K/N: its object's children.
             {"get AnimalAttack#0/0", "~ok object .+"},
             {"pos AnimalAttack#0/0", "=pos @{id AnimalAttack#0}/0"},
             {"get AnimalAttack#0/999", "error index 999 out of range"},
             {"count AnimalAttack#0", "error unknown AnimalAttack#0"},
             {"get AnimalAttack#999", "error no instance AnimalAttack#999"},
             {"get ObjectBreak2.Clip", "error several instances of ObjectBreak2"},
             // @ID.
             {"pos @{id AnimalAttack#0}", "=pos AnimalAttack#0.anim"},
             {"get @{id AnimalAttack#0}.AnimalAttack.Score", "=get AnimalAttack#0.Score"},
             {"exists @{id AnimalAttack#0}", "ok true"},
             // Tag.NAME and Tag.NAME#K: the player animal's eating volume.
             {"count Tag.Player", "ok 1"},
             {"pos Tag.Player", kPoint},
             {"pos Tag.Player#0", "=pos Tag.Player"},
             {"pos Tag.Player#1", "error no object tagged Player#1"},
             // [I] and .member on the way.
             {"active GameController.DinoCityLevel[1]", "ok true"},
             {"active GameController.DinoCityLevel[3]", "ok false"},
             {"exists GameController.DinoCityLevel[3]", "ok true"},
             {"get GameController.DinoCityLevel[10]", "error index 10 out of range"},
             {"get AnimalAttack#0.waypc.movementSpeed", kFloat},
             {"get GameController.DinoCurrentPlayer.PlayerAnimal.RunSpeed", kFloat},
             {"get GameController.Nothing", "error unknown GameController.Nothing"},
             // What a member references.
             {"fill GameController.healthbar", kFloat},
             {"picture GameController.healthbar", "ok scene"},
             {"text GameController.Scoretext", "~ok .*"},
             {"text Texttyper#0", "=text Texttyper#0.txt"},
             {"anim PlayerAnimal#0", "=anim PlayerAnimal#0.anim"},
             {"anim GameController#0", "=anim GameController.anim"},
             {"pos player", kPoint},
             {"rot player", kRotation},
             {"body player", "ok 2", {kCollider, kRigidbody}},
             // Acting in the level.
             {"buttons", kCount, {}, {"Wiring.CloseInstructions"}},
             {"press Wiring.CloseInstructions", "ok"},
             {"attack", "ok"},
             {"teleport 1 0 1", "ok"},
             {"pos player", "ok 1 0 1"},
             {"autoplay on", "ok"},
             {"frames 5", "ok"},
             {"autoplay off", "ok"},
             {"sounds", kCount},
             {"press GameController.Pausebutt", "ok"},
             {"press GameController.Refrence https://animal-rampage.example/privacy", "ok"},
             {"opened", "ok 1", {"https://animal-rampage.example/privacy"}},
         }},

        {"VillageLevel", {"--ads", "nofill"},
         [](DriveProcess& drive) {
             leveltest::EnterLevel(drive, "Dino", "Village", 1);
             ASSERT_EQ(drive("frames 1"), "ok");
         },
         {
             // The windmill's hub is the one spinning thing of the village.
             {"get Rotator#0", "ok object Hub"},
             {"rot Rotator#0", kRotation},
             {"pos Rotator#0/0", kPoint},
         }},

        {"LevelEnd", {"--ads", "nofill"}, ToLevelEnd,
         {
             {"frames 10", "ok"},
             {"reviews", kCount},
             {"call Review.ShowInAppReview", "ok"},
             {"frames 10", "ok"},
             {"reviews", "ok 2", {"request", "launch"}},
             {"call Review.Nothing", "error unknown Review.Nothing"},
         }},

        {"Ads", {}, [](DriveProcess&) {},
         {
             {"wait 3.1", "ok"},
             {"press SplashMenu.Loadscene", "ok"},
             {"wait 3.1", "ok"},
             {"ads screen", R"(~ok _appOpenAd appopen \S+)"},
             {"buttons", kCount, {}, {"MenuManager.PlayButt_"}},
             {"press MenuManager.PlayButt_", "error covered"},
             {"ads close", "ok"},
             {"ads screen", "ok none"},
             {"requests", kCount},
             {"call AdsManager.RequestRewardedAd", "ok"},
             {"call AdsManager.RequestNonVideoInterstitialAd2", "ok"},
             {"call AdsManager.RequestRewardedInterstitialAd", "ok"},
             {"wait 0.6", "ok"},
             {"requests", kCount, {},
              {"~RequestRewardedAd rewarded \\S+", "~RequestNonVideoInterstitialAd2 interstitial \\S+",
               "~RequestRewardedInterstitialAd rewardedinterstitial \\S+"}},
             {"call AdsManager.ShowRewardedAd", "ok"},
             {"ads screen", R"(~ok _rewardedAd rewarded \S+)"},
             {"ads finish", "ok"},
             {"ads screen", "ok none"},
             {"call AdsManager.ShowNonVideoInterstitialAd2", "ok"},
             {"ads screen", R"(~ok _nonVideoInterstitialAd2 interstitial \S+)"},
             {"ads close", "ok"},
             {"call AdsManager.ShowRewardedInterstitialAd", "ok"},
             {"ads screen", R"(~ok _rewardedInterstitialAd rewardedinterstitial \S+)"},
             {"ads finish", "ok"},
             {"ads banners", "ok standard shown rect hidden"},
             {"ads click standard", "ok"},
             {"ads click rect", "error banner hidden"},
             {"call AdsManager.HideBannerAd", "ok"},
             {"ads banners", "ok standard hidden rect hidden"},
             {"ads click standard", "error banner hidden"},
             {"call AdsManager.Nothing", "error unknown AdsManager.Nothing"},
         }},

        {"ConsentForm", {"--ads", "nofill", "--consent-status", "2"}, [](DriveProcess& drive) { drive("frames 10"); },
         {
             {"consent screen", "ok shown"},
             {"wait 3.1", "ok"},
             {"buttons", kCount, {}, {"SplashMenu.Loadscene"}},
             {"press SplashMenu.Loadscene", "error covered"},
             {"consent answer 3", "ok"},
             {"consent screen", "ok none"},
             {"consent answer 1", "error no form on screen"},
         }},
    };
    return groups;
}

// Left out, as the game cannot hold them:
// - the press target `GameController.Refrence https://example.org/privacy`:
//   the level's pause panel links to the game's own privacy address, which
//   the CityLevel rows press instead.
// - `MenuManager.PlayButt_` among the names of members: it is an operation,
//   which buttons run and `press` takes, not a member that `get` reads.
// - `anim` on a clip-animation component (`- clip NAME`): no scene carries one.
// Left to the tests that set up what they need: `picture` of a downloaded
// picture (`ok WxH SOURCE`) is read in SideCrossPromotionTest, against a
// server of its own.

void PrintTo(const Group& group, std::ostream* out) { *out << group.name; }

class DriveProtocolExamples : public ::testing::TestWithParam<Group> {};

TEST_P(DriveProtocolExamples, EachExampleGetsItsDocumentedReply) {
    const Group& group = GetParam();
    TempDir dir;
    DriveProcess drive(testsupport::FreshRunArgs(dir, group.extraArgs));
    ASSERT_NO_FATAL_FAILURE(group.setUp(drive));
    ExampleRun run(drive);
    for (const Row& row : group.rows) run.Check(row);
    EXPECT_EQ(drive.Finish(), 0);
}

INSTANTIATE_TEST_SUITE_P(Drive, DriveProtocolExamples, ::testing::ValuesIn(Groups()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
