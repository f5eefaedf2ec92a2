#pragma once
// The Gorilla family's animal selection and coin shop; its flag marks the
// chosen family for the level scene. The logic is FamilySelection's.
#include <vector>

#include "game/Script/FamilySelection.h"

class Dino3Selection : public FamilySelection<Dino3Selection> {
    ENGINE_COMPONENT(Dino3Selection)
public:
    std::vector<engine::Handle<engine::GameObject>> Gorilla;  // the animal models, one per position
    engine::Handle<engine::GameObject> GorillaSelectionPanel;  // hidden when the store panel is shown
    engine::Handle<engine::Label> GorillaPrice;  // price of the shown animal, or empty

    // 1 when this family was chosen; lives for the process, never saved.
    static inline int gorillaselect = 0;
    // Published at set-up.
    static inline engine::Handle<Dino3Selection> Instance;

    static void Describe();

private:
    friend class FamilySelection<Dino3Selection>;
    int Gorillaindex = 0;  // position of the shown animal; not saved

    static constexpr game::Family kFamily = game::Family::Gorilla;
    static constexpr auto kModels = &Dino3Selection::Gorilla;
    static constexpr auto kPanel = &Dino3Selection::GorillaSelectionPanel;
    static constexpr auto kPriceLabel = &Dino3Selection::GorillaPrice;
    static constexpr auto kIndex = &Dino3Selection::Gorillaindex;
    static constexpr int* kFlag = &gorillaselect;
};
