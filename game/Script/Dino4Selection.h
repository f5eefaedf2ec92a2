#pragma once
// A family's animal selection controller; its flag marks the chosen family
// for the level scene.
#include "engine/Behaviour.h"

class Dino4Selection : public engine::Behaviour {
    ENGINE_COMPONENT(Dino4Selection)
public:
    // 1 when this family was chosen; lives for the process, never saved.
    static inline int tigerselect = 0;
    // Published when the controller first becomes active.
    static inline engine::Handle<Dino4Selection> Instance;

    static void Describe();
};
