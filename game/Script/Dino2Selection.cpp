/*
 * Registers the Bear members under their own names, chained onto the builder that DescribeShared
 * returns with the members common to the families.
 */
#include "game/Script/Dino2Selection.h"

void Dino2Selection::Describe() {
    DescribeShared("Dino2Selection")
        .Field("Bear", &Dino2Selection::Bear)
        .Field("BearSelectionPanel", &Dino2Selection::BearSelectionPanel)
        .Field("BearPrice", &Dino2Selection::BearPrice)
        .Field("Bearindex", &Dino2Selection::Bearindex, true)
        .Static("bearselect", &Dino2Selection::bearselect)
        .Published("Instance", &Dino2Selection::Instance);
}
