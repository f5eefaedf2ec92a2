#pragma once
// Steps on the scene references that the controllers hold. A reference the
// scene leaves empty (or whose object is gone) is skipped, so the other steps
// of the same operation still run.
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Label.h"

namespace game {

inline void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Shows or hides the object that carries the component (a button, a label).
template <class C>
void SetActive(const engine::Handle<C>& component, bool active) {
    if (component && component->gameObject()) component->gameObject()->SetActive(active);
}

inline void SetText(const engine::Handle<engine::Label>& label, std::string text) {
    if (label) label->text = std::move(text);
}

inline void SetInteractable(const engine::Handle<engine::Button>& button, bool interactable) {
    if (button) button->interactable = interactable;
}

// Element `index` of a scene-set list, or an empty reference outside it.
template <class T>
T At(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)] : T{};
}

} // namespace game
