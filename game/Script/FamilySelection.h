#pragma once
// The animal selection and coin shop of one family, written once for the four
// families. Each family class derives from it (FamilySelection<DinoSelection>)
// and declares the members whose names differ per family, with pointers to
// them that this template reaches them through:
//   kFamily   the family's keys (SaveKeys)
//   kModels   the animal models, one per position
//   kPanel    the family's selection panel
//   kPriceLabel, kIndex, kFlag (its static family flag), and its static Instance.
#include <string>
#include <vector>

#include "game/Script/Coins.h"
#include "game/Script/SaveKeys.h"
#include "game/Script/SceneRefs.h"
#include "engine/Behaviour.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Prefs.h"
#include "engine/Registry.h"

template <class Self>
class FamilySelection : public engine::Behaviour {
public:
    std::vector<int> Price;                         // coins, one per animal position
    engine::Handle<engine::GameObject> StorePanel;  // shown when the coins do not suffice
    engine::Handle<engine::Button> Leftbutton;      // previous animal; hidden at the first
    engine::Handle<engine::Button> RightButton;     // next animal; hidden at the last
    engine::Handle<engine::Button> BuyButton;       // hidden while the shown animal is owned
    engine::Handle<engine::Button> SelectButton;    // not interactable while the shown animal is not owned
    engine::Handle<engine::Label> TotalEarning;     // the coin balance

    // Coins paid once, the first time any family's selection is set up.
    static constexpr int kFirstRunGrant = 500;

    // NOTE: the flag is cleared on every activation, not only the first: the
    // menu activates all four controllers together whenever the animal
    // selection opens, so a family chosen earlier in the same visit is never
    // still flagged when another family's level loads.
    void OnEnable() override { *Self::kFlag = 0; }
    // Set-up, once per visit to the menu.
    void Start() override;

    void nextDinobutt_();
    void PrevDinobutt_();
    void BuyButt_();
    void SelectButton_();
    // Buy button, Select button and price label for the shown animal.
    void DinoUnlock();

protected:
    // The members the four families share; the family adds its own names.
    static engine::ClassBuilder<Self> DescribeShared(const char* className);

private:
    static const game::FamilyKeys& Keys() { return game::SaveKeys::Of(Self::kFamily); }
    Self& self() { return static_cast<Self&>(*this); }
    std::vector<engine::Handle<engine::GameObject>>& Models() { return self().*Self::kModels; }
    int& Index() { return self().*Self::kIndex; }
    const engine::Handle<engine::Label>& PriceLabel() { return self().*Self::kPriceLabel; }

    bool Owned(int position) const { return engine::Prefs::GetInt(Keys().UnlockKey(position)) == 1; }
    bool HasPrice(int position) const { return position >= 0 && static_cast<std::size_t>(position) < Price.size(); }
    void ShowPrice() {
        game::SetText(PriceLabel(), HasPrice(Index()) ? std::to_string(Price[static_cast<std::size_t>(Index())]) : "");
    }
    int LastPosition() { return static_cast<int>(Models().size()) - 1; }
};

template <class Self>
void FamilySelection<Self>::Start() {
    Self::Instance = &self();
    *Self::kFlag = 0;

    if (engine::Prefs::GetInt(game::SaveKeys::First) == 0) {
        // NOTE: the grant adds to the balance: coins earned in the menu before
        // the first Play (a daily reward, a coin video) are kept. Coins and
        // "First" are saved together, so the grant is never paid twice.
        engine::Prefs::Transaction grant;
        game::PayCoins(kFirstRunGrant);
        engine::Prefs::SetInt(game::SaveKeys::First, 1);
        grant.Commit();
    }
    game::SetText(TotalEarning, std::to_string(game::ReadCoins()));
    game::SetActive(game::At(Models(), Index()), true);
    ShowPrice();
    // Every family's first animal is free from its first showing on.
    engine::Prefs::SetInt(Keys().UnlockKey(Index()), 1);
    if (Index() == 0) game::SetActive(Leftbutton, false);
    if (Owned(Index())) {
        // Unlike DinoUnlock, set-up keeps the price on show.
        game::SetActive(BuyButton, false);
        game::SetInteractable(SelectButton, true);
    }
}

template <class Self>
void FamilySelection<Self>::nextDinobutt_() {
    if (Index() >= LastPosition()) return;
    game::SetActive(game::At(Models(), Index() + 1), true);
    ++Index();
    game::SetActive(Leftbutton, true);
    if (Index() == LastPosition()) game::SetActive(RightButton, false);
    game::SetActive(game::At(Models(), Index() - 1), false);
    ShowPrice();
    DinoUnlock();
}

template <class Self>
void FamilySelection<Self>::PrevDinobutt_() {
    if (Index() <= 0) return;
    game::SetActive(RightButton, true);
    game::SetActive(game::At(Models(), Index() - 1), true);
    --Index();
    if (Index() == 0) game::SetActive(Leftbutton, false);
    game::SetActive(game::At(Models(), Index() + 1), false);
    ShowPrice();
    DinoUnlock();
}

template <class Self>
void FamilySelection<Self>::DinoUnlock() {
    if (Owned(Index())) {
        game::SetActive(BuyButton, false);
        game::SetInteractable(SelectButton, true);
        game::SetText(PriceLabel(), "");
    } else {
        game::SetActive(BuyButton, true);
        game::SetInteractable(SelectButton, false);
    }
}

template <class Self>
void FamilySelection<Self>::BuyButt_() {
    // A position without a price is not for sale.
    if (!HasPrice(Index())) return;
    const int price = Price[static_cast<std::size_t>(Index())];
    const int balance = game::ReadCoins();
    if (balance < price) {
        game::SetActive(StorePanel, true);
        game::SetActive(self().*Self::kPanel, false);
        return;
    }
    // The coins and the animal are saved together, or the purchase is not made.
    engine::Prefs::Transaction purchase;
    engine::Prefs::SetInt(game::SaveKeys::Earning, balance - price);
    engine::Prefs::SetInt(Keys().UnlockKey(Index()), 1);
    const bool saved = purchase.Commit();
    game::SetText(TotalEarning, std::to_string(game::ReadCoins()));
    if (!saved) return;
    game::SetActive(BuyButton, false);
    game::SetInteractable(SelectButton, true);
}

template <class Self>
void FamilySelection<Self>::SelectButton_() {
    // Ownership is the Select button's interactable state, not tested here.
    engine::Prefs::SetInt(Keys().selected, Index());
    *Self::kFlag = 1;
}

template <class Self>
engine::ClassBuilder<Self> FamilySelection<Self>::DescribeShared(const char* className) {
    using Base = FamilySelection<Self>;
    engine::ClassBuilder<Self> builder = engine::Describe<Self>(className);
    builder.template Field<std::vector<int>>("Price", &Base::Price)
        .template Field<engine::Handle<engine::GameObject>>("StorePanel", &Base::StorePanel)
        .template Field<engine::Handle<engine::Button>>("Leftbutton", &Base::Leftbutton)
        .template Field<engine::Handle<engine::Button>>("RightButton", &Base::RightButton)
        .template Field<engine::Handle<engine::Button>>("BuyButton", &Base::BuyButton)
        .template Field<engine::Handle<engine::Button>>("SelectButton", &Base::SelectButton)
        .template Field<engine::Handle<engine::Label>>("TotalEarning", &Base::TotalEarning)
        .Operation("nextDinobutt_", &Base::nextDinobutt_)
        .Operation("PrevDinobutt_", &Base::PrevDinobutt_)
        .Operation("BuyButt_", &Base::BuyButt_)
        .Operation("SelectButton_", &Base::SelectButton_)
        .Operation("DinoUnlock", &Base::DinoUnlock);
    return builder;
}
