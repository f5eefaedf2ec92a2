#pragma once
// A UI button: interactable state and click listeners, each recording which
// operation (class, operation, argument) it runs.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Value.h"

namespace engine {

struct ButtonListener {
    // "SplashMenu" / "Loadscene", or "Wiring" / "Back" for scene wiring.
    std::string className;
    std::string operation;
    std::optional<Value> argument;
    Handle<Component> target;  // the behaviour whose operation runs (none for wiring)
    std::function<void()> run;
};

// What a button means to shortcuts and pads that press it without a tap
// (Esc, Space, a pad's A and B). Set by the scene that makes the button.
enum class ButtonRole {
    None,
    Attack,   // the level's attack control
    Back,     // closes a panel, goes back one, resumes or declines
    Pause,    // pauses: what "back" does where nothing can be closed
    Exit,     // asks to leave: what "back" does where nothing else can
    Confirm,  // the panel's own way forward (Play, Yes, Claim)
};

class Button final : public Component {
    ENGINE_COMPONENT(Button)
public:
    bool interactable = true;
    ButtonRole role = ButtonRole::None;
    std::vector<ButtonListener> listeners;

    // Binds a click to a registered operation of `target`; false when the
    // class has no such operation (a scene-building mistake, also logged).
    bool Bind(Component* target, const std::string& operation, std::optional<Value> argument = std::nullopt);
    // Binds a click to the scene's own wiring, run by `action`.
    void Wire(const std::string& name, std::optional<Value> argument, std::function<void()> action);
    // Runs every listener, in order, as a tap does.
    void Click();
};

} // namespace engine
