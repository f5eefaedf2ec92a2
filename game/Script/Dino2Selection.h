#pragma once
// A family's animal selection controller; its flag marks the chosen family
// for the level scene.
#include "engine/Behaviour.h"

class Dino2Selection : public engine::Behaviour {
    ENGINE_COMPONENT(Dino2Selection)
public:
    // 1 when this family was chosen; lives for the process, never saved.
    static inline int bearselect = 0;
    // Published when the controller first becomes active.
    static inline engine::Handle<Dino2Selection> Instance;

    static void Describe();
};
