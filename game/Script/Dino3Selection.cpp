/*
 * Adds the Gorilla names to the class builder from DescribeShared, so the shared fields and
 * operations are registered first and the family's own follow.
 */
#include "game/Script/Dino3Selection.h"

void Dino3Selection::Describe() {
    DescribeShared("Dino3Selection")
        .Field("Gorilla", &Dino3Selection::Gorilla)
        .Field("GorillaSelectionPanel", &Dino3Selection::GorillaSelectionPanel)
        .Field("GorillaPrice", &Dino3Selection::GorillaPrice)
        .Field("Gorillaindex", &Dino3Selection::Gorillaindex, true)
        .Static("gorillaselect", &Dino3Selection::gorillaselect)
        .Published("Instance", &Dino3Selection::Instance);
}
