#pragma once
// The splash scene's controller: keeps the screen awake, shows the policy
// panel after 3 seconds and leads to the menu.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

class SplashMenu : public engine::Behaviour {
    ENGINE_COMPONENT(SplashMenu)
public:
    engine::Handle<engine::GameObject> Loading;      // covers the screen while the splash waits
    engine::Handle<engine::GameObject> PolicyPanel;  // shown after the first wait

    void Start() override;
    // Continue: loading view, app-open ad, then the menu 3 seconds later.
    void Loadscene();
    // Opens a link given by the button.
    void Link(std::string Ref);

    static void Describe();

private:
    engine::Sequence delayloading();
    engine::Sequence delayscene();
};
