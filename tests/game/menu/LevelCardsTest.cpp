// The level selection's buttons drawn as cards: a padlock on each locked
// level, a star on the next level to play, the level's number large, and the
// marks inside their card.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "game/Script/LevelSelection_dino.h"
#include "game/Script/LevelSelection_dino3.h"
#include "engine/UIRect.h"

namespace level_cards_test {

using menutest::MenuFixture;

// The named mark anywhere under the card, shown in the hierarchy.
bool MarkShown(const engine::GameObject* card, const char* name) {
    for (std::size_t k = 0; k < card->childCount(); ++k) {
        const engine::GameObject* child = card->GetChild(k);
        // A mark that is active itself but lies under a hidden parent does not count as shown. The
        // search then goes on, so another mark of the same name can still be found.
        if (child->name() == name && child->activeInHierarchy()) return true;
        if (MarkShown(child, name)) return true;
    }
    return false;
}

// Sets up a family's level selection with chosen numbers of open levels. ShowWith() saves both
// counts before loading the menu and activates the screen last, so the cards are drawn from those
// counts. The screen is activated directly, without going through the animal selection.
class LevelCardsTest : public MenuFixture {
protected:
    template <class L>
    L* ShowWith(const char* cityKey, int cityOpen, const char* villageKey, int villageOpen) {
        Store().SetInt(cityKey, cityOpen);
        Store().SetInt(villageKey, villageOpen);
        LoadMenu();
        L* levels = Find<L>();
        levels->gameObject()->SetActive(true);
        return levels;
    }
};

TEST_F(LevelCardsTest, LockedCardsCarryAPadlockAndTheNextLevelAStar) {
    using Buttons = std::vector<engine::Handle<engine::Button>>;
    struct Case {
        bool gorilla;
        int cityOpen, villageOpen;
    };
    for (const Case c : {Case{false, 4, 1}, Case{true, 10, 7}}) {
        Buttons city, village;
        // The two screens are separate types, so each branch copies its button handles into the
        // common lists.
        if (c.gorilla) {
            auto* l = ShowWith<LevelSelection_dino3>("UnlocLeveldino3_1", c.cityOpen, "UnlocLeveldino3_2", c.villageOpen);
            city = l->levelButton_1, village = l->levelButton_2;
        } else {
            auto* l = ShowWith<LevelSelection_dino>("UnlocLeveld_1", c.cityOpen, "UnlocLeveld_2", c.villageOpen);
            city = l->levelButton_1, village = l->levelButton_2;
        }
        // Pointers in the pairs avoid copying the lists.
        for (const auto& [buttons, open] : {std::pair{&city, c.cityOpen}, std::pair{&village, c.villageOpen}}) {
            ASSERT_EQ(buttons->size(), 10u);
            for (std::size_t k = 0; k < buttons->size(); ++k) {
                SCOPED_TRACE(testing::Message() << "open " << open << ", level " << k + 1);
                const engine::GameObject* card = (*buttons)[k]->gameObject();
                // With 4 open, positions 0 to 3 are free, 4 to 9 carry the padlock, and the star
                // sits on position 3. With 10 open there is no padlock, and the star is on the
                // last card.
                EXPECT_EQ(MarkShown(card, "LockMark"), static_cast<int>(k) >= open);
                EXPECT_EQ(MarkShown(card, "NextMark"), static_cast<int>(k) == open - 1);
            }
        }
    }
}

TEST_F(LevelCardsTest, TheNumberIsLargeAndThePadlockStaysInsideTheCard) {
    auto* levels = ShowWith<LevelSelection_dino>("UnlocLeveld_1", 1, "UnlocLeveld_2", 1);
    engine::GameObject* card = levels->levelButton_1[0]->gameObject();
    const engine::GameObject* number = card->FindChild("Number");
    ASSERT_NE(number, nullptr);
    EXPECT_GE(number->GetComponent<engine::Label>()->fontSize, 72.0f);
    // The lock overlay fills the card; the padlock's rectangle lies within it.
    const auto* cardRect = card->GetComponent<engine::UIRect>();
    // The offsets alone give the size when the card's anchors coincide. A card stretched with its
    // parent would need the parent's size too.
    const glm::vec2 size = cardRect->offsetMax - cardRect->offsetMin;
    // Relies on the lock overlay being the card's first child.
    const engine::GameObject* mark = card->GetChild(0)->FindChild("LockMark");
    ASSERT_NE(mark, nullptr);
    const auto* rect = mark->GetComponent<engine::UIRect>();
    // A corner is the anchor's share of the parent's size plus the offset: on a card 200 wide,
    // anchor 0.5 with offset 20 would give 120.
    const glm::vec2 low = rect->anchorMin * size + rect->offsetMin, high = rect->anchorMax * size + rect->offsetMax;
    EXPECT_GE(low.x, 0.0f);
    EXPECT_GE(low.y, 0.0f);
    EXPECT_LE(high.x, size.x);
    EXPECT_LE(high.y, size.y);
}

} // namespace level_cards_test
