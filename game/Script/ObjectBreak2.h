#pragma once
// A prop that breaks at once and pays 2 points (a bench, a bin, a fence):
// it leaves a copy of the level controller's reward effect behind.
#include "engine/AudioClip.h"
#include "engine/Behaviour.h"

class ObjectBreak2 : public engine::Behaviour {
    ENGINE_COMPONENT(ObjectBreak2)
public:
    const engine::AudioClip* Clip = nullptr;  // break sound

    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Describe();
};
