/*
 * Converts values to and from the words and line tails a recording is made of. The writing side
 * has no failure result; the reading side returns nothing for a text it cannot take whole, so a
 * caller tests the result before use. The two sides match: what Escape, Base64 or Float (for a
 * finite number) gives, its counterpart reads back to the same value.
 */
#include "session/replay/ReplayText.h"

#include "engine/CharConv.h"

#include <charconv>
#include <cmath>

namespace replay {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
} // namespace

std::string ReplayText::Escape(std::string_view text, bool word) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // The backslash is doubled, so a backslash followed by the letter n in the text is not
        // read back as a newline.
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == ' ' && word) out += "\\s";
        else out += c;
    }
    return out;
}

std::optional<std::string> ReplayText::Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] != '\\') {
            out += text[k];
            continue;
        }
        if (++k == text.size()) return std::nullopt;
        switch (text[k]) {
        case '\\': out += '\\'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        // Taken whether or not the text was escaped as a word, so no flag is needed here.
        case 's': out += ' '; break;
        default: return std::nullopt;
        }
    }
    return out;
}

std::string ReplayText::Base64(std::string_view bytes) {
    if (bytes.empty()) return "-";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t k = 0; k < bytes.size(); k += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - k);
        // The cast to an unsigned byte matters: a negative char would spread its sign over the
        // neighbouring bits. The byte M alone gives 0x4d0000, thus TQ and two padding signs.
        std::uint32_t v = static_cast<std::uint8_t>(bytes[k]) << 16;
        if (n > 1) v |= static_cast<std::uint8_t>(bytes[k + 1]) << 8;
        if (n > 2) v |= static_cast<std::uint8_t>(bytes[k + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += n > 1 ? kAlphabet[(v >> 6) & 63] : '=';
        out += n > 2 ? kAlphabet[v & 63] : '=';
    }
    return out;
}

std::optional<std::string> ReplayText::FromBase64(std::string_view text) {
    if (text == "-") return std::string();
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t k = 0; k < text.size(); k += 4) {
        const bool last = k + 4 == text.size();
        int s[4];
        int pad = 0;
        for (int j = 0; j < 4; ++j) {
            const char c = text[k + static_cast<std::size_t>(j)];
            // Padding counts only as the third or fourth sign of the last group; elsewhere '='
            // goes on to Sextet and is refused.
            if (c == '=' && last && j >= 2) {
                s[j] = 0;
                ++pad;
                continue;
            }
            if (pad > 0) return std::nullopt;  // a letter after padding
            s[j] = Sextet(c);
            if (s[j] < 0) return std::nullopt;
        }
        // Four sextets make 24 bits. TQ== gives 0x4d0000 and passes the test below; TR== gives
        // 0x4d1000, whose low 16 bits are not zero, and is refused.
        const std::uint32_t v = (static_cast<std::uint32_t>(s[0]) << 18) | (static_cast<std::uint32_t>(s[1]) << 12) |
                                (static_cast<std::uint32_t>(s[2]) << 6) | static_cast<std::uint32_t>(s[3]);
        // Canonical only: the bits that padding drops are zero, so one text means one body.
        if ((pad == 1 && (v & 0xff)) || (pad == 2 && (v & 0xffff))) return std::nullopt;
        out += static_cast<char>((v >> 16) & 0xff);
        if (pad < 2) out += static_cast<char>((v >> 8) & 0xff);
        if (pad < 1) out += static_cast<char>(v & 0xff);
    }
    return out;
}

std::string ReplayText::Float(float v) {
    char buf[32];
    auto r = engine::ToChars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::optional<float> ReplayText::ParseFloat(std::string_view text) {
    float v = 0.0f;
    auto r = engine::FromChars(text.data(), text.data() + text.size(), v);
    // Checking that the reading stopped at the end refuses a number with something after it;
    // isfinite refuses infinity and NaN.
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<unsigned long long> ReplayText::ParseUnsigned(std::string_view text) {
    unsigned long long v = 0;
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars skips no spaces and reports a value too large for the type, so both are refused
    // here.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<long long> ReplayText::ParseSigned(std::string_view text) {
    long long v = 0;
    if (text.empty()) return std::nullopt;
    // from_chars knows the minus but not the plus, so -12 reads and +12 is refused.
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

} // namespace replay
