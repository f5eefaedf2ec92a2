#pragma once
// Members by name: every game class lists its fields, statics and operations
// under their names, as an editor's inspector sees them. Buttons are bound
// through it and the drive front end reads fields and presses buttons
// through it. A lookup that fails returns nullptr or false; nothing throws.
#include <array>
#include <charconv>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Value.h"

namespace engine {

class AudioClip;

// Names of an enumeration's values, for enums used as fields:
//   template <> struct EnumNames<DailyRewardState> { static constexpr std::array names{"A", "B"}; };
template <class E>
struct EnumNames;

// Conversion of field types to and from Value. Specialise for records.
template <class T, class = void>
struct ValueTraits;

template <class T>
struct ValueTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static Value To(const T& v) { return Value::Int(static_cast<std::int64_t>(v)); }
    static bool From(const Value& v, T& out) {
        if (v.kind != Value::Kind::Int) return false;
        // A value the field cannot hold is refused, never wrapped.
        const T narrowed = static_cast<T>(v.i);
        if (static_cast<std::int64_t>(narrowed) != v.i || (std::is_unsigned_v<T> && v.i < 0)) return false;
        out = narrowed;
        return true;
    }
    static constexpr const char* kType = "int";
};
template <>
struct ValueTraits<bool> {
    static Value To(bool v) { return Value::Bool(v); }
    static bool From(const Value& v, bool& out) {
        if (v.kind != Value::Kind::Bool) return false;
        out = v.b;
        return true;
    }
    static constexpr const char* kType = "bool";
};
template <>
struct ValueTraits<float> {
    static Value To(float v) { return Value::Float(v); }
    static bool From(const Value& v, float& out) {
        if (v.kind == Value::Kind::Float) { out = v.f; return true; }
        if (v.kind == Value::Kind::Int) { out = static_cast<float>(v.i); return true; }
        return false;
    }
    static constexpr const char* kType = "float";
};
template <>
struct ValueTraits<std::string> {
    static Value To(const std::string& v) { return Value::Text(v); }
    static bool From(const Value& v, std::string& out) {
        if (v.kind != Value::Kind::Text) return false;
        out = v.s;
        return true;
    }
    static constexpr const char* kType = "text";
};
template <>
struct ValueTraits<DateTime> {
    static Value To(const DateTime& v) { Value x; x.kind = Value::Kind::DateTime; x.s = v.ToRoundTrip(); return x; }
    static bool From(const Value& v, DateTime& out) {
        auto parsed = DateTime::Parse(v.s);
        if (!parsed) return false;
        out = *parsed;
        return true;
    }
    static constexpr const char* kType = "datetime";
};
template <>
struct ValueTraits<TimeSpan> {
    static Value To(const TimeSpan& v) { Value x; x.kind = Value::Kind::TimeSpan; x.s = v.ToString(); return x; }
    static bool From(const Value&, TimeSpan&) { return false; }
    static constexpr const char* kType = "timespan";
};
template <class E>
struct ValueTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static Value To(const E& v) {
        const auto& names = EnumNames<E>::names;
        const auto index = static_cast<std::size_t>(v);
        return Value::Enum(index < names.size() ? std::string(names[index]) : std::to_string(index));
    }
    static bool From(const Value& v, E& out) {
        const auto& names = EnumNames<E>::names;
        for (std::size_t k = 0; k < names.size(); ++k)
            if (v.s == names[k]) { out = static_cast<E>(k); return true; }
        return false;
    }
    static constexpr const char* kType = "enum";
};
template <>
struct ValueTraits<Handle<GameObject>> {
    static Value To(const Handle<GameObject>& v) { return Value::OfObject(v.get()); }
    static bool From(const Value& v, Handle<GameObject>& out) {
        if (v.kind != Value::Kind::Object && v.kind != Value::Kind::None) return false;
        out = v.AsObject();
        return true;
    }
    static constexpr const char* kType = "object";
};
template <class C>
struct ValueTraits<Handle<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static Value To(const Handle<C>& v) { return Value::OfComponent(v.get()); }
    static bool From(const Value& v, Handle<C>& out) {
        if (v.kind == Value::Kind::None) { out = nullptr; return true; }
        auto* c = dynamic_cast<C*>(v.component.get());
        if (!c) return false;
        out = c;
        return true;
    }
    static constexpr const char* kType = "component";
};
template <>
struct ValueTraits<const AudioClip*> {
    static Value To(const AudioClip* v);
    static bool From(const Value&, const AudioClip*&) { return false; }
    static constexpr const char* kType = "clip";
};
template <class T>
struct ValueTraits<std::vector<T>> {
    static Value To(const std::vector<T>& v) {
        std::vector<Value> items;
        items.reserve(v.size());
        for (const auto& e : v) items.push_back(ValueTraits<T>::To(e));
        return Value::List(std::move(items));
    }
    static bool From(const Value&, std::vector<T>&) { return false; }
    static constexpr const char* kType = "list";
};
template <class T, std::size_t N>
struct ValueTraits<std::array<T, N>> {
    static Value To(const std::array<T, N>& v) {
        std::vector<Value> items;
        for (const auto& e : v) items.push_back(ValueTraits<T>::To(e));
        return Value::List(std::move(items));
    }
    static bool From(const Value&, std::array<T, N>&) { return false; }
    static constexpr const char* kType = "list";
};

// Parses a value of the given type name from its protocol text form
// ("3", "0.5", "true", a text as is). False when it does not parse.
bool ParseValue(std::string_view type, std::string_view text, Value& out);

struct MemberInfo {
    std::string name;
    std::string type;      // "int", "float", "bool", "text", "object", "component", "list", ...
    bool isStatic = false;
    bool readOnly = false;
    // Instance members get their component; statics get nullptr.
    std::function<Value(Component*)> get;
    std::function<bool(Component*, const Value&)> set;  // empty when read-only
    // Element access for lists: element count and element I as a value.
};

struct OperationInfo {
    std::string name;
    std::string argType;  // empty: no argument
    std::function<void(Component*, const Value*)> invoke;
    // Whether a value converts to the argument's type (none for no argument).
    std::function<bool(const Value&)> accepts;
};

struct ClassInfo {
    std::string name;
    std::vector<MemberInfo> members;
    std::vector<OperationInfo> operations;
    // The published `Instance`/`instance`, when the class has one.
    std::function<Component*()> published;

    const MemberInfo* FindMember(std::string_view member) const;
    const OperationInfo* FindOperation(std::string_view operation) const;
};

class Registry {
public:
    static Registry& Global();
    ClassInfo& Add(std::string name);
    const ClassInfo* Find(std::string_view name) const;
    const ClassInfo* Of(const Component& component) const { return Find(component.TypeName()); }
    std::vector<const ClassInfo*> All() const;

private:
    std::unordered_map<std::string, std::unique_ptr<ClassInfo>> m_classes;
};

// Describes one class:
//   engine::Describe<SplashMenu>("SplashMenu")
//       .Field("Loading", &SplashMenu::Loading)
//       .Operation("Loadscene", &SplashMenu::Loadscene)
//       .Operation("Link", &SplashMenu::Link);
template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : m_info(info) {}

    template <class M>
    ClassBuilder& Field(const char* name, M T::*field, bool readOnly = false) {
        MemberInfo m;
        m.name = name;
        m.type = ValueTraits<M>::kType;
        m.readOnly = readOnly;
        m.get = [field](Component* c) { return ValueTraits<M>::To(static_cast<T*>(c)->*field); };
        if (!readOnly)
            m.set = [field](Component* c, const Value& v) { return ValueTraits<M>::From(v, static_cast<T*>(c)->*field); };
        m_info.members.push_back(std::move(m));
        return *this;
    }
    // A value computed by the class (read-only).
    template <class F>
    ClassBuilder& Property(const char* name, F getter) {
        using R = std::decay_t<std::invoke_result_t<F, const T&>>;
        MemberInfo m;
        m.name = name;
        m.type = ValueTraits<R>::kType;
        m.readOnly = true;
        m.get = [getter](Component* c) { return ValueTraits<R>::To(getter(*static_cast<const T*>(c))); };
        m_info.members.push_back(std::move(m));
        return *this;
    }
    template <class M>
    ClassBuilder& Static(const char* name, M* variable, bool readOnly = false) {
        MemberInfo m;
        m.name = name;
        m.type = ValueTraits<M>::kType;
        m.isStatic = true;
        m.readOnly = readOnly;
        m.get = [variable](Component*) { return ValueTraits<M>::To(*variable); };
        if (!readOnly) m.set = [variable](Component*, const Value& v) { return ValueTraits<M>::From(v, *variable); };
        m_info.members.push_back(std::move(m));
        return *this;
    }
    ClassBuilder& Operation(const char* name, void (T::*fn)()) {
        m_info.operations.push_back({name, "", [fn](Component* c, const Value*) { (static_cast<T*>(c)->*fn)(); }, {}});
        return *this;
    }
    template <class A>
    ClassBuilder& Operation(const char* name, void (T::*fn)(A)) {
        using D = std::decay_t<A>;
        m_info.operations.push_back({name, ValueTraits<D>::kType, [fn](Component* c, const Value* arg) {
                                         D value{};
                                         if (arg) ValueTraits<D>::From(*arg, value);
                                         (static_cast<T*>(c)->*fn)(value);
                                     },
                                     [](const Value& v) {
                                         D value{};
                                         return ValueTraits<D>::From(v, value);
                                     }});
        return *this;
    }
    // The class's published instance (a static handle named `Instance` or `instance`).
    template <class H>
    ClassBuilder& Published(const char* name, H* staticHandle) {
        Static(name, staticHandle);
        m_info.published = [staticHandle]() -> Component* { return staticHandle->get(); };
        return *this;
    }

private:
    ClassInfo& m_info;
};

template <class T>
ClassBuilder<T> Describe(std::string name) {
    return ClassBuilder<T>(Registry::Global().Add(std::move(name)));
}

} // namespace engine
