#pragma once
// The on-screen attack control: a tap makes the player animal that is in play
// attack. The level scene puts it on its attack button.
#include "engine/Behaviour.h"

class AttackControl : public engine::Behaviour {
    ENGINE_COMPONENT(AttackControl)
public:
    // Bound to the attack button.
    void Attack();

    static void Describe();
};
