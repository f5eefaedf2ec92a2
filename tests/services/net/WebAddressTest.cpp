// Which addresses count as well-formed https links on a host.
#include <gtest/gtest.h>

#include <string_view>

#include "services/net/WebAddress.h"

namespace web_address_test {

using services::WebAddress;

TEST(WebAddress, WellFormedHttpsAddressesPassWithTheirHost) {
    struct Case {
        const char* text;
        const char* host;
    };
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.studio.game", "play.google.com"},
        {"https://apps.apple.com/us/app/bus-rampage/id123456", "apps.apple.com"},
        {"HTTPS://Play.Google.COM/store", "play.google.com"},
        {"https://play.google.com:443/x?id=a%20b#top", "play.google.com"},
        {"https://play.google.com", "play.google.com"},
        {"https://play.google.com/store/apps/details?id=a&hl=en&x=@:/?", "play.google.com"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto address = WebAddress::ParseHttps(c.text);
        // ASSERT, not EXPECT: the lines below dereference the optional, which is undefined when it
        // is empty. A failure here ends the test, so later cases are not tried.
        ASSERT_TRUE(address.has_value());
        EXPECT_EQ(address->host(), c.host);
        EXPECT_EQ(address->text(), c.text);
        EXPECT_TRUE(address->IsOnHost(c.host));
    }
}

TEST(WebAddress, BytesThatMayNotStandWhereTheyAreAreEscapedNotRefused) {
    using namespace std::string_view_literals;
    // text is a string_view so that a case can hold a NUL byte: the sv literal knows its length,
    // where a conversion from const char* would stop at the NUL.
    struct Case {
        std::string_view text;
        const char* escaped;
    };
    // A percent sign stays only when two hex digits follow it. In a%2 and a%zz they do not, so the
    // sign itself becomes %25, giving a%252 and a%25zz. Bytes outside ASCII are escaped one by
    // one, so the two bytes of the accented letter become %C3%A9. The first # opens the fragment
    // and stays; a second one inside it becomes %23.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=a b", "https://play.google.com/store/apps/details?id=a%20b"},
        {"https://play.google.com/store/apps/details?id=a\nb", "https://play.google.com/store/apps/details?id=a%0Ab"},
        {"https://play.google.com/store/apps/details?id=\"><x>",
         "https://play.google.com/store/apps/details?id=%22%3E%3Cx%3E"},
        {"https://play.google.com/a\0b"sv, "https://play.google.com/a%00b"},
        {"https://play.google.com/a\x7f\tb", "https://play.google.com/a%7F%09b"},
        {"https://play.google.com/caf\xc3\xa9", "https://play.google.com/caf%C3%A9"},
        {"https://play.google.com/a\\b", "https://play.google.com/a%5Cb"},
        {"https://play.google.com/x?q=[1]{2}|^`", "https://play.google.com/x?q=%5B1%5D%7B2%7D%7C%5E%60"},
        {"https://play.google.com/a%2", "https://play.google.com/a%252"},
        {"https://play.google.com/a%zz", "https://play.google.com/a%25zz"},
        {"https://play.google.com/100%", "https://play.google.com/100%25"},
        {"https://play.google.com/a#b#c", "https://play.google.com/a#b%23c"},
        {"https://play.google.com/a b?c d#e f", "https://play.google.com/a%20b?c%20d#e%20f"},
        // Well-formed escapes and what may stand unescaped are kept as they are.
        {"https://play.google.com/a%20b%C3%a9?x=?/@:#?/", "https://play.google.com/a%20b%C3%a9?x=?/@:#?/"},
        {"HTTPS://Play.Google.COM:443/ x", "HTTPS://Play.Google.COM:443/%20x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.escaped);
        const auto address = WebAddress::ParseHttps(c.text);
        ASSERT_TRUE(address.has_value());
        EXPECT_EQ(address->text(), c.escaped);
        EXPECT_TRUE(address->IsOnHost("play.google.com"));
        // Escaped once is escaped for good.
        const auto again = WebAddress::ParseHttps(address->text());
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(again->text(), c.escaped);
    }
}

// Escaping is for what follows the host and port. A stray byte inside either of them refuses the
// whole address, since altering it would change which server is named.
TEST(WebAddress, AnythingElseIsRefused) {
    for (const char* text : {
             "http://play.google.com/store",                           // not https
             "javascript:alert(1)",
             "file:///etc/passwd",
             "https://",                                              // no host
             "https:///store/apps",                                   // empty host
             "https://play.google.com@evil.example/",                 // a user name that looks like the store
             "https://play.google.com:80x/",                          // a port that is not a number
             "https://play.google.com:/",
             "https://play.google.com:123456/",
             "https://play.google .com/store",                         // a space in the host is not escaped
             "https://play.google.com\\evil.example/",
             "https://caf\xc3\xa9.example/",
             "https://-bad-.example/",
         }) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(WebAddress::ParseHttps(text).has_value());
    }
}

// The host starts with play.google.com but goes on, so a prefix comparison would accept it. An
// empty host matches nothing, and letter case in the argument is ignored.
TEST(WebAddress, TheHostMustMatchExactly) {
    const auto address = WebAddress::ParseHttps("https://play.google.com.evil.example/store");
    ASSERT_TRUE(address.has_value());
    EXPECT_FALSE(address->IsOnHost("play.google.com"));
    EXPECT_FALSE(address->IsOnHost(""));
    EXPECT_TRUE(address->IsOnHost("PLAY.google.com.evil.example"));
}

} // namespace
