#pragma once
// The Tiger family's animal selection and coin shop; its flag marks the
// chosen family for the level scene. The logic is FamilySelection's.
#include <vector>

#include "game/Script/FamilySelection.h"

class Dino4Selection : public FamilySelection<Dino4Selection> {
    ENGINE_COMPONENT(Dino4Selection)
public:
    std::vector<engine::Handle<engine::GameObject>> Tiger;  // the animal models, one per position
    engine::Handle<engine::GameObject> TigerSelectionPanel;  // hidden when the store panel is shown
    engine::Handle<engine::Label> TigerPrice;  // price of the shown animal, or empty

    // 1 when this family was chosen; lives for the process, never saved.
    static inline int tigerselect = 0;
    // Published at set-up.
    static inline engine::Handle<Dino4Selection> Instance;

    static void Describe();

private:
    friend class FamilySelection<Dino4Selection>;
    int Tigerindex = 0;  // position of the shown animal; not saved

    static constexpr game::Family kFamily = game::Family::Tiger;
    static constexpr auto kModels = &Dino4Selection::Tiger;
    static constexpr auto kPanel = &Dino4Selection::TigerSelectionPanel;
    static constexpr auto kPriceLabel = &Dino4Selection::TigerPrice;
    static constexpr auto kIndex = &Dino4Selection::Tigerindex;
    static constexpr int* kFlag = &tigerselect;
};
