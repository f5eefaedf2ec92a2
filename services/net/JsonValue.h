#pragma once
// A read-only view into a parsed JSON document (nlohmann/json underneath),
// for code above the services that reads downloaded documents. Views share
// the document; a missing key or index reads as null.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace services {

class JsonValue {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    // The whole text as one document; nullopt with the reason in *error when
    // it is not JSON (trailing text included).
    static std::optional<JsonValue> Parse(std::string_view text, std::string* error);

    Kind kind() const;
    bool IsObject() const { return kind() == Kind::Object; }
    bool IsArray() const { return kind() == Kind::Array; }
    bool IsString() const { return kind() == Kind::String; }
    bool IsNull() const { return kind() == Kind::Null; }

    // An object's member by its exact name (case included).
    bool Has(std::string_view key) const;
    JsonValue operator[](std::string_view key) const;
    // An array's element count and elements; 0 for anything else.
    std::size_t size() const;
    JsonValue operator[](std::size_t index) const;
    // A string's text; empty for anything else.
    std::string AsString() const;

private:
    struct Document;
    JsonValue(std::shared_ptr<const Document> document, const void* node)
        : m_document(std::move(document)), m_node(node) {}

    std::shared_ptr<const Document> m_document;
    const void* m_node = nullptr;  // a value inside m_document; null reads as JSON null
};

} // namespace services
