/*
 * Builds the UI objects of a scene, one object or button per call, on a private helper that
 * creates it under its parent and gives it a UIRect. Panels, labels and buttons add their
 * components on top of that. Both public button makers share one private builder and differ only
 * in the last step: Bind ties the button to an operation of a component, Wire to a callback.
 * Nothing is remembered between calls, so callers keep what they get back.
 */
#include "content/SceneKit.h"

namespace content {

namespace {
engine::GameObject* UiObject(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->AddComponent<engine::UIRect>();
    return o;
}
} // namespace

void Place(engine::GameObject* object, glm::vec2 centre, glm::vec2 size) {
    auto* rect = object->GetComponent<engine::UIRect>();
    // Lets Place work on objects that were made without a UIRect.
    if (!rect) rect = object->AddComponent<engine::UIRect>();
    rect->Place(centre, size);
}

engine::GameObject* Panel(const std::string& name, engine::GameObject* parent, bool active) {
    engine::GameObject* o = UiObject(name, parent);
    o->AddComponent<engine::Image>();
    o->SetActive(active);
    return o;
}

engine::Label* Text(const std::string& name, engine::GameObject* parent, const std::string& text) {
    engine::GameObject* o = UiObject(name, parent);
    auto* label = o->AddComponent<engine::Label>();
    label->text = text;
    return label;
}

namespace {
engine::Button* BareButton(const std::string& name, engine::GameObject* parent, const std::string& caption) {
    engine::GameObject* o = UiObject(name, parent);
    o->AddComponent<engine::Image>();
    auto* button = o->AddComponent<engine::Button>();
    // An empty caption makes no child, so not every button has a "Text" object.
    if (!caption.empty()) Text("Text", o, caption);
    return button;
}
} // namespace

engine::Button* OperationButton(const std::string& name, engine::GameObject* parent, const std::string& caption,
                                engine::Component* target, const std::string& operation,
                                std::optional<engine::Value> argument) {
    engine::Button* button = BareButton(name, parent, caption);
    button->Bind(target, operation, std::move(argument));
    return button;
}

engine::Button* WiringButton(const std::string& name, engine::GameObject* parent, const std::string& caption,
                             const std::string& wiring, std::optional<engine::Value> argument,
                             std::function<void()> action) {
    engine::Button* button = BareButton(name, parent, caption);
    button->Wire(wiring, std::move(argument), std::move(action));
    return button;
}

engine::Button* WithRole(engine::Button* button, engine::ButtonRole role) {
    // Null passes straight through, so the call can wrap a builder expression.
    if (button) button->role = role;
    return button;
}

} // namespace content
