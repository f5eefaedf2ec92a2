// The four families' animal selection and coin shop, on the menu scene as
// the game builds it: the first-run grant, owning, browsing, buying and
// selecting, and the family flags.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "MenuFixture.h"
#include "game/Script/Dino2Selection.h"
#include "game/Script/Dino3Selection.h"
#include "game/Script/Dino4Selection.h"
#include "game/Script/DinoSelection.h"
#include "game/Script/LevelSelection_dino3.h"

namespace family_selection_test {

using menutest::MenuFixture;

// Drives the shop by tapping the menu's buttons and compares what the screens show with what the
// store holds. SetUp() loads the menu and opens the animal selection, which pays the first-run
// grant, gives away the first animals and clears the family flags. Tests then open a family,
// browse by position from 0, and buy or select there. The save store, the static family flags and
// each controller's Instance are shared state, so values a screen reads on opening must be saved
// before it opens.
class FamilySelectionTest : public MenuFixture {
protected:
    void SetUp() override {
        LoadMenu();
        OpenAnimalSelection();
    }
    void OpenFamily(const char* family) { Tap(Wiring("Family", family)); }
    // The flags are 0 or 1, so a sum of 1 means that exactly one family is selected.
    static int Flags() {
        return DinoSelection::dinoselect + Dino2Selection::bearselect + Dino3Selection::gorillaselect +
               Dino4Selection::tigerselect;
    }
};

TEST_F(FamilySelectionTest, SetUpShowsTheFirstAnimalOwnedWithItsPriceAndTheGrant) {
    OpenFamily("Dino");
    auto* dino = DinoSelection::Instance.get();
    // Stops the test here, since the lines below go through the pointer.
    ASSERT_NE(dino, nullptr);
    ASSERT_EQ(dino->Dino.size(), 3u);
    EXPECT_TRUE(Shown(dino->Dino[0]));
    EXPECT_FALSE(Shown(dino->Dino[1]));
    EXPECT_FALSE(Shown(dino->Dino[2]));
    EXPECT_FALSE(Shown(dino->Leftbutton));
    EXPECT_TRUE(Shown(dino->RightButton));
    // Position 0 is already owned, so there is nothing to buy, and it is the first, so there is no
    // way left.
    EXPECT_FALSE(Shown(dino->BuyButton));
    EXPECT_TRUE(dino->SelectButton->interactable);
    // Set-up keeps the price of the owned first animal on show.
    EXPECT_EQ(dino->DinoPrice->text, std::to_string(dino->Price[0]));
    EXPECT_EQ(dino->TotalEarning->text, "500");
}

TEST_F(FamilySelectionTest, PricesRiseWithPositionAndMatchTheAnimals) {
    // No family has been opened here: opening the animal selection is enough for the four
    // instances to exist with their prices.
    const std::vector<std::vector<int>> prices{DinoSelection::Instance->Price, Dino2Selection::Instance->Price,
                                               Dino3Selection::Instance->Price, Dino4Selection::Instance->Price};
    for (const auto& price : prices) {
        // Has to be an ASSERT, because the next lines index up to price[2].
        ASSERT_EQ(price.size(), 3u);
        EXPECT_LT(price[0], price[1]);
        EXPECT_LT(price[1], price[2]);
    }
    EXPECT_EQ(Dino2Selection::Instance->Bear.size(), 3u);
    EXPECT_EQ(Dino3Selection::Instance->Gorilla.size(), 3u);
    EXPECT_EQ(Dino4Selection::Instance->Tiger.size(), 3u);
}

TEST_F(FamilySelectionTest, EveryFamilysFirstAnimalIsOwnedOnceTheAnimalSelectionOpens) {
    // The Bear and the Tiger share "dino4Unlock".
    for (const char* key : {"DinoUnlock0", "dino4Unlock0", "dino3Unlock0"}) EXPECT_EQ(Store().GetInt(key), 1) << key;
    // An animal not owned has no key at all, not a key holding 0.
    for (const char* key : {"DinoUnlock1", "dino4Unlock1", "dino3Unlock1"}) EXPECT_FALSE(Store().HasKey(key)) << key;
}

TEST_F(FamilySelectionTest, BrowsingShowsOneAnimalAtATimeAndItsOwnership) {
    OpenFamily("Dino");
    auto* dino = DinoSelection::Instance.get();

    Tap(dino->RightButton);
    EXPECT_FALSE(Shown(dino->Dino[0]));
    EXPECT_TRUE(Shown(dino->Dino[1]));
    EXPECT_TRUE(Shown(dino->Leftbutton));
    EXPECT_EQ(dino->DinoPrice->text, std::to_string(dino->Price[1]));
    // Position 1 is not owned yet, so Buy appears and Select is blocked. The two change places
    // once the animal is bought.
    EXPECT_TRUE(Shown(dino->BuyButton));
    EXPECT_FALSE(dino->SelectButton->interactable);

    Tap(dino->RightButton);
    EXPECT_TRUE(Shown(dino->Dino[2]));
    EXPECT_FALSE(Shown(dino->RightButton));
    // Past the last animal nothing moves.
    dino->nextDinobutt_();
    EXPECT_TRUE(Shown(dino->Dino[2]));
    EXPECT_EQ(dino->DinoPrice->text, std::to_string(dino->Price[2]));

    // Two taps go from position 2 over 1 to 0, which must restore the buttons as they were at the
    // start.
    Tap(dino->Leftbutton);
    Tap(dino->Leftbutton);
    EXPECT_TRUE(Shown(dino->Dino[0]));
    EXPECT_FALSE(Shown(dino->Dino[1]));
    EXPECT_FALSE(Shown(dino->Leftbutton));
    EXPECT_TRUE(Shown(dino->RightButton));
    EXPECT_FALSE(Shown(dino->BuyButton));
    EXPECT_TRUE(dino->SelectButton->interactable);
    // The unlock display empties the price of an owned animal.
    EXPECT_EQ(dino->DinoPrice->text, "");
    // Called directly, as the left button is hidden at position 0. The position must not fall to
    // -1.
    dino->PrevDinobutt_();
    EXPECT_TRUE(Shown(dino->Dino[0]));
}

TEST_F(FamilySelectionTest, BuyingNeedsTheWholePriceAndOtherwiseOpensTheStore) {
    OpenFamily("Gorilla");
    auto* gorilla = Dino3Selection::Instance.get();
    Tap(gorilla->RightButton);
    const int price = gorilla->Price[1];

    // One coin short is the closest balance that must still be refused.
    Store().SetInt("Earning", price - 1);
    Tap(gorilla->BuyButton);
    EXPECT_TRUE(Shown(gorilla->StorePanel));
    EXPECT_FALSE(Shown(gorilla->GorillaSelectionPanel));
    // A refused purchase takes no coins and writes no key.
    EXPECT_EQ(Store().GetInt("Earning"), price - 1);
    EXPECT_FALSE(Store().HasKey("dino3Unlock1"));

    // The store closes back onto the panel it replaced.
    Tap(Wiring("CloseStore"));
    EXPECT_FALSE(Shown(gorilla->StorePanel));
    ASSERT_TRUE(Shown(gorilla->GorillaSelectionPanel));

    // A balance equal to the price is enough and leaves exactly 0.
    Store().SetInt("Earning", price);
    Tap(gorilla->BuyButton);
    EXPECT_EQ(Store().GetInt("Earning"), 0);
    EXPECT_EQ(gorilla->TotalEarning->text, "0");
    EXPECT_EQ(Store().GetInt("dino3Unlock1"), 1);
    EXPECT_FALSE(Shown(gorilla->BuyButton));
    EXPECT_TRUE(gorilla->SelectButton->interactable);
    // Bought, not selected; the price stays on show.
    EXPECT_FALSE(Store().HasKey("Dino3"));
    EXPECT_EQ(Dino3Selection::gorillaselect, 0);
    EXPECT_EQ(gorilla->GorillaPrice->text, std::to_string(price));
}

// Taken as it stands, a balance of -5000 would be less than a price of 0 and open the store.
// Counted as 0, it covers the price, and 0 - 0 = 0 is written back over the damaged value.
TEST_F(FamilySelectionTest, ADamagedBalanceCountsAsNoCoins) {
    for (const int damaged : {-5000, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(damaged);
        Store().SetInt("Earning", damaged);
        // The first round buys this animal. Without the delete, the second round would find it
        // owned and have nothing to buy.
        Store().DeleteKey("dino4Unlock1");
        // The menu is loaded again so that the family reads the balance just saved. The grant was
        // already paid in SetUp(), so it does not add 500 here.
        LoadMenu();
        OpenAnimalSelection();
        OpenFamily("Bear");
        auto* bear = Dino2Selection::Instance.get();
        EXPECT_EQ(bear->TotalEarning->text, "0");
        // With the price made 0, no coins are enough, and the balance written is 0.
        Tap(bear->RightButton);
        bear->Price[1] = 0;
        Tap(bear->BuyButton);
        EXPECT_FALSE(Shown(bear->StorePanel));
        EXPECT_EQ(Store().GetInt("dino4Unlock1"), 1);
        EXPECT_EQ(Store().GetInt("Earning"), 0);
        EXPECT_EQ(bear->TotalEarning->text, "0");
    }
}

TEST_F(FamilySelectionTest, TheStoreButtonOpensTheStoreAndClosesBackToTheFamily) {
    OpenFamily("Tiger");
    // Opens the store without a failed purchase. Closing it must still lead back to the Tiger
    // panel, not to a fixed family.
    Tap(Wiring("Store"));
    EXPECT_TRUE(Shown(Dino4Selection::Instance->StorePanel));
    EXPECT_FALSE(Shown(Dino4Selection::Instance->TigerSelectionPanel));
    Tap(Wiring("CloseStore"));
    EXPECT_TRUE(Shown(Dino4Selection::Instance->TigerSelectionPanel));
}

TEST_F(FamilySelectionTest, BearAndTigerOwnTheSamePositionsTogether) {
    // Enough coins for both purchases, so neither tap on Buy ends up in the store.
    Store().SetInt("Earning", 100000);
    OpenFamily("Bear");
    auto* bear = Dino2Selection::Instance.get();
    Tap(bear->RightButton);
    Tap(bear->BuyButton);
    Tap(Wiring("Back"));

    OpenFamily("Tiger");
    auto* tiger = Dino4Selection::Instance.get();
    Tap(tiger->RightButton);
    // The Tiger's position 1 was paid for in the Bear's shop, through the shared key
    // "dino4Unlock1".
    EXPECT_FALSE(Shown(tiger->BuyButton));
    EXPECT_TRUE(tiger->SelectButton->interactable);
    // Position 2 is bought from the Tiger's side, so that sharing is exercised in both directions.
    Tap(tiger->RightButton);
    Tap(tiger->BuyButton);
    Tap(Wiring("Back"));

    OpenFamily("Bear");
    // Positions 1 and 2 are both owned by now, so Buy must be hidden at either of them.
    Tap(bear->RightButton);
    EXPECT_FALSE(Shown(bear->BuyButton));
    // The Gorilla keeps its own keys.
    EXPECT_FALSE(Store().HasKey("dino3Unlock1"));
}

TEST_F(FamilySelectionTest, SelectWritesTheAnimalSetsOnlyItsFlagAndOpensItsLevels) {
    // Saved before the family opens, so that position 2 can be selected without buying it.
    Store().SetInt("dino3Unlock2", 1);
    OpenFamily("Gorilla");
    auto* gorilla = Dino3Selection::Instance.get();
    Tap(gorilla->RightButton);
    Tap(gorilla->RightButton);
    Tap(gorilla->SelectButton);
    EXPECT_EQ(Store().GetInt("Dino3"), 2);
    EXPECT_EQ(Dino3Selection::gorillaselect, 1);
    // Together with the line above, a sum of 1 proves that the other three flags are 0.
    EXPECT_EQ(Flags(), 1);
    EXPECT_FALSE(Shown(Menu()->AnimalSelection));
    auto* levels = Find<LevelSelection_dino3>();
    ASSERT_NE(levels, nullptr);
    EXPECT_TRUE(levels->gameObject()->activeInHierarchy());
}

TEST_F(FamilySelectionTest, OnlyTheLastSelectedFamilyIsFlaggedAfterGoingBack) {
    OpenFamily("Dino");
    Tap(DinoSelection::Instance->SelectButton);
    // Without this flag set first, finding it at 0 further down would prove nothing.
    ASSERT_EQ(DinoSelection::dinoselect, 1);
    Tap(Wiring("Back"));  // level selection -> Dino selection
    Tap(Wiring("Back"));  // Dino selection -> family choice
    OpenFamily("Bear");
    Tap(Dino2Selection::Instance->SelectButton);
    EXPECT_EQ(DinoSelection::dinoselect, 0);
    EXPECT_EQ(Dino2Selection::bearselect, 1);
    EXPECT_EQ(Flags(), 1);
    EXPECT_EQ(Store().GetInt("Dino2"), 0);
}

TEST_F(FamilySelectionTest, ReturningToTheMainMenuAndPlayingAgainClearsTheFlag) {
    OpenFamily("Tiger");
    Tap(Dino4Selection::Instance->SelectButton);
    Tap(Wiring("Back"));
    Tap(Wiring("Back"));
    Menu()->AnimalbackButt_();
    // Lets three seconds of frames pass for the way back to the main menu before the selection is
    // opened again.
    Frames(menutest::kThreeSeconds);
    OpenAnimalSelection();
    EXPECT_EQ(Flags(), 0);
}

// One row of the grant table. An absent "First" means that the grant is still due, and a saved 1
// means that it was paid. Optionals keep an absent key apart from a saved value.
struct Grant {
    std::optional<int> first, earning;  // saved before the menu; none: absent
    int after;                          // "Earning" once the animal selection has opened
    const char* shown;                  // the balance label
};

// GoogleTest finds this by argument-dependent lookup and prints it for a failing row. It has to
// stay in the namespace of Grant.
void PrintTo(const Grant& g, std::ostream* os) {
    *os << "First " << (g.first ? std::to_string(*g.first) : "absent") << ", Earning "
        << (g.earning ? std::to_string(*g.earning) : "absent");
}

// Built on MenuFixture and not on FamilySelectionTest, whose SetUp() would pay the grant before a
// test could save its row.
class FirstRunGrantTest : public MenuFixture, public ::testing::WithParamInterface<Grant> {};

TEST_P(FirstRunGrantTest, PaysOnceOnTopOfWhatWasEarned) {
    const Grant& g = GetParam();
    // Writes just the keys the row names, so an absent one really stays absent.
    if (g.first) Store().SetInt("First", *g.first);
    if (g.earning) Store().SetInt("Earning", *g.earning);
    LoadMenu();
    // No controller has become active yet.
    EXPECT_EQ(Store().GetInt("Earning"), g.earning.value_or(0));
    OpenAnimalSelection();
    EXPECT_EQ(Store().GetInt("Earning"), g.after);
    EXPECT_EQ(Store().GetInt("First"), 1);
    EXPECT_EQ(DinoSelection::Instance->TotalEarning->text, g.shown);
    // Once: a second visit to the menu pays nothing more.
    LoadMenu();
    OpenAnimalSelection();
    EXPECT_EQ(Store().GetInt("Earning"), g.after);
}

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// With the grant due, 1200 becomes 1700, and kMax - 100 stops at kMax instead of wrapping. A
// negative balance then counts as 0 and becomes 500. With "First" at 1 nothing is written, so
// -5000 stays in the store while the label shows 0.
INSTANTIATE_TEST_SUITE_P(Menu, FirstRunGrantTest,
                         ::testing::Values(Grant{std::nullopt, std::nullopt, 500, "500"},
                                           // Coins earned before the grant (a daily reward, a coin video) are kept.
                                           Grant{std::nullopt, 1200, 1700, "1700"},
                                           Grant{std::nullopt, kMax - 100, kMax, "2147483647"},
                                           // A damaged balance counts as none.
                                           Grant{std::nullopt, -5000, 500, "500"},
                                           Grant{std::nullopt, kMin, 500, "500"},
                                           Grant{1, 1200, 1200, "1200"}, Grant{1, std::nullopt, 0, "0"},
                                           Grant{1, -5000, -5000, "0"}, Grant{1, kMin, kMin, "0"}));

TEST_F(MenuFixture, AFlagLeftFromAnEarlierVisitIsClearedWhenTheAnimalSelectionOpens) {
    // The flag is static and outlives a scene, so it is set before the load, as an earlier visit
    // would leave it.
    DinoSelection::dinoselect = 1;
    LoadMenu();
    OpenAnimalSelection();
    EXPECT_EQ(DinoSelection::dinoselect, 0);
}

// A family with one animal, built by hand: the right button stays and does nothing.
TEST_F(MenuFixture, ASingleAnimalFamilyDoesNotBrowse) {
    engine::GameObject* root = engine::GameObject::Create("Selection");
    auto* selection = root->AddComponent<DinoSelection>();
    auto button = [root](const char* name) {
        return engine::GameObject::Create(name, root)->AddComponent<engine::Button>();
    };
    // The lists and buttons are filled in before the first frame runs. The price and balance
    // labels stay unset, so set-up and browsing have to manage without them.
    selection->Dino = {engine::GameObject::Create("OnlyDino", root)};
    selection->Price = {0};
    selection->Leftbutton = button("Left");
    selection->RightButton = button("Right");
    selection->BuyButton = button("Buy");
    selection->SelectButton = button("Select");
    Frames(1);
    EXPECT_TRUE(Shown(selection->RightButton));
    // Moving on would reach position 1 of a list that holds one animal.
    selection->nextDinobutt_();
    EXPECT_TRUE(Shown(selection->Dino[0]));
    EXPECT_TRUE(selection->SelectButton->interactable);
}

} // namespace
