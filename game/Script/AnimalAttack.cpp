#include "AnimalAttack.h"

#include "engine/Registry.h"

void AnimalAttack::Describe() {
    engine::Describe<AnimalAttack>("AnimalAttack")
        .Static("Currentscore", &AnimalAttack::Currentscore)
        .Published("Instance", &AnimalAttack::Instance);
}
