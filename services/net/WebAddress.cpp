/*
 * Splits an address into scheme, authority and the rest, refuses it when either of the first two
 * is malformed, and copies the rest byte by byte, escaping where needed. The text keeps the case
 * it came in, while the host is stored in lower case, which the host comparison relies on.
 */
#include "services/net/WebAddress.h"

#include <cctype>

namespace services {

namespace {

bool IsAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
// The cast matters: where char is signed, a byte above 0x7F is negative, and isxdigit is undefined
// for it.
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// unreserved / sub-delims / ":" / "@": what a path segment may hold unescaped.
bool IsPathChar(char c) {
    if (IsAlnum(c)) return true;
    switch (c) {
        case '-': case '.': case '_': case '~':
        case '!': case '$': case '&': case '\'': case '(': case ')': case '*': case '+': case ',': case ';': case '=':
        case ':': case '@': return true;
        default: return false;
    }
}

// A DNS name: labels of letters, digits and inner hyphens.
bool IsHostName(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    std::size_t label = 0;
    // Runs one step past the last character so that the final label is closed by the same test as
    // those before a dot. In "a-.b" the dot at k = 2 closes a label of 2 characters whose last,
    // host[1], is a hyphen, so the name is refused.
    for (std::size_t k = 0; k <= host.size(); ++k) {
        if (k == host.size() || host[k] == '.') {
            // The zero test must stay first: it refuses a leading, doubled or trailing dot, and it
            // keeps host[k - 1] from reading before the start.
            if (label == 0 || label > 63 || host[k - 1] == '-' || host[k - label] == '-') return false;
            label = 0;
        } else if (IsAlnum(host[k]) || host[k] == '-') {
            ++label;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<WebAddress> WebAddress::ParseHttps(std::string_view text) {
    constexpr std::string_view scheme = "https://";
    if (text.size() < scheme.size()) return std::nullopt;
    for (std::size_t k = 0; k < scheme.size(); ++k)
        if (Lower(text[k]) != scheme[k]) return std::nullopt;

    std::size_t pos = scheme.size();
    const std::size_t end = text.find_first_of("/?#", pos);
    const std::string_view authority = text.substr(pos, end == std::string_view::npos ? text.size() - pos : end - pos);
    // No user name or password: "https://store.example@elsewhere/" must not pass for the store.
    std::string_view host = authority;
    // No test names "@": in "user@host" IsHostName refuses it, and in "user:1@x" the digit check
    // on the port does.
    if (const auto colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        const std::string_view port = authority.substr(colon + 1);
        if (port.empty() || port.size() > 5) return std::nullopt;
        for (char c : port)
            if (c < '0' || c > '9') return std::nullopt;
    }
    if (!IsHostName(host)) return std::nullopt;

    // Path, then query after "?", then fragment after "#". A byte that may
    // not stand where it is (a space, a quote, a second "#", a "%" that
    // starts no escape, any non-ASCII byte) is escaped, not refused.
    WebAddress address;
    address.m_text.reserve(text.size());
    // Copied unescaped, since the checks above let only letters, digits, hyphens, dots and the
    // port's colon through.
    address.m_text.append(text.substr(0, pos + authority.size()));
    // 0 in the path, 1 in the query, 2 in the fragment. It only grows, so a "?" inside the
    // fragment is plain data and does not reopen a query.
    int part = 0;
    for (pos += authority.size(); pos < text.size(); ++pos) {
        const char c = text[pos];
        // "%2F" is kept whole, while "%zz" becomes "%25zz" and a trailing "%2" becomes "%252".
        // Parsing the resulting text again therefore changes nothing.
        if (c == '%' && pos + 2 < text.size() && IsHex(text[pos + 1]) && IsHex(text[pos + 2])) {
            address.m_text.append(text.substr(pos, 3));
            pos += 2;
            continue;
        }
        if (c == '?' && part == 0) {
            part = 1;
        } else if (c == '#' && part < 2) {
            part = 2;
        } else if (c == '%' || !(IsPathChar(c) || c == '/' || (part > 0 && c == '?'))) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            // Unsigned, so that the shift gives an index from 0 to 15 for high bytes too: 0xE9
            // becomes "%E9". A multi-byte UTF-8 character gets one escape for each byte.
            const auto byte = static_cast<unsigned char>(c);
            address.m_text += '%';
            address.m_text += kHex[byte >> 4];
            address.m_text += kHex[byte & 0xF];
            continue;
        }
        address.m_text += c;
    }

    for (char c : host) address.m_host += Lower(c);
    return address;
}

bool WebAddress::IsOnHost(std::string_view host) const {
    if (host.size() != m_host.size() || host.empty()) return false;
    for (std::size_t k = 0; k < host.size(); ++k)
        if (Lower(host[k]) != m_host[k]) return false;
    return true;
}

} // namespace services
