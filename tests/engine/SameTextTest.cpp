// The word-wise name compare: equal exactly when the texts are, at every
// length around its word boundaries, whichever character differs.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/SameText.h"

namespace enginetest {
namespace same_text_test {

// Lengths on both sides of each word size the compare switches at.
constexpr std::size_t kLongest = 41;

std::string Name(std::size_t length) {
    std::string s(length, ' ');
    for (std::size_t k = 0; k < length; ++k) s[k] = static_cast<char>('a' + k % 26);
    return s;
}

TEST(SameText, EqualTextsInSeparateBuffersMatch) {
    for (std::size_t n = 0; n <= kLongest; ++n) {
        const std::string a = Name(n);
        const std::string b = Name(n);  // another buffer, the same characters
        EXPECT_TRUE(engine::SameText(a, b)) << n;
    }
}

TEST(SameText, OneDifferentCharacterAnywhereTellsThemApart) {
    for (std::size_t n = 1; n <= kLongest; ++n) {
        const std::string a = Name(n);
        for (std::size_t at = 0; at < n; ++at) {
            std::string b = a;
            b[at] = '#';
            EXPECT_FALSE(engine::SameText(a, b)) << "length " << n << ", character " << at;
            EXPECT_FALSE(engine::SameText(b, a)) << "length " << n << ", character " << at;
        }
    }
}

TEST(SameText, APrefixIsNotTheName) {
    const std::string whole = Name(kLongest);
    for (std::size_t n = 0; n < kLongest; ++n)
        EXPECT_FALSE(engine::SameText(std::string_view(whole).substr(0, n), whole)) << n;
}

} // namespace same_text_test
} // namespace enginetest
