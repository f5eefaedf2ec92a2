#pragma once
// A checked https address: "https://", a host name with an optional port,
// and a path, query and fragment. For links built from downloaded text before
// they are handed on. Only the scheme and the host with its port can make an
// address refused; in the rest every byte that may not stand where it is
// (RFC 3986: a space, a quote, a control or non-ASCII byte, a "%" that starts
// no escape, a second "#") is percent-escaped, and well-formed escapes are kept.
#include <optional>
#include <string>
#include <string_view>

namespace services {

class WebAddress {
public:
    // The address, escaped as above, or nullopt when `text` is not https or
    // its host or port is not well-formed.
    static std::optional<WebAddress> ParseHttps(std::string_view text);

    // Lower case, without the port.
    const std::string& host() const { return m_host; }
    // The address as given, with the escapes added.
    const std::string& text() const { return m_text; }
    // Whether the host is `host` (case aside).
    bool IsOnHost(std::string_view host) const;

private:
    std::string m_text;
    std::string m_host;
};

} // namespace services
