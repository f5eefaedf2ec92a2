#include "Dino4Selection.h"

#include "engine/Registry.h"

void Dino4Selection::Describe() {
    engine::Describe<Dino4Selection>("Dino4Selection")
        .Static("tigerselect", &Dino4Selection::tigerselect)
        .Published("Instance", &Dino4Selection::Instance);
}
