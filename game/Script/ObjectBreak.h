#pragma once
// A prop that breaks at once when the player animal runs into it (a bus, a
// building): pays 1 point, leaves a reward effect, and counts down the buses
// or buildings by its kind.
#include "engine/AudioClip.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

class ObjectBreak : public engine::Behaviour {
    ENGINE_COMPONENT(ObjectBreak)
public:
    // The prop that started last; level set-up writes the level's prop kind into it.
    static inline engine::Handle<ObjectBreak> Instance;

    engine::Handle<engine::GameObject> rewardparticle;  // template of the reward effect
    engine::Handle<engine::GameObject> duplicate;       // the last copy made from it
    const engine::AudioClip* Clip = nullptr;            // break sound
    int myID = 0;  // prop kind: 6 bus, 7 building; anything else counts nothing

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Describe();
};
