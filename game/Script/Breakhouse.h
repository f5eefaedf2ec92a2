#pragma once
// A house that shakes while the player animal pushes against it (3 points for
// every new touch) and, after more than 0.2 seconds of one touch, is thrown
// up and gone 2 seconds later.
#include "engine/Animator.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody.h"

class Breakhouse : public engine::Behaviour {
    ENGINE_COMPONENT(Breakhouse)
public:
    engine::Handle<engine::Animator> anim;   // set at start: "idle" and "vibrate"
    float time = 0.0f;                       // seconds, scaled, the current touch has lasted
    bool delaytime = false;                  // the player animal touches the house
    engine::Handle<engine::GameObject> RewardParti;  // shown when the house breaks
    engine::Handle<engine::Rigidbody> rig;   // set at start: its own rigid body
    engine::Handle<engine::AudioSource> audi;  // set at start: its own audio source
    const engine::AudioClip* clip = nullptr;   // break sound

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

    static void Describe();

private:
    void Shake(bool shaking);
};
