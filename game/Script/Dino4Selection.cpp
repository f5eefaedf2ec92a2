/*
 * Describes the Tiger selection in one chain: DescribeShared registers the common members under
 * the given class name, then the Tiger ones are added.
 */
#include "game/Script/Dino4Selection.h"

void Dino4Selection::Describe() {
    DescribeShared("Dino4Selection")
        .Field("Tiger", &Dino4Selection::Tiger)
        .Field("TigerSelectionPanel", &Dino4Selection::TigerSelectionPanel)
        .Field("TigerPrice", &Dino4Selection::TigerPrice)
        .Field("Tigerindex", &Dino4Selection::Tigerindex, true)
        .Static("tigerselect", &Dino4Selection::tigerselect)
        .Published("Instance", &Dino4Selection::Instance);
}
