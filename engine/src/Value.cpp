/*
 * Writes values as text for display and for ParseValue, which can read back the simple kinds.
 * ToText chooses the form by kind and calls itself for the items of lists and records.
 */
#include "engine/Value.h"

#include <algorithm>
#include <charconv>

#include "engine/CharConv.h"

namespace engine {

std::string FormatFloat(float v) {
    char buf[64];
    auto result = ToChars(buf, buf + sizeof buf, v);
    std::string text(buf, result.ptr);
    // to_chars writes exponents as e-07 / e+10; the shortest form is e-7 / e10.
    if (auto e = text.find('e'); e != std::string::npos) {
        std::string exponent = text.substr(e + 1);
        const bool negative = !exponent.empty() && exponent[0] == '-';
        if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+')) exponent.erase(0, 1);
        // Drops leading zeros but keeps the last digit. For 1e-07 the sign is already off, "07"
        // loses one character, and the result is 1e-7; "00" would keep a single 0.
        exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
        text = text.substr(0, e + 1) + (negative ? "-" : "") + exponent;
    }
    return text;
}

// The backslash must be escaped too, or a literal backslash followed by n would be read back as a
// line break.
std::string EscapeText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

std::string Value::ToText() const {
    switch (kind) {
        case Kind::None: return "none";
        case Kind::Int: return std::to_string(i);
        case Kind::Float: return FormatFloat(f);
        case Kind::Bool: return b ? "true" : "false";
        case Kind::Text: return EscapeText(s);
        case Kind::Enum:
        case Kind::DateTime:
        case Kind::TimeSpan: return s;
        case Kind::Clip: return "clip " + s;
        case Kind::Object: {
            GameObject* o = object.get();
            // A value may refer to a component as well as its object. If the component has died
            // but the object lives on, the raw target is still set while get() is null, and the
            // reference counts as none.
            if (!o || (!component.get() && component.RawTarget() != nullptr)) return "none";
            return "object " + o->name();
        }
        case Kind::List: {
            std::string out = "[";
            for (std::size_t k = 0; k < items.size(); ++k) {
                if (k) out += ", ";
                out += items[k].ToText();
            }
            return out + "]";
        }
        case Kind::Record: {
            std::string out = "{";
            for (std::size_t k = 0; k < items.size(); ++k) {
                if (k) out += ", ";
                // An item without a matching key is still shown, under "?".
                out += (k < keys.size() ? keys[k] : std::string("?")) + ": " + items[k].ToText();
            }
            return out + "}";
        }
    }
    return "none";
}

} // namespace engine
