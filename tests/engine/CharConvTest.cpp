// Floating-point text both ways: the grammar and the range of from_chars, the
// shortest text of to_chars, and (where the standard library has them) the
// portable forms held to the standard library's on many values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/CharConv.h"

namespace enginetest {
namespace charconv_test {

// Rows of texts and values go through the number parser and formatter, with the portable forms and
// the plain engine forms held to the same tables. ExpectParses and Text take the function under
// test as a pointer, so a table can serve more than one form and width. A parse is judged on error
// code, characters read and stored value together. The random test closes the circle: bits become
// a number, the number becomes text, and the text must give the number back.
struct ParseCase {
    const char* text;
    std::errc ec;
    int consumed;   // characters read (the match, also when out of range)
    double value;   // what is stored; the sentinel 7 when left alone
};

// No row's parsed result is 7, so finding 7 afterwards shows that nothing was stored. It is exact
// in float and double, so the cast to T does not change it.
constexpr double kUntouched = 7.0;

// The caller names T, and that fixes the pointer's type, which in turn picks the FromChars for
// that width.
template <class T>
void ExpectParses(const ParseCase& c, std::from_chars_result (*parse)(const char*, const char*, T&)) {
    T v = static_cast<T>(kUntouched);
    const std::size_t n = std::strlen(c.text);
    const auto r = parse(c.text, c.text + n, v);
    EXPECT_EQ(r.ec, c.ec) << c.text;
    EXPECT_EQ(r.ptr - c.text, c.consumed) << c.text;
    // NaN is unequal even to itself, so it needs its own check; its sign is not looked at.
    if (std::isnan(c.value)) {
        EXPECT_TRUE(std::isnan(v)) << c.text;
    } else {
        EXPECT_EQ(v, static_cast<T>(c.value)) << c.text;
        // -0.0 == 0.0 holds, so without the sign check the row "-0" would pass with a plain zero.
        EXPECT_EQ(std::signbit(v), std::signbit(c.value)) << c.text;
    }
}

const double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::numeric_limits<double>::quiet_NaN();

// Cases that read the same as float and as double.
const ParseCase kCommonCases[] = {
    {"1.5", std::errc(), 3, 1.5},
    {"-0.25", std::errc(), 5, -0.25},
    {"-0", std::errc(), 2, -0.0},
    {"1e3", std::errc(), 3, 1000},
    {"2.5E-1", std::errc(), 6, 0.25},
    {"1e", std::errc(), 1, 1},         // an exponent without digits is not read
    {"1e+", std::errc(), 1, 1},
    {".5", std::errc(), 2, 0.5},
    {"5.", std::errc(), 2, 5},
    {"0x10", std::errc(), 1, 0},       // decimal only: the 0 and no more
    {"12abc", std::errc(), 2, 12},
    {"inf", std::errc(), 3, kInf},
    {"-Infinity", std::errc(), 9, -kInf},
    {"infin", std::errc(), 3, kInf},
    {"nan", std::errc(), 3, kNan},
    {"nan(123)", std::errc(), 8, kNan},
    {"nan(12", std::errc(), 3, kNan},
    {"+1", std::errc::invalid_argument, 0, kUntouched},
    {" 1", std::errc::invalid_argument, 0, kUntouched},
    {".", std::errc::invalid_argument, 0, kUntouched},
    {"-", std::errc::invalid_argument, 0, kUntouched},
    {"", std::errc::invalid_argument, 0, kUntouched},
    {"e5", std::errc::invalid_argument, 0, kUntouched},
};

TEST(CharConv, ParsesTheGrammarOfFromChars) {
    for (const ParseCase& c : kCommonCases) {
        ExpectParses<float>(c, &engine::portable::FromChars);
        ExpectParses<double>(c, &engine::portable::FromChars);
        ExpectParses<float>(c, &engine::FromChars);
        ExpectParses<double>(c, &engine::FromChars);
    }
}

// Out of range still counts as a match: the pointer moves past the whole number, as in "1e400"
// with 5 characters read, while the value keeps its sentinel.
TEST(CharConv, PastTheRangeLeavesTheValueAlone) {
    const ParseCase doubles[] = {
        {"1e400", std::errc::result_out_of_range, 5, kUntouched},
        {"-1e400", std::errc::result_out_of_range, 6, kUntouched},
        {"1e-400", std::errc::result_out_of_range, 6, kUntouched},
        {"4.9e-324", std::errc(), 8, 4.9e-324},  // the least subnormal is in range
        {"1e39", std::errc(), 4, 1e39},
    };
    for (const ParseCase& c : doubles) {
        ExpectParses<double>(c, &engine::portable::FromChars);
        ExpectParses<double>(c, &engine::FromChars);
    }
    // 1e39 fits a double but lies past the largest float, about 3.4e38. The expected 3e38 goes
    // through 3e38f first, so it is the float nearest to the text.
    const ParseCase floats[] = {
        {"1e39", std::errc::result_out_of_range, 4, kUntouched},
        {"1e-50", std::errc::result_out_of_range, 5, kUntouched},
        {"3e38", std::errc(), 4, static_cast<double>(3e38f)},
    };
    for (const ParseCase& c : floats) {
        ExpectParses<float>(c, &engine::portable::FromChars);
        ExpectParses<float>(c, &engine::FromChars);
    }
    // The text that is out of range for double is in range for a long double with a wider
    // exponent, which these expectations rely on.
    long double wide = 7;
    const char text[] = "1e400";
    const auto r = engine::portable::FromChars(text, text + 5, wide);
    EXPECT_EQ(r.ec, std::errc());
    EXPECT_EQ(r.ptr, text + 5);
    EXPECT_GT(wide, 1e399L);
}

// to_chars writes no terminating zero, so the string is built from the range up to r.ptr. The
// check is an EXPECT because ASSERT can only be used in functions returning void.
template <class T>
std::string Text(T v, std::to_chars_result (*format)(char*, char*, T)) {
    char buf[64];
    const auto r = format(buf, buf + sizeof buf, v);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buf, r.ptr);
}

TEST(CharConv, WritesTheShortestTextFixedOrScientific) {
    struct FloatCase {
        float value;
        const char* text;
    };
    // The shorter of fixed and scientific wins, and a tie goes to fixed: 10000 and 1e+04 both take
    // five characters, so "10000" is written, while 100000 takes six against five for "1e+05".
    // Fixed text of a large whole number gives its exact value, so 123456789.0f, which rounds to
    // the nearest float, reads "123456792".
    const FloatCase floats[] = {
        {0.1f, "0.1"},       {1.5f, "1.5"},          {-2.0f, "-2"},           {100.0f, "100"},
        {1e10f, "1e+10"},    {1e-7f, "1e-07"},       {0.001f, "0.001"},       {10000.0f, "10000"},
        {1e5f, "1e+05"},     {0.0001f, "1e-04"},     {1.0f / 3.0f, "0.33333334"}, {16777216.0f, "16777216"},
        {0.0f, "0"},         {-0.0f, "-0"},          {2.5e10f, "2.5e+10"},    {123456789.0f, "123456792"},
        {std::numeric_limits<float>::infinity(), "inf"}, {-std::numeric_limits<float>::infinity(), "-inf"},
        {std::numeric_limits<float>::quiet_NaN(), "nan"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
    };
    for (const FloatCase& c : floats) {
        EXPECT_EQ(Text(c.value, &engine::portable::ToChars), c.text);
        EXPECT_EQ(Text(c.value, &engine::ToChars), c.text);
    }
    struct DoubleCase {
        double value;
        const char* text;
    };
    // 0.1 + 0.2 is not the double nearest to 0.3, so it needs 17 digits to read back as itself,
    // while 1.0 / 3.0 needs only 16.
    const DoubleCase doubles[] = {
        {0.1, "0.1"}, {0.1 + 0.2, "0.30000000000000004"}, {1.0 / 3.0, "0.3333333333333333"},
        {1e23, "1e+23"}, {5e-324, "5e-324"}, {10.0, "10"}, {0.5, "0.5"}, {1e100, "1e+100"},
        {123456789012.0, "123456789012"}, {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
    };
    for (const DoubleCase& c : doubles) {
        EXPECT_EQ(Text(c.value, &engine::portable::ToChars), c.text);
        EXPECT_EQ(Text(c.value, &engine::ToChars), c.text);
    }
}

// "0.125" takes five characters and the buffer holds four. On failure the portable form must
// return the end of the buffer as its pointer.
TEST(CharConv, ABufferTooShortIsRefused) {
    char buf[4];
    auto r = engine::portable::ToChars(buf, buf + sizeof buf, 0.125f);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(r.ptr, buf + sizeof buf);
    r = engine::ToChars(buf, buf + sizeof buf, 0.125f);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
}

// Random bit patterns: every finite value reads back from its own text, and
// where the standard library has floating-point charconv, the portable forms
// give its very text and value.
template <class T, class Bits>
void CheckRandomValues(int count) {
    // The fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937_64 random(20261225);
    int checked = 0;
    for (int i = 0; i < count; ++i) {
        // For float the cast keeps the low 32 bits of the 64 drawn. Bits must be as wide as T,
        // since the copy below reads sizeof(T) bytes from it.
        const Bits bits = static_cast<Bits>(random());
        T v;
        std::memcpy(&v, &bits, sizeof v);
        // Infinities and NaNs are skipped: the claim is about finite values, and a NaN would fail
        // the equality check even when read back correctly.
        if (!std::isfinite(v)) continue;
        ++checked;
        char buf[64];
        const auto w = engine::portable::ToChars(buf, buf + sizeof buf, v);
        ASSERT_EQ(w.ec, std::errc());
        T back = 0;
        const auto r = engine::portable::FromChars(buf, w.ptr, back);
        ASSERT_EQ(r.ec, std::errc()) << std::string(buf, w.ptr);
        ASSERT_EQ(r.ptr, w.ptr);
        ASSERT_EQ(back, v) << std::string(buf, w.ptr);
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
        char ref[64];
        const auto s = std::to_chars(ref, ref + sizeof ref, v);
        ASSERT_EQ(std::string(buf, w.ptr), std::string(ref, s.ptr));
#endif
    }
    // Only patterns with all exponent bits set are skipped, about 1 in 256 for float and 1 in 2048
    // for double, so far more than half must remain. This catches a loop that tests next to
    // nothing.
    EXPECT_GT(checked, count / 2);
}

TEST(CharConv, RandomFloatsReadBackFromTheirText) { CheckRandomValues<float, std::uint32_t>(50000); }
TEST(CharConv, RandomDoublesReadBackFromTheirText) { CheckRandomValues<double, std::uint64_t>(50000); }

} // namespace charconv_test
} // namespace enginetest
