#pragma once
// The level scene's controller.
#include "engine/Behaviour.h"

class GameController : public engine::Behaviour {
    ENGINE_COMPONENT(GameController)
public:
    // How the last level ended: 1 completed, 2 failed; never reset.
    static inline int GameOver = 0;
    // Points of the props smashed in this level.
    static inline int PropsScore = 0;
    // Published when the level is set up.
    static inline engine::Handle<GameController> Instance;

    static void Describe();
};
