/*
 * Turns a textual path into an engine value by reading it from left to right. Resolve first takes
 * a head (an object id, a tagged object, or a class with an optional instance number), then loops
 * over the steps after it, replacing the current value at each step until the text ends or a step
 * fails. PickInstance decides which live component a class name means, and ParseNumber reads the
 * numbers of heads and steps alike. Failures come back as text in Resolved. A path that ends on an
 * empty reference still succeeds, so callers have to test ObjectOf themselves.
 */
#include "session/drive/Addressing.h"

#include <cctype>
#include <charconv>

namespace drive {

namespace {

// The cast matters: passing a negative char to std::isalnum is undefined, and bytes of non-ASCII
// text are negative where char is signed.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Reads an identifier at `pos`; empty when there is none.
std::string_view TakeName(std::string_view s, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < s.size() && IsNameChar(s[pos])) ++pos;
    return s.substr(start, pos - start);
}

// Reads the digits of a number at `pos` (see ParseNumber); empty when there are none.
std::string_view TakeDigits(std::string_view s, std::size_t& pos) {
    // Leaves `pos` on the first byte that is no digit, so for "12]" the caller gets "12" and can
    // then check the bracket itself.
    const std::size_t start = pos;
    while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) ++pos;
    return s.substr(start, pos - start);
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
    // A static is read without an instance. For any other member the caller must have checked that
    // `instance` is not null.
    return Ok(m->get(m->isStatic ? nullptr : instance));
}

} // namespace

bool IsLive(const engine::Component* c) {
    // The order of the tests matters: each one guards the next, so that a null component or one
    // without an object gives false instead of being dereferenced.
    return c && c->IsAlive() && c->gameObject() && !c->gameObject()->destroyed() && c->gameObject()->activeInHierarchy();
}

Number ParseNumber(std::string_view digits, std::uint64_t& out) {
    if (digits.empty()) return Number::NotANumber;
    // from_chars alone would accept "12x" as 12 and stop there, so every byte is checked first.
    // Leading zeros are fine: "007" is 7.
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c))) return Number::NotANumber;
    auto r = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    // 18446744073709551615 still fits, one more does not. On this result from_chars leaves `out`
    // as it was, so callers must choose their own value for it.
    if (r.ec == std::errc::result_out_of_range) return Number::TooLarge;
    return r.ec == std::errc() ? Number::Ok : Number::NotANumber;
}

// Returns nullptr exactly when it has set `error`. An explicit index goes straight to the list of
// live components and does not look at the published instance.
engine::Component* PickInstance(engine::Engine& engine, const engine::ClassInfo& info,
                                std::optional<std::uint64_t> index, std::string& error, std::string_view indexText) {
    const auto live = engine.LiveComponents(info.name);
    if (index) {
        // K counts from 0: with three live instances #2 is the last one and #3 fails. The
        // comparison is made in 64 bits, before the cast to size_t, so a huge index cannot shrink
        // into range.
        if (*index >= live.size()) {
            // The path's own digits are preferred for the message, since an index too large for 64
            // bits arrives here as UINT64_MAX, which is not what was typed.
            error = "no instance " + info.name + "#" + (indexText.empty() ? std::to_string(*index) : std::string(indexText));
            return nullptr;
        }
        return live[static_cast<std::size_t>(*index)];
    }
    if (info.published) {
        engine::Component* published = info.published();
        // A published instance that is destroyed or inactive does not fail the call; the choice
        // falls through to the live ones below.
        if (IsLive(published)) return published;
    }
    if (live.empty()) {
        error = "no instance of " + info.name;
        return nullptr;
    }
    // With no index and no live published instance, two candidates are an error rather than a
    // silent pick of the first.
    if (live.size() > 1) {
        error = "several instances of " + info.name;
        return nullptr;
    }
    return live.front();
}

engine::GameObject* ObjectOf(const engine::Value& value) { return value.AsObject(); }

engine::Component* SoleFieldReference(engine::Component& instance, bool (*isT)(const engine::Component&)) {
    const engine::ClassInfo* info = engine::Registry::Global().Of(instance);
    if (!info) return nullptr;
    engine::Component* found = nullptr;
    for (const auto& m : info->members) {
        // Only single component fields count; lists and object fields are passed over.
        if (m.isStatic || m.type != "component") continue;
        engine::Component* c = m.get(&instance).component.get();
        // Two fields that hold the same component count as one. Only a second, different match
        // makes the answer ambiguous and ends the search with nullptr.
        if (!c || !isT(*c) || c == found) continue;
        if (found) return nullptr;
        found = c;
    }
    return found;
}

Resolved Resolve(engine::Engine& engine, std::string_view path) {
    std::size_t pos = 0;
    engine::Value current;
    std::string walked;  // the path read so far, for "none at NAME"
    bool instance = false;  // the path so far is a Class#K on its own

    // Each of the three heads leaves `pos` on the first byte it did not use. For "@12/0" that is
    // the slash, and the loop below takes the child step.
    if (path.starts_with("@")) {
        pos = 1;
        const std::string_view digits = TakeDigits(path, pos);
        std::uint64_t id = 0;
        switch (ParseNumber(digits, id)) {
            case Number::NotANumber: return Fail("unknown " + std::string(path));
            case Number::TooLarge: return Fail("id " + std::string(digits) + " out of range");
            case Number::Ok: break;
        }
        // An id that finds nothing is no error yet: the path "@ID" alone then resolves to an empty
        // reference, and only a further step fails with "none at".
        current = engine::Value::OfObject(engine.FindById(id));
    } else if (path.starts_with("Tag.")) {
        pos = 4;
        // A tag runs up to the next path sign instead of using TakeName, so it may hold characters
        // that an identifier may not, such as a space or a hyphen.
        const std::size_t start = pos;
        while (pos < path.size() && path[pos] != '#' && path[pos] != '.' && path[pos] != '/' && path[pos] != '[') ++pos;
        const std::string tag(path.substr(start, pos - start));
        std::uint64_t k = 0;
        std::string_view digits;
        if (pos < path.size() && path[pos] == '#') {
            ++pos;
            digits = TakeDigits(path, pos);
            const Number n = ParseNumber(digits, k);
            if (n == Number::NotANumber) return Fail("unknown " + std::string(path));
            // Too large for 64 bits: past every tagged object, never a small K.
            if (n == Number::TooLarge) k = UINT64_MAX;
        }
        const auto& tagged = engine.ActiveWithTag(tag);
        // Without "#K", k stays 0 and the first tagged object is taken. With it, "Tag.X#2" needs
        // at least three objects tagged X.
        if (k >= tagged.size()) return Fail("no object tagged " + tag + (digits.empty() ? "" : "#" + std::string(digits)));
        current = engine::Value::OfObject(tagged[static_cast<std::size_t>(k)]);
    } else {
        const std::string className(TakeName(path, pos));
        std::optional<std::uint64_t> index;
        std::string_view indexText;
        if (pos < path.size() && path[pos] == '#') {
            ++pos;
            indexText = TakeDigits(path, pos);
            std::uint64_t k = 0;
            const Number n = ParseNumber(indexText, k);
            if (n == Number::NotANumber) return Fail("unknown " + std::string(path));
            // Too large for 64 bits: past every live instance, never a small K.
            index = n == Number::TooLarge ? UINT64_MAX : k;
        }
        const engine::ClassInfo* info = engine::Registry::Global().Find(className);
        // The number decides the form. "A#1" and "A#1/0" start from the instance itself, while
        // "A#1.b" reads member b of that instance in the other branch.
        if (index && (pos >= path.size() || path[pos] != '.')) {
            // Class#K on its own (or with /N after it): that instance.
            if (!info) return Fail("unknown " + className);
            std::string error;
            engine::Component* picked = PickInstance(engine, *info, index, error, indexText);
            if (!picked) return Fail(error);
            current = engine::Value::OfComponent(picked);
            instance = true;
        } else {
            if (pos >= path.size() || path[pos] != '.') return Fail("unknown " + std::string(path));
            ++pos;
            const std::string member(TakeName(path, pos));
            const engine::MemberInfo* m = info ? info->FindMember(member) : nullptr;
            if (!m) return Fail("unknown " + className + "." + member);
            engine::Component* picked = nullptr;
            // A plain static needs no live instance. A static with an index still has to name an
            // existing one, although the value is then read without it.
            if (!m->isStatic || index) {
                std::string error;
                picked = PickInstance(engine, *info, index, error, indexText);
                if (!picked) return Fail(error);
            }
            current = m->get(m->isStatic ? nullptr : picked);
        }
    }
    // Kept for messages: `walked` covers the part that did resolve, so "none at" points to the
    // step before the failing one.
    walked = std::string(path.substr(0, pos));

    while (pos < path.size()) {
        const char c = path[pos];
        // Any further step moves away from the instance, so "A#1/0" is an ordinary object
        // reference and not an instance on its own.
        instance = false;
        // Brackets are left out here so that indexing an empty reference reports "not a list"
        // below.
        if (c != '[' && current.kind == engine::Value::Kind::Object && !current.object.get()) return Fail("none at " + walked);
        if (c == '[' || c == '/') {
            ++pos;
            const std::string_view digits = TakeDigits(path, pos);
            std::uint64_t i = 0;
            const Number n = ParseNumber(digits, i);
            if (n == Number::NotANumber || (c == '[' && (pos >= path.size() || path[pos] != ']')))
                return Fail("unknown " + std::string(path));
            if (c == '[') ++pos;
            // Too large for 64 bits is out of range like any index past the end.
            const std::string outOfRange = "index " + std::string(digits) + " out of range";
            if (c == '[') {
                if (current.kind != engine::Value::Kind::List) return Fail("not a list at " + walked);
                if (n == Number::TooLarge || i >= current.items.size()) return Fail(outOfRange);
                // The element is copied out first because it lives inside `current`; assigning it
                // directly would overwrite the list while reading from it.
                engine::Value element = current.items[static_cast<std::size_t>(i)];
                current = std::move(element);
            } else {
                engine::GameObject* o = ObjectOf(current);
                if (!o) return Fail("none at " + walked);
                if (n == Number::TooLarge || i >= o->childCount()) return Fail(outOfRange);
                current = engine::Value::OfObject(o->GetChild(static_cast<std::size_t>(i)));
            }
        } else if (c == '.') {
            ++pos;
            const std::string name(TakeName(path, pos));
            if (name.empty()) return Fail("unknown " + std::string(path));
            if (current.kind != engine::Value::Kind::Object) return Fail("unknown " + walked + "." + name);
            engine::Component* component = current.component.get();
            engine::GameObject* object = current.object.get();
            if (!object) return Fail("none at " + walked);
            // A component reference also carries its object, so the component is tested first:
            // after it a name is a member, after a bare object it is a component class.
            if (component) {
                const engine::ClassInfo* info = engine::Registry::Global().Of(*component);
                if (!info) return Fail("unknown " + std::string(component->TypeName()) + "." + name);
                Resolved r = ReadMember(*info, component, name);
                if (!r.ok) return r;
                current = std::move(r.value);
            } else {
                // On an object, a name is the class of one of its components.
                engine::Component* found = object->GetComponentByName(name);
                if (!found) {
                    // Looks ahead without moving `pos`, only to word the error: for ".Foo.bar"
                    // with no class Foo it says "unknown Foo.bar". A known class that the object
                    // lacks gives "none at" instead.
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
    Resolved r = Ok(std::move(current));
    r.instance = instance;
    return r;
}

} // namespace drive
