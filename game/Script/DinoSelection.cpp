#include "DinoSelection.h"

#include "engine/Registry.h"

void DinoSelection::Describe() {
    engine::Describe<DinoSelection>("DinoSelection")
        .Static("dinoselect", &DinoSelection::dinoselect)
        .Published("Instance", &DinoSelection::Instance);
}
