#pragma once
// A checked https address: "https://", a host name with an optional port,
// and a path, query and fragment made only of the characters an address may
// hold (RFC 3986), any other byte percent-escaped. For links built from
// downloaded text before they are handed on.
#include <optional>
#include <string>
#include <string_view>

namespace services {

class WebAddress {
public:
    // The address, or nullopt when `text` is not a well-formed https address.
    static std::optional<WebAddress> ParseHttps(std::string_view text);

    // Lower case, without the port.
    const std::string& host() const { return m_host; }
    const std::string& text() const { return m_text; }
    // Whether the host is `host` (case aside).
    bool IsOnHost(std::string_view host) const;

private:
    std::string m_text;
    std::string m_host;
};

} // namespace services
