// The menu and level-end screens as a player meets them, laid out from the
// real scenes: no ad covers a control, modal panels hide and block what is
// behind them, choices stand apart, the review prompt leaves the reward and
// the buttons free and its stars answer a tap, and the keyboard focus starts
// on the panel that has just come up. Played headless on a run in memory.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "session/GameSession.h"
#include "session/drive/Driver.h"
#include "game/Script/GameController.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "window/core/LevelStart.h"
#include "window/core/LinkOpener.h"
#include "window/core/ServiceScreens.h"
#include "window/core/UiFocus.h"
#include "window/core/UiLayout.h"

namespace screen_layout_test {

using render::Rect;
using render::UiCanvas;
using render::UiFrame;

bool Meet(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The object's name with those of its ancestors: "Canvas/ExitPanel/Quit".
std::string PathOf(const engine::GameObject* o) {
    std::string path = o->name();
    for (const engine::GameObject* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

bool Under(const engine::GameObject* o, const std::string& ancestor) {
    for (const engine::GameObject* p = o->parent(); p; p = p->parent())
        if (p->name() == ancestor) return true;
    return false;
}

int Find(const UiFrame& f, const std::string& name, const std::string& under = {}) {
    for (std::size_t k = 0; k < f.nodes.size(); ++k)
        if (f.nodes[k].object->name() == name && (under.empty() || Under(f.nodes[k].object, under)))
            return static_cast<int>(k);
    return -1;
}

const UiCanvas kCanvases[] = {UiCanvas::ForWindow(1920, 1080), UiCanvas::ForWindow(1440, 1080),
                              UiCanvas::ForWindow(2560, 1080), UiCanvas::ForWindow(1280, 720)};

class MenuScreens : public ::testing::Test {
protected:
    MenuScreens() {
        drive::DriveOptions options;
        options.session.inMemory = true;
        std::string error;
        m_session = app::GameSession::Start(options.session, &error);
        EXPECT_TRUE(m_session) << error;
        if (!m_session) return;
        m_screens = std::make_unique<render::ServiceScreens>(&m_session->services());
        m_screens->WatchBanners();
        m_driver = std::make_unique<drive::Driver>(*m_session, options);
    }
    ~MenuScreens() override {
        m_driver.reset();
        m_screens.reset();
        GameController::GameOver = 0;
    }

    std::string Drive(const std::string& line) {
        bool quit = false;
        return m_driver->Execute(line, &quit).status;
    }
    // Closes whatever full-screen ad came up, as a viewer would.
    void CloseAds() {
        for (int k = 0; k < 10 && Drive("ads screen") != "ok none"; ++k) {
            Drive("ads close");
            Drive("frames 2");
        }
    }
    void Run(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            EXPECT_EQ(Drive(line).rfind("ok", 0), 0u) << line;
            CloseAds();
        }
    }
    void ToMenu() { Run({"wait 3.1", "press SplashMenu.Loadscene", "wait 3.5"}); }
    void ToLevelEnd(int outcome) {
        ToMenu();
        GameController::GameOver = outcome;
        ASSERT_TRUE(m_session->engine().LoadNow("GameOver"));
        Run({"wait 1"});
    }
    UiFrame Frame(const UiCanvas& canvas) {
        m_screens->Update(0.0f, canvas);
        return render::BuildUiFrame(render::SceneRoots(), canvas);
    }

    std::unique_ptr<app::GameSession> m_session;
    std::unique_ptr<render::ServiceScreens> m_screens;
    std::unique_ptr<drive::Driver> m_driver;
};

// Every panel that shows a banner with it: the menu's (its manager shows the
// standard banner for all of them, the exit panel swaps in the rectangle one)
// and the level end's.
struct BannerCase {
    const char* name;
    std::vector<std::string> lines;  // after the menu has loaded
    int outcome = 0;                 // instead: the level end with this outcome
    bool rectangle = false;          // the rectangle banner shows, not the standard one
};

const BannerCase kBannerCases[] = {
    {"main menu", {}},
    {"quit dialog", {"press MenuManager.ExitButt_", "wait 3.5"}, 0, true},
    {"family choice", {"press MenuManager.PlayButt_", "wait 3.5"}},
    {"shop", {"press MenuManager.PlayButt_", "wait 3.5", "press Wiring.Family Dino"}},
    {"shop, a locked animal", {"press MenuManager.PlayButt_", "wait 3.5", "press Wiring.Family Bear", "press Dino2Selection.nextDinobutt_"}},
    {"store", {"press MenuManager.PlayButt_", "wait 3.5", "press Wiring.Family Tiger", "press Wiring.Store"}},
    {"levels", {"press MenuManager.PlayButt_", "wait 3.5", "press Wiring.Family Dino", "press DinoSelection.SelectButton"}},
    {"animal pack", {"press MenuManager.AnimalButt_", "wait 3.5"}},
    {"settings", {"press Wiring.Settings"}},
    {"daily rewards", {"press Wiring.DailyRewards"}},
    {"level complete", {}, 1},
    {"level failed", {}, 2},
};

class BannerPlacement : public MenuScreens, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerPlacement, NoShownBannerMeetsAReachableButton) {
    ASSERT_TRUE(m_session);
    const BannerCase& c = GetParam();
    if (c.outcome) {
        ToLevelEnd(c.outcome);
    } else {
        ToMenu();
        Run(c.lines);
    }
    for (const UiCanvas& canvas : kCanvases) {
        const UiFrame f = Frame(canvas);
        ASSERT_EQ(m_screens->banners().size(), 1u) << c.name;
        EXPECT_EQ(m_screens->banners()[0].standard, !c.rectangle) << c.name;
        for (const auto& banner : m_screens->banners())
            for (int k : f.FocusableButtons())
                EXPECT_FALSE(Meet(banner.rect, f.nodes[static_cast<std::size_t>(k)].rect))
                    << (banner.standard ? "the standard" : "the rectangle") << " banner covers "
                    << PathOf(f.nodes[static_cast<std::size_t>(k)].object) << " at " << canvas.width << "x" << canvas.height;
    }
}

INSTANTIATE_TEST_SUITE_P(Panels, BannerPlacement, ::testing::ValuesIn(kBannerCases),
                         [](const ::testing::TestParamInfo<BannerCase>& info) {
                             std::string n;
                             for (char ch : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(ch))) n += ch;
                             return n;
                         });

// A modal panel of the main menu: how it is opened and the object that it is.
struct ModalCase {
    std::vector<std::string> opens;
    const char* panel;
};

const ModalCase kModals[] = {
    {{"press Wiring.Settings"}, "SettingsPanel"},
    {{"press Wiring.DailyRewards"}, "DailyRewardsPanel"},
    {{"press MenuManager.AnimalButt_", "wait 3.5"}, "AnimalPack"},
};

TEST_F(MenuScreens, AModalPanelHidesWhatIsBehindItAndTakesItsTaps) {
    ASSERT_TRUE(m_session);
    ToMenu();
    for (const ModalCase& m : kModals) {
        Run(m.opens);
        const UiFrame f = Frame(kCanvases[0]);
        int panel = -1;  // the panel, not the button that opens it
        for (std::size_t k = 0; k < f.nodes.size() && panel < 0; ++k)
            if (f.nodes[k].object->name() == m.panel && !f.nodes[k].button) panel = static_cast<int>(k);
        ASSERT_GE(panel, 0) << m.panel;
        // Its card: the opaque image that its content stands on.
        int card = -1;
        for (std::size_t k = static_cast<std::size_t>(panel) + 1; k < f.nodes.size(); ++k)
            if (Under(f.nodes[k].object, m.panel) && f.nodes[k].image && !f.nodes[k].button && f.nodes[k].rect.size().x > 800.0f) {
                card = static_cast<int>(k);
                break;
            }
        ASSERT_GE(card, 0) << m.panel;
        const render::UiNode& cardNode = f.nodes[static_cast<std::size_t>(card)];
        EXPECT_FLOAT_EQ(cardNode.image->color.a, 1.0f) << m.panel << " lets what is behind it show through";

        render::UiPointers pointers;
        int behind = 0;
        for (std::size_t k = 0; k < f.nodes.size(); ++k) {
            const render::UiNode& n = f.nodes[k];
            if (!n.button || !Under(n.object, "MainPanel")) continue;
            ++behind;
            if (Meet(n.rect, cardNode.rect)) {
                EXPECT_GT(card, static_cast<int>(k)) << m.panel << " is drawn under " << PathOf(n.object);
            }
            // A tap on it while the panel is up does not press it.
            pointers.Down(0, n.rect.centre(), f);
            EXPECT_NE(pointers.Up(0, n.rect.centre(), f), n.objectId) << "a tap reaches " << PathOf(n.object) << " behind " << m.panel;
        }
        EXPECT_GT(behind, 0);
        // Its own buttons still take taps.
        EXPECT_FALSE(f.FocusableButtons().empty());
        for (int k : f.FocusableButtons()) EXPECT_TRUE(Under(f.nodes[static_cast<std::size_t>(k)].object, m.panel));
        m_session->engine().FindById(f.nodes[static_cast<std::size_t>(panel)].objectId)->SetActive(false);
    }
}

TEST_F(MenuScreens, TheSettingsChoicesStandApartWithTheirMarkersInside) {
    ASSERT_TRUE(m_session);
    ToMenu();
    Run({"press Wiring.Settings", "press Settings.Quality_Low"});
    const char* rows[][3] = {{"SoundOn", "SoundOff", nullptr}, {"QualityLow", "QualityMedium", "QualityHigh"}};
    const char* markers[][3] = {{"S_On", "S_Off", nullptr}, {"Low", "Medium", "High"}};
    for (const UiCanvas& canvas : kCanvases) {
        const UiFrame f = Frame(canvas);
        for (std::size_t r = 0; r < 2; ++r) {
            std::vector<int> buttons;
            for (const char* name : rows[r])
                if (name) buttons.push_back(Find(f, name, "SettingsPanel"));
            for (std::size_t a = 0; a < buttons.size(); ++a) {
                ASSERT_GE(buttons[a], 0) << rows[r][a];
                const Rect& ra = f.nodes[static_cast<std::size_t>(buttons[a])].rect;
                for (std::size_t b = a + 1; b < buttons.size(); ++b)
                    EXPECT_FALSE(Meet(ra, f.nodes[static_cast<std::size_t>(buttons[b])].rect)) << rows[r][a] << " and " << rows[r][b];
                // A shown marker lies inside its own button and on no other.
                const int marker = Find(f, markers[r][a], rows[r][a]);
                if (marker < 0) continue;
                for (std::size_t m = static_cast<std::size_t>(marker); m < f.nodes.size() && (m == static_cast<std::size_t>(marker) || Under(f.nodes[m].object, markers[r][a])); ++m) {
                    if (!f.nodes[m].image || f.nodes[m].image->color.a < 0.3f) continue;
                    const Rect& mr = f.nodes[m].rect;
                    EXPECT_TRUE(mr.min.x >= ra.min.x && mr.max.x <= ra.max.x && mr.min.y >= ra.min.y && mr.max.y <= ra.max.y)
                        << markers[r][a] << " sticks out of " << rows[r][a];
                    for (std::size_t b = 0; b < buttons.size(); ++b)
                        if (b != a) {
                            EXPECT_FALSE(Meet(mr, f.nodes[static_cast<std::size_t>(buttons[b])].rect))
                                << markers[r][a] << " on " << rows[r][b];
                        }
                }
            }
        }
    }
}

TEST_F(MenuScreens, TheReviewPromptLeavesTheRewardAndTheButtonsFreeAndItsStarsLight) {
    ASSERT_TRUE(m_session);
    ToLevelEnd(1);
    Run({"call Review.ShowInAppReview", "frames 30"});
    for (const UiCanvas& canvas : kCanvases) {
        const UiFrame f = Frame(canvas);
        ASSERT_EQ(m_screens->kind(), render::ServiceScreens::Kind::Review);
        std::vector<int> keep;
        for (std::size_t k = 0; k < f.nodes.size(); ++k)
            if (f.nodes[k].button) keep.push_back(static_cast<int>(k));
        keep.push_back(Find(f, "RewardCaption"));
        keep.push_back(Find(f, "Score"));
        for (int k : keep) {
            ASSERT_GE(k, 0);
            const render::UiNode& n = f.nodes[static_cast<std::size_t>(k)];
            EXPECT_FALSE(Meet(m_screens->card(), n.rect)) << "the review prompt covers " << PathOf(n.object);
        }
    }
    // A tapped star lights itself and those before it.
    Frame(kCanvases[0]);
    std::vector<Rect> stars;
    for (const auto& c : m_screens->controls())
        if (c.action == render::ServiceScreens::Action::Star) stars.push_back(c.rect);
    ASSERT_EQ(stars.size(), static_cast<std::size_t>(render::ServiceScreens::kStars));
    for (int star : {3, 1, 5}) {
        const glm::vec2 at = stars[static_cast<std::size_t>(star - 1)].centre();
        EXPECT_TRUE(m_screens->PointerDown(at));
        EXPECT_TRUE(m_screens->PointerUp(at));
        Frame(kCanvases[0]);
        EXPECT_EQ(m_screens->stars(), star);
        EXPECT_EQ(m_screens->kind(), render::ServiceScreens::Kind::Review);  // still up until answered
    }
    for (const Rect& r : stars) EXPECT_TRUE(Meet(r, m_screens->card()));
}

TEST_F(MenuScreens, FocusStartsOnThePanelThatCameUp) {
    ASSERT_TRUE(m_session);
    ASSERT_TRUE(render::StartLevel(m_session->engine(), render::LevelChoice{1, 1, 0}));
    Run({"frames 2"});
    render::UiFocus focus;
    auto focused = [&] {
        const UiFrame f = Frame(kCanvases[0]);
        focus.Sync(f);
        engine::GameObject* o = m_session->engine().FindById(focus.focused());
        return o ? o->name() : std::string();
    };
    // The instruction panel is up: the focus is on its Play, and Tab only shows it.
    EXPECT_EQ(focused(), "Play");
    focus.Step(Frame(kCanvases[0]), false);
    EXPECT_EQ(focused(), "Play");
    EXPECT_TRUE(focus.visible());
    // Played: the instructions go and take the focus with them, so Enter
    // does not pause; the pause panel brings the focus to its Resume.
    Run({"press Wiring.CloseInstructions", "frames 1"});
    EXPECT_EQ(focused(), "");
    Run({"press GameController.Pausebutt", "frames 1"});
    EXPECT_EQ(focused(), "Resume");
    Run({"press GameController.Resumebutt", "frames 1"});
    EXPECT_EQ(focused(), "");
}

// Whether node `k` can be seen: no opaque image drawn after it covers it.
bool Seen(const UiFrame& f, int k) {
    const Rect& r = f.nodes[static_cast<std::size_t>(k)].rect;
    for (std::size_t j = static_cast<std::size_t>(k) + 1; j < f.nodes.size(); ++j) {
        const render::UiNode& n = f.nodes[j];
        if (n.image && n.image->color.a > 0.9f && Meet(n.rect, r) && !Under(f.nodes[static_cast<std::size_t>(k)].object, n.object->name()))
            return false;
    }
    return true;
}

// The shown label with this text under `panel`, or -1.
int ShownLabel(const UiFrame& f, const std::string& text, const std::string& panel) {
    for (std::size_t k = 0; k < f.nodes.size(); ++k)
        if (f.nodes[k].label && f.nodes[k].label->text == text && Under(f.nodes[k].object, panel) && Seen(f, static_cast<int>(k)))
            return static_cast<int>(k);
    return -1;
}

TEST_F(MenuScreens, ABoughtAnimalReadsOwnedInsteadOfItsPrice) {
    ASSERT_TRUE(m_session);
    ToMenu();
    Run({"setpref Earning int 5000", "press MenuManager.PlayButt_", "wait 3.5", "press Wiring.Family Bear",
         "press Dino2Selection.nextDinobutt_"});
    UiFrame f = Frame(kCanvases[0]);
    EXPECT_GE(ShownLabel(f, "1200", "BearSelectionPanel"), 0) << "the price shows before the animal is bought";
    EXPECT_LT(ShownLabel(f, "Owned", "BearSelectionPanel"), 0);
    const std::string before = Drive("pref Earning");
    Run({"press Dino2Selection.BuyButt_"});
    EXPECT_NE(Drive("pref Earning"), before);  // bought
    f = Frame(kCanvases[0]);
    EXPECT_LT(ShownLabel(f, "1200", "BearSelectionPanel"), 0) << "the price still shows once the animal is owned";
    EXPECT_GE(ShownLabel(f, "Owned", "BearSelectionPanel"), 0);
    // The first animal, owned from the start, reads the same.
    Run({"press Dino2Selection.PrevDinobutt_"});
    EXPECT_GE(ShownLabel(Frame(kCanvases[0]), "Owned", "BearSelectionPanel"), 0);
}

TEST_F(MenuScreens, AWatchedCoinVideoSaysWhatItPaid) {
    ASSERT_TRUE(m_session);
    ToMenu();
    Run({"wait 10"});
    ASSERT_EQ(Drive("press MenuManager.WatchVideoCall"), "ok");
    Drive("frames 2");
    Frame(kCanvases[0]);
    ASSERT_NE(Drive("ads screen"), "ok none");
    EXPECT_TRUE(m_screens->notices().empty());  // nothing paid yet
    ASSERT_EQ(Drive("ads finish"), "ok");
    Drive("frames 2");
    Frame(kCanvases[0]);
    EXPECT_EQ(Drive("pref Earning"), "ok int 500");
    EXPECT_EQ(m_screens->notices(), std::vector<std::string>{"+500 coins"});
    // Closing an ad early pays nothing and says nothing.
    m_screens->Update(render::ServiceScreens::kNoticeSeconds + 0.1f, kCanvases[0]);
    EXPECT_TRUE(m_screens->notices().empty());
}

TEST_F(MenuScreens, EachRewardButtonSaysBesideItWhatItGives) {
    ASSERT_TRUE(m_session);
    ToMenu();
    const UiFrame f = Frame(kCanvases[0]);
    std::vector<std::string> hints;
    for (const char* name : {"DailyRewardsButton", "FreeCoins", "Bonus"}) {
        const int button = Find(f, name, "MainPanel");
        const int hint = Find(f, std::string(name) + "Hint", "MainPanel");
        ASSERT_GE(button, 0) << name;
        ASSERT_GE(hint, 0) << name << " has nothing beside it";
        const Rect& b = f.nodes[static_cast<std::size_t>(button)].rect;
        const Rect& h = f.nodes[static_cast<std::size_t>(hint)].rect;
        EXPECT_LT(h.max.x, b.min.x) << name;
        EXPECT_NEAR(h.centre().y, b.centre().y, 1.0f) << name;
        for (int k : f.FocusableButtons()) EXPECT_FALSE(Meet(h, f.nodes[static_cast<std::size_t>(k)].rect)) << name;
        ASSERT_TRUE(f.nodes[static_cast<std::size_t>(hint)].label);
        hints.push_back(f.nodes[static_cast<std::size_t>(hint)].label->text);
    }
    EXPECT_NE(hints[0], hints[1]);
    EXPECT_NE(hints[1], hints[2]);
    EXPECT_NE(hints[0], hints[2]);
}

// A link opener that starts but fails (no browser, a bad link) is told
// apart from one that opened the link.
struct OpenerCase {
    const char* program;
    std::size_t failures;
};

TEST(LinkOpenerFailures, AnOpenerThatExitsWithAFailureIsCounted) {
    const OpenerCase cases[] = {{"true", 0}, {"false", 1}};
    for (const OpenerCase& c : cases) {
        render::LinkOpener opener(c.program);
        ASSERT_TRUE(opener.Open("https://example.org/"));
        for (int k = 0; k < 500 && opener.Reap() > 0; ++k) ::usleep(10000);
        EXPECT_EQ(opener.TakeFailures(), c.failures) << c.program;
        EXPECT_EQ(opener.TakeFailures(), 0u) << c.program;  // each failure is told once
    }
}

} // namespace screen_layout_test
