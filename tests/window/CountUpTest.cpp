// Coins that count up on the level end: a rising number is drawn counting
// from the old value to the new over CountUp::kSeconds, never past it, while
// the label's own text stays the real number; the reward counts from 0 and
// the balance from what it was before the reward.
#include "window/core/CountUp.h"

#include <string>

#include "RenderFixture.h"

namespace count_up_test {

using render::CountedLabel;
using render::CountUp;

constexpr float kFrame = 1.0f / 60.0f;
constexpr std::uint64_t kId = 7;

// The number drawn for kId, or the real one when nothing counts.
long long Drawn(const CountUp& c, long long real) {
    const auto shown = c.Shown(kId);
    return shown ? std::stoll(*shown) : real;
}

TEST(CountUpTest, ARiseCountsUpFromTheOldValueAndSettlesOnTheNew) {
    struct Case {
        long long from, to;
        std::optional<std::int64_t> firstFrom;  // the first sight counts from here
    };
    for (const Case c : {Case{500, 1500, std::nullopt}, Case{0, 546, std::nullopt}, Case{0, 520, 0}}) {
        SCOPED_TRACE(c.to);
        CountUp count;
        // Seen first at `from` (or at `to`, counting from firstFrom).
        const bool firstSight = c.firstFrom.has_value();
        EXPECT_EQ(count.Update({{kId, firstSight ? c.to : c.from, c.firstFrom}}, kFrame), firstSight ? 1 : 0);
        if (!firstSight) {
            EXPECT_FALSE(count.Shown(kId));
            EXPECT_EQ(count.Update({{kId, c.to, c.firstFrom}}, kFrame), 1);
        }
        long long last = Drawn(count, c.to);
        EXPECT_EQ(last, c.from);
        bool between = false;
        float t = 0.0f;
        while (count.Shown(kId) && t < 5.0f) {
            count.Update({{kId, c.to, c.firstFrom}}, kFrame);
            t += kFrame;
            const long long now = Drawn(count, c.to);
            EXPECT_GE(now, last);
            EXPECT_LE(now, c.to);
            between = between || (now > c.from && now < c.to);
            last = now;
        }
        EXPECT_TRUE(between);
        EXPECT_EQ(last, c.to);
        EXPECT_NEAR(t, CountUp::kSeconds, 2.0f * kFrame);
    }
}

TEST(CountUpTest, AFallOrAFirstSightWithoutAStartShowsAtOnce) {
    CountUp count;
    EXPECT_EQ(count.Update({{kId, 900, std::nullopt}}, kFrame), 0);
    EXPECT_FALSE(count.Shown(kId));
    EXPECT_EQ(count.Update({{kId, 400, std::nullopt}}, kFrame), 0);
    EXPECT_FALSE(count.Shown(kId));
    // A label no longer watched is forgotten: seen again, it is new.
    count.Update({}, kFrame);
    EXPECT_EQ(count.Update({{kId, 1000, std::nullopt}}, kFrame), 0);
    EXPECT_FALSE(count.Shown(kId));
}

TEST(CountUpTest, ARiseWhileCountingGoesOnFromWhatIsDrawn) {
    CountUp count;
    count.Update({{kId, 0, std::nullopt}}, kFrame);
    count.Update({{kId, 1000, std::nullopt}}, kFrame);
    for (int k = 0; k < 12; ++k) count.Update({{kId, 1000, std::nullopt}}, kFrame);
    const long long mid = Drawn(count, 1000);
    ASSERT_GT(mid, 0);
    ASSERT_LT(mid, 1000);
    EXPECT_EQ(count.Update({{kId, 1500, std::nullopt}}, kFrame), 1);
    // No jump: neither back nor on to either real number.
    EXPECT_GE(Drawn(count, 1500), mid);
    EXPECT_LT(Drawn(count, 1500), 1000);
}

// The level end as the scene builds it: reward and balance labels.
class LevelEndCountsTest : public rendertest::SceneFixture {
protected:
    engine::Label* Number(const std::string& name, engine::GameObject* parent, const std::string& text) {
        auto* l = Ui(name, parent, {0.5f, 0.5f}, {300, 100})->AddComponent<engine::Label>();
        l->text = text;
        return l;
    }
};

TEST_F(LevelEndCountsTest, TheRewardCountsFromNothingAndTheBalanceFromBeforeIt) {
    struct Case {
        const char* reward;
        const char* balance;
        std::optional<std::int64_t> rewardFrom, balanceFrom;
    };
    for (const Case c : {Case{"520", "1520", 0, 1000}, Case{"520", "520", 0, 0}, Case{"0", "700", 0, std::nullopt},
                         Case{"abc", "700", std::nullopt, std::nullopt}}) {
        SCOPED_TRACE(std::string(c.reward) + " " + c.balance);
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        engine::GameObject* panel = Panel("CompletePanel", canvas, {0.1f, 0.1f, 0.1f, 1.0f});
        Number("Score", panel, c.reward);
        Number("Balance", panel, c.balance);
        Number("Title", panel, "3");
        const render::UiFrame frame = render::BuildUiFrame({canvas}, render::UiCanvas::ForWindow(1920, 1080));
        const std::vector<CountedLabel> counts = render::LevelEndCounts(frame);
        std::optional<std::int64_t> rewardFrom, balanceFrom;
        bool sawReward = false, sawBalance = false;
        for (const CountedLabel& l : counts) {
            const std::string& name = Eng().FindById(l.id)->name();
            EXPECT_NE(name, "Title");
            if (name == "Score") sawReward = true, rewardFrom = l.firstFrom;
            if (name == "Balance") sawBalance = true, balanceFrom = l.firstFrom;
        }
        EXPECT_EQ(sawReward, c.rewardFrom.has_value());
        EXPECT_TRUE(sawBalance);
        EXPECT_EQ(rewardFrom, c.rewardFrom);
        EXPECT_EQ(balanceFrom, c.balanceFrom);
        engine::GameObject::DestroyImmediate(canvas);
    }
}

} // namespace count_up_test
