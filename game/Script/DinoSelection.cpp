/*
 * Completes the Dino family's description: the builder from DescribeShared already holds the
 * shared members, and the family's own are appended to it.
 */
#include "game/Script/DinoSelection.h"

void DinoSelection::Describe() {
    DescribeShared("DinoSelection")
        .Field("Dino", &DinoSelection::Dino)
        .Field("DinoSelectionPanel", &DinoSelection::DinoSelectionPanel)
        .Field("DinoPrice", &DinoSelection::DinoPrice)
        .Field("dinoindex", &DinoSelection::dinoindex, true)
        .Static("dinoselect", &DinoSelection::dinoselect)
        .Published("Instance", &DinoSelection::Instance);
}
