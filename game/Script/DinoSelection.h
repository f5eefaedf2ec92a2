#pragma once
// The Dino family's animal selection and coin shop; its flag marks the
// chosen family for the level scene. The logic is FamilySelection's.
#include <vector>

#include "game/Script/FamilySelection.h"

class DinoSelection : public FamilySelection<DinoSelection> {
    ENGINE_COMPONENT(DinoSelection)
public:
    std::vector<engine::Handle<engine::GameObject>> Dino;  // the animal models, one per position
    engine::Handle<engine::GameObject> DinoSelectionPanel;  // hidden when the store panel is shown
    engine::Handle<engine::Label> DinoPrice;  // price of the shown animal, or empty

    // 1 when this family was chosen; lives for the process, never saved.
    static inline int dinoselect = 0;
    // Published at set-up.
    static inline engine::Handle<DinoSelection> Instance;

    static void Describe();

private:
    friend class FamilySelection<DinoSelection>;
    int dinoindex = 0;  // position of the shown animal; not saved

    static constexpr game::Family kFamily = game::Family::Dino;
    static constexpr auto kModels = &DinoSelection::Dino;
    static constexpr auto kPanel = &DinoSelection::DinoSelectionPanel;
    static constexpr auto kPriceLabel = &DinoSelection::DinoPrice;
    static constexpr auto kIndex = &DinoSelection::dinoindex;
    static constexpr int* kFlag = &dinoselect;
};
