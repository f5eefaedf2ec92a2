// Which addresses count as well-formed https links on a host.
#include <gtest/gtest.h>

#include "services/net/WebAddress.h"

namespace {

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
        ASSERT_TRUE(address.has_value());
        EXPECT_EQ(address->host(), c.host);
        EXPECT_EQ(address->text(), c.text);
        EXPECT_TRUE(address->IsOnHost(c.host));
    }
}

TEST(WebAddress, AnythingElseIsRefused) {
    for (const char* text : {
             "http://play.google.com/store",                           // not https
             "javascript:alert(1)",
             "file:///etc/passwd",
             "https://",                                              // no host
             "https:///store/apps",                                   // empty host
             "https://play.google.com@evil.example/",                 // a user name that looks like the store
             "https://play.google.com:80x/",                          // a port that is not a number
             "https://play.google.com/store/apps/details?id=a b",      // a space
             "https://play.google.com/store/apps/details?id=a\nb",     // a control character
             "https://play.google.com/store/apps/details?id=\"><x>",   // quotes and angle brackets
             "https://play.google.com/a%2",                           // a broken escape
             "https://play.google.com/a%zz",
             "https://play.google.com/a#b#c",                         // two fragments
             "https://play.google.com/caf\xc3\xa9",                   // unescaped non-ASCII
             "https://-bad-.example/",
             "https://play.google.com/a\\b",
         }) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(WebAddress::ParseHttps(text).has_value());
    }
}

TEST(WebAddress, TheHostMustMatchExactly) {
    const auto address = WebAddress::ParseHttps("https://play.google.com.evil.example/store");
    ASSERT_TRUE(address.has_value());
    EXPECT_FALSE(address->IsOnHost("play.google.com"));
    EXPECT_FALSE(address->IsOnHost(""));
    EXPECT_TRUE(address->IsOnHost("PLAY.google.com.evil.example"));
}

} // namespace
