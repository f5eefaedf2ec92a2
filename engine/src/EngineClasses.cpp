/*
 * Describes the engine's own component classes to the registry, giving each a text name and
 * listing the members that can be reached by name.
 */
#include "engine/EngineClasses.h"

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Look.h"
#include "engine/UIRect.h"
#include "engine/Registry.h"

namespace engine {

void RegisterEngineClasses() {
    Describe<Label>("Label").Field("text", &Label::text);
    Describe<Image>("Image").Field("fillAmount", &Image::fillAmount).Field("scenePicture", &Image::scenePicture);
    Describe<Button>("Button").Field("interactable", &Button::interactable);
    Describe<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume);
    Describe<Animation>("Animation").Field("clip", &Animation::clip);
    // Look and UIRect are registered by name alone, without fields.
    Describe<Look>("Look");
    Describe<UIRect>("UIRect");
    // The state comes from a method call, so it is described through a function instead of a
    // member pointer.
    Describe<Animator>("Animator").Property("state", [](const Animator& a) { return a.currentState(); });
}

} // namespace engine
