#pragma once
// A family's animal selection controller; its flag marks the chosen family
// for the level scene.
#include "engine/Behaviour.h"

class DinoSelection : public engine::Behaviour {
    ENGINE_COMPONENT(DinoSelection)
public:
    // 1 when this family was chosen; lives for the process, never saved.
    static inline int dinoselect = 0;
    // Published when the controller first becomes active.
    static inline engine::Handle<DinoSelection> Instance;

    static void Describe();
};
