/*
 * Parses text into one heap-held tree and reads it through views, each pairing shared ownership of
 * the tree with a pointer to one node. A lookup returns another view on the same tree, so a child
 * stays usable after its parent view is gone. A wrong type, key or index gives a null node, and
 * lookups on that give null again, so a chain needs no checks between its steps.
 */
#include "services/net/JsonValue.h"

#include <nlohmann/json.hpp>

namespace services {

struct JsonValue::Document {
    nlohmann::json root;
};

namespace {
const nlohmann::json* Node(const void* node) { return static_cast<const nlohmann::json*>(node); }
} // namespace

std::optional<JsonValue> JsonValue::Parse(std::string_view text, std::string* error) {
    auto document = std::make_shared<Document>();
    try {
        document->root = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
    // Taken before the move below, and still valid after it: moving the shared_ptr leaves the
    // Document where it is.
    const void* root = &document->root;
    return JsonValue(std::move(document), root);
}

JsonValue::Kind JsonValue::kind() const {
    const nlohmann::json* n = Node(m_node);
    if (!n) return Kind::Null;
    switch (n->type()) {
        case nlohmann::json::value_t::boolean: return Kind::Bool;
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float: return Kind::Number;
        case nlohmann::json::value_t::string: return Kind::String;
        case nlohmann::json::value_t::array: return Kind::Array;
        case nlohmann::json::value_t::object: return Kind::Object;
        default: return Kind::Null;
    }
}

bool JsonValue::Has(std::string_view key) const {
    const nlohmann::json* n = Node(m_node);
    return n && n->is_object() && n->find(key) != n->end();
}

JsonValue JsonValue::operator[](std::string_view key) const {
    const nlohmann::json* n = Node(m_node);
    if (!n || !n->is_object()) return JsonValue(m_document, nullptr);
    auto it = n->find(key);
    // An absent key and a key holding null both read as Null here; Has tells them apart.
    return JsonValue(m_document, it == n->end() ? nullptr : &*it);
}

std::size_t JsonValue::size() const {
    const nlohmann::json* n = Node(m_node);
    return n && n->is_array() ? n->size() : 0;
}

JsonValue JsonValue::operator[](std::size_t index) const {
    const nlohmann::json* n = Node(m_node);
    // The library's const operator[] does not check the range, so this test has to come first.
    if (!n || !n->is_array() || index >= n->size()) return JsonValue(m_document, nullptr);
    return JsonValue(m_document, &(*n)[index]);
}

std::string JsonValue::AsString() const {
    const nlohmann::json* n = Node(m_node);
    return n && n->is_string() ? n->get<std::string>() : std::string();
}

} // namespace services
