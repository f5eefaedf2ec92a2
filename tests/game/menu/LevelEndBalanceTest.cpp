// The level end's coin balance: beside the reward on the complete panel and
// on the failed panel, the balance the player really has, kept up to date
// as coins come in; and each way on says what it leads to and goes with it.
#include <gtest/gtest.h>

#include <memory>

#include "MenuFixture.h"
#include "game/Script/GameOver.h"
#include "services/SimulatedServices.h"

namespace level_end_balance_test {

using menutest::MenuFixture;

class LevelEndBalanceTest : public MenuFixture {
protected:
    void EndLevel(int outcome, int level, int balance) {
        game::FamilyFlag(game::Family::Dino) = 1;
        Store().SetInt("dCity", 1);
        Store().SetInt("dRural", 0);
        Store().SetInt("dLevel_1", level);
        Store().SetInt("UnlocLeveld_1", level + 1);
        Store().SetInt("Earning", balance);
        GameController::GameOver = outcome;
        ASSERT_TRUE(Eng().LoadNow("GameOver"));
        Frames(1);
    }
    static std::string Text(const engine::Handle<engine::GameObject>& panel, const char* name) {
        const engine::GameObject* o = panel ? panel->FindChild(name) : nullptr;
        if (!o || !o->activeInHierarchy()) return "(not shown)";
        return o->GetComponent<engine::Label>()->text;
    }
    GameOver* End() const { return Find<GameOver>(); }

    std::unique_ptr<services::SimulatedServices> simulated =
        services::SimulatedServices::Install(Eng(), services::ServiceOptions{});
};

TEST_F(LevelEndBalanceTest, ThePanelShowsTheBalanceAndFollowsItAsCoinsComeIn) {
    struct Case {
        int outcome;
        int balance;
        const char* shown;  // the balance shown once the level end has paid
    };
    for (const Case c : {Case{1, 1000, "1500"}, Case{2, 700, "700"}, Case{1, 0, "500"}}) {
        SCOPED_TRACE(c.shown);
        GameController::PropsScore = 0;
        AnimalAttack::Currentscore = 0;
        EndLevel(c.outcome, 0, c.balance);
        const auto& panel = c.outcome == 1 ? End()->CompletePanel : End()->FailPanel;
        EXPECT_EQ(Text(panel, "BalanceCaption"), "Coins");
        EXPECT_EQ(Text(panel, "Balance"), c.shown);
        // A coin video pays later: the balance shown follows.
        Store().SetInt("Earning", std::stoi(c.shown) + 500);
        Frames(1);
        EXPECT_EQ(Text(panel, "Balance"), std::to_string(std::stoi(c.shown) + 500));
    }
}

TEST_F(LevelEndBalanceTest, EachWayOnSaysWhereItLeadsAndGoesWithIt) {
    struct Case {
        int level;        // the level just completed
        bool nextShown;   // the last level has no Next
    };
    for (const Case c : {Case{0, true}, Case{9, false}}) {
        SCOPED_TRACE(c.level);
        EndLevel(1, c.level, 0);
        const engine::Handle<engine::GameObject>& panel = End()->CompletePanel;
        for (const char* button : {"Next", "Restart", "Home"}) {
            SCOPED_TRACE(button);
            const engine::GameObject* b = panel->FindChild(button);
            ASSERT_NE(b, nullptr);
            const engine::GameObject* back = b->FindChild("CaptionBack");
            ASSERT_NE(back, nullptr);
            const bool expected = std::string(button) != "Next" || c.nextShown;
            EXPECT_EQ(back->activeInHierarchy(), expected);
            EXPECT_FALSE(back->FindChild("Caption")->GetComponent<engine::Label>()->text.empty());
        }
    }
}

} // namespace level_end_balance_test
