#pragma once
// A prey animal: walks its route, runs from the player and is eaten.
#include "engine/Behaviour.h"

class AnimalAttack : public engine::Behaviour {
    ENGINE_COMPONENT(AnimalAttack)
public:
    // Points of the prey eaten in this level.
    static inline int Currentscore = 0;
    // The prey that started last.
    static inline engine::Handle<AnimalAttack> Instance;

    static void Describe();
};
