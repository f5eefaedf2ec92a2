#include "Dino3Selection.h"

#include "engine/Registry.h"

void Dino3Selection::Describe() {
    engine::Describe<Dino3Selection>("Dino3Selection")
        .Static("gorillaselect", &Dino3Selection::gorillaselect)
        .Published("Instance", &Dino3Selection::Instance);
}
