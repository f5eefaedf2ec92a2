#pragma once
// The settings panel: sound on or off and the graphics quality, each saved
// at once, shown by markers and put into force at once.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

class Settings : public engine::Behaviour {
    ENGINE_COMPONENT(Settings)
public:
    engine::Handle<engine::GameObject> SoundManager;  // the scene's music and sounds; active means heard
    engine::Handle<engine::GameObject> S_On;    // shown while sound is on
    engine::Handle<engine::GameObject> S_Off;   // shown while sound is off
    engine::Handle<engine::GameObject> Low;     // shown while low quality is chosen
    engine::Handle<engine::GameObject> Medium;  // shown while medium quality is chosen
    engine::Handle<engine::GameObject> High;    // shown while high quality is chosen

    // Restores the markers and the sound object from the store; writes nothing.
    void Start() override;

    void Sound_On();
    void Sound_Off();
    void Quality_Low();
    void Quality_Medium();
    void Quality_High();

    static void Describe();

private:
    void ShowSound(bool on);
    // 1 Low, 2 Medium, 3 High: the stored value, one above the engine level.
    void ShowQuality(int choice);
    void ChooseQuality(int choice);
};
