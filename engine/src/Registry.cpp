/*
 * Parses typed text into values and keeps the tables that describe classes. ParseValue picks a
 * parser by the type word and reports bad input or an unknown type by returning false.
 * Registry::Global hands out one shared instance: Add stores a fresh ClassInfo and returns it for
 * filling, while Find and All give read-only access. FindMember and FindOperation then scan that
 * table by exact name.
 */
#include "engine/Registry.h"

#include <algorithm>

#include "engine/AudioClip.h"
#include "engine/CharConv.h"

namespace engine {

Value ValueTraits<const AudioClip*>::To(const AudioClip* v) {
    return v ? Value::Clip(v->name()) : Value();
}

namespace {
// Undoes EscapeText from Value.cpp. It consumes escapes in pairs from the left, so backslash,
// backslash, n becomes a backslash and an n, not a line break. Unknown escapes and a trailing
// backslash are kept as written.
std::string Unescape(std::string_view text) {
    std::string out;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '\\' && k + 1 < text.size()) {
            const char next = text[k + 1];
            if (next == 'n') { out += '\n'; ++k; continue; }
            if (next == '\\') { out += '\\'; ++k; continue; }
        }
        out += text[k];
    }
    return out;
}
} // namespace

bool ParseValue(std::string_view type, std::string_view text, Value& out) {
    if (type == "int") {
        std::int64_t v = 0;
        auto r = std::from_chars(text.data(), text.data() + text.size(), v);
        // The number must use up the whole text: "12x" fails because r.ptr stops at the x. Empty
        // text and overflow fail through r.ec, and out keeps its old value.
        if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
        out = Value::Int(v);
        return true;
    }
    if (type == "float") {
        float v = 0;
        auto r = FromChars(text.data(), text.data() + text.size(), v);
        if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
        out = Value::Float(v);
        return true;
    }
    if (type == "bool") {
        if (text != "true" && text != "false") return false;
        out = Value::Bool(text == "true");
        return true;
    }
    if (type == "text") {
        out = Value::Text(Unescape(text));
        return true;
    }
    if (type == "enum") {
        out = Value::Enum(std::string(text));
        return true;
    }
    if (type == "datetime") {
        auto parsed = DateTime::Parse(text);
        if (!parsed) return false;
        out = ValueTraits<DateTime>::To(*parsed);
        return true;
    }
    // The "object name" form that Value::ToText writes is not read back; it falls through to
    // false.
    if ((type == "object" || type == "component") && text == "none") {
        out = Value();
        return true;
    }
    return false;
}

const MemberInfo* ClassInfo::FindMember(std::string_view member) const {
    for (const auto& m : members)
        if (m.name == member) return &m;
    return nullptr;
}

const OperationInfo* ClassInfo::FindOperation(std::string_view operation) const {
    for (const auto& o : operations)
        if (o.name == operation) return &o;
    return nullptr;
}

Registry& Registry::Global() {
    static Registry registry;
    return registry;
}

ClassInfo& Registry::Add(std::string name) {
    // The name serves as the key before it is moved into the table below. Pointers to an earlier
    // ClassInfo of this name dangle once the slot is reassigned.
    auto& slot = m_classes[name];
    // Describing a class again replaces its table.
    slot = std::make_unique<ClassInfo>();
    slot->name = std::move(name);
    return *slot;
}

const ClassInfo* Registry::Find(std::string_view name) const {
    auto it = m_classes.find(std::string(name));
    return it == m_classes.end() ? nullptr : it->second.get();
}

std::vector<const ClassInfo*> Registry::All() const {
    std::vector<const ClassInfo*> out;
    for (const auto& [name, info] : m_classes) out.push_back(info.get());
    // Sorting by name makes the result independent of the map's own order.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
    return out;
}

} // namespace engine
