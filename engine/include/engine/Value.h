#pragma once
// A field's value as the member registry and the drive front end see it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace engine {

struct Value {
    enum class Kind { None, Int, Float, Bool, Text, Enum, DateTime, TimeSpan, Object, Clip, List, Record };
    Kind kind = Kind::None;
    std::int64_t i = 0;
    float f = 0.0f;
    bool b = false;
    // Text, enumeration name, date-time or span text, clip name.
    std::string s;
    // Object: the object, and the component when the reference is to one.
    Handle<GameObject> object;
    Handle<Component> component;
    // List elements, or record fields with their names in `keys`.
    std::vector<Value> items;
    std::vector<std::string> keys;

    static Value Int(std::int64_t v) { Value x; x.kind = Kind::Int; x.i = v; return x; }
    static Value Float(float v) { Value x; x.kind = Kind::Float; x.f = v; return x; }
    static Value Bool(bool v) { Value x; x.kind = Kind::Bool; x.b = v; return x; }
    static Value Text(std::string v) { Value x; x.kind = Kind::Text; x.s = std::move(v); return x; }
    static Value Enum(std::string name) { Value x; x.kind = Kind::Enum; x.s = std::move(name); return x; }
    static Value Clip(std::string name) { Value x; x.kind = Kind::Clip; x.s = std::move(name); return x; }
    static Value OfObject(GameObject* o) { Value x; x.kind = Kind::Object; x.object = o; return x; }
    static Value OfComponent(Component* c) {
        Value x; x.kind = Kind::Object; x.component = c; x.object = c ? c->gameObject() : nullptr; return x;
    }
    static Value List(std::vector<Value> items) { Value x; x.kind = Kind::List; x.items = std::move(items); return x; }

    // The referenced object, or nullptr when empty or destroyed.
    GameObject* AsObject() const { return kind == Kind::Object ? object.get() : nullptr; }
    // The protocol's text form: 100, 0.2, true, text as is, object NAME, none, [1, 2], {a: 1}.
    std::string ToText() const;
};

// Shortest text that reads back to the same float: 100, 0.2, -3.5.
std::string FormatFloat(float v);
// Texts with a newline as \n and a backslash as \\.
std::string EscapeText(const std::string& text);

} // namespace engine
