#include "Dino2Selection.h"

#include "engine/Registry.h"

void Dino2Selection::Describe() {
    engine::Describe<Dino2Selection>("Dino2Selection")
        .Static("bearselect", &Dino2Selection::bearselect)
        .Published("Instance", &Dino2Selection::Instance);
}
