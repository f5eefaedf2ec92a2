/*
 * Walks a text path and gives back an engine value or an error message. Resolve first reads the
 * head of the path, an object id, a tagged object or a class member, then applies the [I], /N and
 * .name steps one by one to the value it holds. The small Take helpers share one position in the
 * text and move it forward, so each step starts where the last one stopped. PickInstance decides
 * which live component an instance member is read from. Failures come back as a Resolved with a
 * message.
 */
#include "drive/Addressing.h"

#include <cctype>
#include <charconv>

namespace drive {

namespace {

// std::isalnum is undefined for negative values, so the cast is needed for bytes above 127 where
// char is signed.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Reads an identifier at `pos`; empty when there is none.
std::string_view TakeName(std::string_view s, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < s.size() && IsNameChar(s[pos])) ++pos;
    return s.substr(start, pos - start);
}

// Accepts digits alone, so "-1" fails at the minus and the result is never negative. It also
// returns false for a number too large for long long, and then `pos` already stands after the
// digits.
bool TakeNumber(std::string_view s, std::size_t& pos, long long& out) {
    const std::size_t start = pos;
    while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) ++pos;
    if (pos == start) return false;
    auto r = std::from_chars(s.data() + start, s.data() + pos, out);
    return r.ec == std::errc();
}

Resolved Fail(std::string message) {
    Resolved r;
    r.error = std::move(message);
    return r;
}

Resolved Ok(engine::Value v) {
    Resolved r;
    r.ok = true;
    r.value = std::move(v);
    return r;
}

// A member of a component (or a static of its class).
Resolved ReadMember(const engine::ClassInfo& info, engine::Component* instance, std::string_view member) {
    const engine::MemberInfo* m = info.FindMember(member);
    if (!m) return Fail("unknown " + info.name + "." + std::string(member));
    return Ok(m->get(m->isStatic ? nullptr : instance));
}

} // namespace

bool IsLive(const engine::Component* c) {
    // The order matters: each test protects the calls after it from a null pointer.
    return c && c->IsAlive() && c->gameObject() && !c->gameObject()->destroyed() && c->gameObject()->activeInHierarchy();
}

engine::Component* PickInstance(engine::Engine& engine, const engine::ClassInfo& info, std::optional<int> index,
                                std::string& error) {
    const auto live = engine.LiveComponents(info.name);
    // An explicit index skips the published instance and counts from 0, so with two live ones #1
    // is the last valid choice.
    if (index) {
        if (*index < 0 || static_cast<std::size_t>(*index) >= live.size()) {
            error = "no instance " + info.name + "#" + std::to_string(*index);
            return nullptr;
        }
        return live[static_cast<std::size_t>(*index)];
    }
    // A published component that is not live is passed over, and the choice falls to the live list
    // below.
    if (info.published) {
        engine::Component* published = info.published();
        if (IsLive(published)) return published;
    }
    if (live.empty()) {
        error = "no instance of " + info.name;
        return nullptr;
    }
    // An ambiguous class is refused rather than answered with the first instance; the caller has
    // to name one with #K.
    if (live.size() > 1) {
        error = "several instances of " + info.name;
        return nullptr;
    }
    return live.front();
}

engine::GameObject* ObjectOf(const engine::Value& value) { return value.AsObject(); }

Resolved Resolve(engine::Engine& engine, std::string_view path) {
    std::size_t pos = 0;
    engine::Value current;
    std::string walked;  // the path read so far, for "none at NAME"

    if (path.starts_with("@")) {
        pos = 1;
        long long id = 0;
        if (!TakeNumber(path, pos, id)) return Fail("unknown " + std::string(path));
        // For "@12/0" the id is 12 and `pos` stops at the slash, which the loop below takes as its
        // first step.
        current = engine::Value::OfObject(engine.FindById(static_cast<std::uint64_t>(id)));
    } else if (path.starts_with("Tag.")) {
        pos = 4;
        // A tag runs up to the next delimiter, not to the end of a name, so it may hold spaces or
        // hyphens. "Tag.Prey#2/0" gives the tag Prey, the number 2 and a remaining "/0".
        const std::size_t start = pos;
        while (pos < path.size() && path[pos] != '#' && path[pos] != '.' && path[pos] != '/' && path[pos] != '[') ++pos;
        const std::string tag(path.substr(start, pos - start));
        long long k = 0;
        if (pos < path.size() && path[pos] == '#') {
            ++pos;
            if (!TakeNumber(path, pos, k)) return Fail("unknown " + std::string(path));
        }
        const auto& tagged = engine.ActiveWithTag(tag);
        // Without #K the first tagged object is meant. The message leaves out the number when it
        // is 0.
        if (static_cast<std::size_t>(k) >= tagged.size()) return Fail("no object tagged " + tag + (k ? "#" + std::to_string(k) : ""));
        current = engine::Value::OfObject(tagged[static_cast<std::size_t>(k)]);
    } else {
        const std::string className(TakeName(path, pos));
        std::optional<int> index;
        if (pos < path.size() && path[pos] == '#') {
            ++pos;
            long long k = 0;
            if (!TakeNumber(path, pos, k)) return Fail("unknown " + std::string(path));
            index = static_cast<int>(k);
        }
        // A class alone is not a complete path: after the name and an optional #K there must be a
        // dot and a member.
        if (pos >= path.size() || path[pos] != '.') return Fail("unknown " + std::string(path));
        ++pos;
        const std::string member(TakeName(path, pos));
        const engine::ClassInfo* info = engine::Registry::Global().Find(className);
        const engine::MemberInfo* m = info ? info->FindMember(member) : nullptr;
        // Checked before an instance is looked for, so a misspelt class or member is reported as
        // unknown even when nothing is live.
        if (!m) return Fail("unknown " + className + "." + member);
        engine::Component* instance = nullptr;
        // A static needs no live instance. With an index, though, that instance must exist, even
        // if the getter is then given null.
        if (!m->isStatic || index) {
            std::string error;
            instance = PickInstance(engine, *info, index, error);
            if (!instance) return Fail(error);
        }
        current = m->get(m->isStatic ? nullptr : instance);
    }
    // Moves on only after a whole step has succeeded, so an error names the last part of the path
    // that worked.
    walked = std::string(path.substr(0, pos));

    while (pos < path.size()) {
        const char c = path[pos];
        // An empty reference cannot be followed further. The bracket step is left out because it
        // reports its own error for a value that is not a list.
        if (c != '[' && current.kind == engine::Value::Kind::Object && !current.object.get()) return Fail("none at " + walked);
        if (c == '[') {
            ++pos;
            long long i = 0;
            if (!TakeNumber(path, pos, i) || pos >= path.size() || path[pos] != ']') return Fail("unknown " + std::string(path));
            ++pos;
            if (current.kind != engine::Value::Kind::List) return Fail("not a list at " + walked);
            if (static_cast<std::size_t>(i) >= current.items.size()) return Fail("index " + std::to_string(i) + " out of range");
            // The element lives inside `current`, so it is copied out first; assigning it directly
            // would overwrite the list that is being read.
            engine::Value element = current.items[static_cast<std::size_t>(i)];
            current = std::move(element);
        } else if (c == '/') {
            ++pos;
            long long n = 0;
            if (!TakeNumber(path, pos, n)) return Fail("unknown " + std::string(path));
            engine::GameObject* o = ObjectOf(current);
            if (!o) return Fail("none at " + walked);
            if (static_cast<std::size_t>(n) >= o->childCount()) return Fail("index " + std::to_string(n) + " out of range");
            current = engine::Value::OfObject(o->GetChild(static_cast<std::size_t>(n)));
        } else if (c == '.') {
            ++pos;
            const std::string name(TakeName(path, pos));
            if (name.empty()) return Fail("unknown " + std::string(path));
            if (current.kind != engine::Value::Kind::Object) return Fail("unknown " + walked + "." + name);
            engine::Component* component = current.component.get();
            engine::GameObject* object = current.object.get();
            if (!object) return Fail("none at " + walked);
            // The meaning of a name depends on the value held: on a component it is a member, on a
            // plain object it is a component class.
            if (component) {
                const engine::ClassInfo* info = engine::Registry::Global().Of(*component);
                if (!info) return Fail("unknown " + std::string(component->TypeName()) + "." + name);
                Resolved r = ReadMember(*info, component, name);
                if (!r.ok) return r;
                current = std::move(r.value);
            } else {
                // On an object, a name is the class of one of its components.
                engine::Component* found = object->GetComponentByName(name);
                // Two errors are told apart: a class the registry does not know, and a known class
                // that this object does not carry. `peek` reads a following member for the message
                // alone, so "@5.Foo.bar" with Foo unregistered gives "unknown Foo.bar".
                if (!found) {
                    std::size_t peek = pos;
                    std::string member;
                    if (peek < path.size() && path[peek] == '.') {
                        ++peek;
                        member = std::string(TakeName(path, peek));
                    }
                    if (!engine::Registry::Global().Find(name)) return Fail("unknown " + name + (member.empty() ? "" : "." + member));
                    return Fail("none at " + walked + "." + name);
                }
                current = engine::Value::OfComponent(found);
            }
        } else {
            return Fail("unknown " + std::string(path));
        }
        walked = std::string(path.substr(0, pos));
    }
    return Ok(std::move(current));
}

} // namespace drive
