#include "engine/Button.h"

#include "engine/Log.h"
#include "engine/Registry.h"

namespace engine {

bool Button::Bind(Component* target, const std::string& operation, std::optional<Value> argument) {
    const ClassInfo* info = target ? Registry::Global().Of(*target) : nullptr;
    const OperationInfo* op = info ? info->FindOperation(operation) : nullptr;
    if (!op) {
        Log::Error("ui", "cannot bind a button to " + std::string(target ? target->TypeName() : "(none)") + "." + operation);
        return false;
    }
    // A click must run the operation with the scene's argument, never with a
    // silent default standing in for one that did not fit.
    const bool fits = op->argType.empty() ? !argument.has_value() : (argument.has_value() && op->accepts(*argument));
    if (!fits) {
        const std::string given = argument ? argument->ToText() : std::string("no argument");
        const std::string wanted = op->argType.empty() ? std::string("no argument") : op->argType;
        Log::Error("ui", "cannot bind a button to " + info->name + "." + operation + " with " + given +
                             ": it takes " + wanted);
        return false;
    }
    ButtonListener l;
    l.className = info->name;
    l.operation = operation;
    l.argument = argument;
    l.target = target;
    // Looked up at click time, so the binding never holds a stale table entry.
    l.run = [handle = Handle<Component>(target), className = info->name, operation, argument]() {
        Component* c = handle.get();
        const ClassInfo* cls = Registry::Global().Find(className);
        const OperationInfo* op = cls ? cls->FindOperation(operation) : nullptr;
        if (c && op) op->invoke(c, argument ? &*argument : nullptr);
    };
    listeners.push_back(std::move(l));
    return true;
}

void Button::Wire(const std::string& name, std::optional<Value> argument, std::function<void()> action) {
    ButtonListener l;
    l.className = "Wiring";
    l.operation = name;
    l.argument = std::move(argument);
    l.run = std::move(action);
    listeners.push_back(std::move(l));
}

void Button::Click() {
    // A listener may destroy this button or change its listeners.
    const std::vector<ButtonListener> copy = listeners;
    for (const auto& l : copy)
        if (l.run) l.run();
}

} // namespace engine
