#pragma once
// Resolves the drive protocol's target paths (Class.member, Class#K, @ID,
// Tag.NAME#K, [I], .member, /N) through the member registry.
#include <cstdint>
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
    // The path named a component instance on its own (`Class#K`): where a
    // command wants something on an object, the instance stands for its object.
    bool instance = false;
};

// Live: not destroyed and active in the hierarchy.
bool IsLive(const engine::Component* component);

// An instance index, element index, child position or object id as the paths
// write it: decimal digits only. One too large for 64 bits is TooLarge, never
// wrapped or cut, so that it cannot name a small one.
enum class Number { Ok, NotANumber, TooLarge };
Number ParseNumber(std::string_view digits, std::uint64_t& out);

// The instance that an instance member of `info` is read from: the published
// one when live, else the only live one; `index` picks the K-th live one
// (`indexText` as the path wrote it, for the error).
engine::Component* PickInstance(engine::Engine& engine, const engine::ClassInfo& info,
                                std::optional<std::uint64_t> index, std::string& error,
                                std::string_view indexText = {});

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

// The one component of type T that the instance's own fields reference
// (several different ones, or none: nullptr).
engine::Component* SoleFieldReference(engine::Component& instance, bool (*isT)(const engine::Component&));

// How far a look for a component of type T may reach from what a path names.
enum class Reach {
    Own,          // what the path names, or the object it names
    Descendants,  // and the first descendant of that object with one
};

// The component of type T that a resolved path stands for, for a command
// that reads one (text, fill, anim, ...). A path to a component or an object
// is read as ComponentOf does. A component instance on its own stands for
// what it shows: itself when it is a T, else the T on its own object, else
// the one T that its fields reference (GameController's `anim` is the player
// animal's animator), else, as for an object, its first descendant with one.
template <class T>
T* ComponentAt(const Resolved& r, Reach reach = Reach::Descendants) {
    if (!r.instance) {
        if (reach == Reach::Descendants) return ComponentOf<T>(r.value);
        if (auto* c = dynamic_cast<T*>(r.value.component.get())) return c;
        engine::GameObject* o = r.value.object.get();
        return o && !r.value.component.RawTarget() ? o->GetComponent<T>() : nullptr;
    }
    engine::Component* instance = r.value.component.get();
    if (!instance) return nullptr;
    if (auto* c = dynamic_cast<T*>(instance)) return c;
    engine::GameObject* o = instance->gameObject();
    if (!o) return nullptr;
    if (auto* own = o->GetComponent<T>()) return own;
    if (auto* field = SoleFieldReference(*instance, [](const engine::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }))
        return dynamic_cast<T*>(field);
    return reach == Reach::Descendants ? o->GetComponentInChildren<T>(true) : nullptr;
}

} // namespace drive
