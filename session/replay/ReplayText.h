#pragma once
// The small text forms of the replay format: texts that run to the end of a
// line (a newline written `\n`, a backslash `\\`), bytes as base64 (bodies of
// HTTP responses), and floats in the shortest form that reads back exactly.
#include <optional>
#include <string>
#include <string_view>

namespace replay {

class ReplayText {
public:
    // `word`: a space is written `\s` too, so the text stays one word.
    static std::string Escape(std::string_view text, bool word = false);
    // None for a backslash that starts no escape or ends the text.
    static std::optional<std::string> Unescape(std::string_view text);

    // "-" stands for empty bytes, so a field is never blank.
    static std::string Base64(std::string_view bytes);
    // None for anything but canonical base64 (padding included) or "-".
    static std::optional<std::string> FromBase64(std::string_view text);

    static std::string Float(float v);
    // The whole text must be a finite float.
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<unsigned long long> ParseUnsigned(std::string_view text);
    static std::optional<long long> ParseSigned(std::string_view text);
};

} // namespace replay
