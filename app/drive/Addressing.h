#pragma once
// Resolves the drive protocol's target paths (Class.member, Class#K, @ID,
// Tag.NAME#K, [I], .member, /N) through the member registry.
#include <optional>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/Value.h"

namespace drive {

struct Resolved {
    bool ok = false;
    std::string error;   // the protocol's error message, without "error "
    engine::Value value; // the member's value, or an object reference
};

// Live: not destroyed and active in the hierarchy.
bool IsLive(const engine::Component* component);

// The instance that an instance member of `info` is read from: the published
// one when live, else the only live one; `index` picks the K-th live one.
engine::Component* PickInstance(engine::Engine& engine, const engine::ClassInfo& info, std::optional<int> index,
                                std::string& error);

Resolved Resolve(engine::Engine& engine, std::string_view path);

// The object a resolved value refers to (directly, or the carrier of a
// referenced component); nullptr when it names nothing.
engine::GameObject* ObjectOf(const engine::Value& value);

// The component of type T that a value references, or that the referenced
// object carries (itself, else its first descendant that has one).
template <class T>
T* ComponentOf(const engine::Value& value) {
    if (value.kind != engine::Value::Kind::Object) return nullptr;
    if (auto* c = dynamic_cast<T*>(value.component.get())) return c;
    engine::GameObject* o = value.object.get();
    if (!o || value.component.RawTarget()) return nullptr;
    if (auto* own = o->GetComponent<T>()) return own;
    return o->GetComponentInChildren<T>(true);
}

} // namespace drive
