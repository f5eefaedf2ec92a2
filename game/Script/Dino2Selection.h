#pragma once
// The Bear family's animal selection and coin shop; its flag marks the
// chosen family for the level scene. The logic is FamilySelection's.
#include <vector>

#include "game/Script/FamilySelection.h"

class Dino2Selection : public FamilySelection<Dino2Selection> {
    ENGINE_COMPONENT(Dino2Selection)
public:
    std::vector<engine::Handle<engine::GameObject>> Bear;  // the animal models, one per position
    engine::Handle<engine::GameObject> BearSelectionPanel;  // hidden when the store panel is shown
    engine::Handle<engine::Label> BearPrice;  // price of the shown animal, or empty

    // 1 when this family was chosen; lives for the process, never saved.
    static inline int bearselect = 0;
    // Published at set-up.
    static inline engine::Handle<Dino2Selection> Instance;

    static void Describe();

private:
    friend class FamilySelection<Dino2Selection>;
    int Bearindex = 0;  // position of the shown animal; not saved

    static constexpr game::Family kFamily = game::Family::Bear;
    static constexpr auto kModels = &Dino2Selection::Bear;
    static constexpr auto kPanel = &Dino2Selection::BearSelectionPanel;
    static constexpr auto kPriceLabel = &Dino2Selection::BearPrice;
    static constexpr auto kIndex = &Dino2Selection::Bearindex;
    static constexpr int* kFlag = &bearselect;
};
