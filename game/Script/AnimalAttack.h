#pragma once
// A prey (human, cow, sheep, rabbit): walks its route, runs when the player
// animal comes within 20 units, and is eaten when the player's eating volume
// touches it: pays its points, counts down its kind, refills energy and is
// carried on the animal for 3 seconds.
#include <vector>

#include "engine/Animator.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

class WaypoinController;

class AnimalAttack : public engine::Behaviour {
    ENGINE_COMPONENT(AnimalAttack)
public:
    using Objects = std::vector<engine::Handle<engine::GameObject>>;

    // The prey that started last; level set-up writes the level's prey kind into it.
    static inline engine::Handle<AnimalAttack> Instance;
    // Points of the prey eaten in this level; every prey sets it to 0 when it starts.
    static inline int Currentscore = 0;

    // Carry points on each family's animals, by animal index.
    Objects DinoPickupObj, Dino2PickupObject, Dino3PickupObject, Dino4Pickupobject;
    engine::Handle<engine::AudioSource> audi;  // set at start: its own audio source
    const engine::AudioClip* clip = nullptr;   // played when eaten
    engine::Handle<engine::GameObject> CounterEffect;  // shown for 2 seconds when eaten
    engine::Handle<engine::GameObject> Particle;       // left behind where it was eaten
    int Score = 0;  // points paid when eaten
    int ID = 0;     // prey kind: 2 human, 3 cow, 4 sheep, 5 rabbit
    engine::Handle<engine::Animator> anim;             // set at start: "walk" and "run"
    engine::Handle<WaypoinController> waypc;           // set at start: its route follower, or none

    void Start() override;
    // Flee: runs three times as fast while the player animal is within 20 units.
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Counts down the counter of its kind.
    void AnimalId_();
    // Attaches the prey to the chosen animal's carry point.
    void PickupObject_();

    static void Describe();

private:
    engine::Sequence Delay();
};
