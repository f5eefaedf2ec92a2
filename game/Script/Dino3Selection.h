#pragma once
// A family's animal selection controller; its flag marks the chosen family
// for the level scene.
#include "engine/Behaviour.h"

class Dino3Selection : public engine::Behaviour {
    ENGINE_COMPONENT(Dino3Selection)
public:
    // 1 when this family was chosen; lives for the process, never saved.
    static inline int gorillaselect = 0;
    // Published when the controller first becomes active.
    static inline engine::Handle<Dino3Selection> Instance;

    static void Describe();
};
