#pragma once
// Types its label's text back in, eight characters a second, with a click
// after each one (through the level controller).
#include <string>

#include "engine/Behaviour.h"
#include "engine/Label.h"

class Texttyper : public engine::Behaviour {
    ENGINE_COMPONENT(Texttyper)
public:
    engine::Handle<engine::Label> txt;  // set on waking: the label on this object
    std::string story;                  // set on waking: the label's text as the scene laid it out

    void Awake() override;

    static void Describe();

private:
    engine::Sequence PlayText();
};
