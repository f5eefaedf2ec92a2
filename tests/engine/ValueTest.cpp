// Values in the protocol's text form: floats, texts, references, lists and
// records, and parsing a value of a field's type from text.
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <limits>

#include "EngineFixture.h"
#include "engine/CharConv.h"
#include "engine/Registry.h"
#include "engine/Value.h"

namespace enginetest {
namespace value_test {

using engine::Value;

// Checks the text form from both sides: values are written out and compared with the exact text,
// and text is parsed and compared with the value it should give. ReadBack serves the float tests
// by parsing a text that must be used up to its last character; it reports a failure and lets the
// caller go on. The escape test reads its output back through ParseValue, and the ParseValue test
// prints what it parsed through ToText. The Values suite has the engine fixture because it needs a
// real object to print.
float ReadBack(const std::string& text) {
    float v = 0.0f;
    const auto r = engine::FromChars(text.data(), text.data() + text.size(), v);
    EXPECT_TRUE(r.ec == std::errc() && r.ptr == text.data() + text.size()) << text;
    return v;
}

TEST(FormatFloat, ShortestTextThatReadsBack) {
    struct Case {
        float value;
        const char* text;
    };
    // The text has just enough digits to pick out one float. The smallest float is about 1.4e-45,
    // yet 1e-45 will do because no other float is nearer to it. Exponents carry no plus sign and
    // no padding zero.
    const Case cases[] = {
        {100.0f, "100"},
        {0.2f, "0.2"},
        {-3.5f, "-3.5"},
        {1e-7f, "1e-7"},
        {0.1f + 0.2f, "0.3"},  // in float the sum is the float nearest 0.3
        {1.0f / 3.0f, "0.33333334"},
        {16777216.0f, "16777216"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {2.5e10f, "2.5e10"},
        {std::numeric_limits<float>::max(), "3.4028235e38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = engine::FormatFloat(c.value);
        EXPECT_EQ(text, c.text);
        const float back = ReadBack(text);
        // Compares bits because == takes 0 and -0 as equal and would miss a lost sign.
        EXPECT_EQ(std::memcmp(&back, &c.value, sizeof back), 0) << "reads back to the same bits";
    }
}

// Goes through 2000 neighbouring floats from each base, where one digit too few would read back as
// the float next door.
TEST(FormatFloat, EveryFloatOfASweepReadsBack) {
    // Values a game shows: around 0, 1, 100 and 1e6, each stepped by ulps.
    for (float base : {1e-3f, 0.1f, 1.0f, 100.0f, 1e6f}) {
        float v = base;
        // The far target of nextafter just sets the direction: each step goes to the next larger
        // float.
        for (int k = 0; k < 2000; ++k, v = std::nextafter(v, 1e30f)) {
            const std::string text = engine::FormatFloat(v);
            // ASSERT ends the test at the first bad value instead of reporting up to 10000 of
            // them. There is no zero in the sweep, so comparing values is enough.
            ASSERT_EQ(ReadBack(text), v) << text;
            ASSERT_LE(text.size(), 15u) << text;
        }
    }
}

TEST(EscapeText, NewlinesAndBackslashesOnly) {
    struct Case {
        std::string raw;
        std::string escaped;
    };
    // The backslash has to be escaped along with the newline, or a raw backslash followed by n
    // would come out the same as a newline and could not be told apart when read back. Tabs pass
    // through as they are.
    const Case cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"two\nlines", "two\\nlines"},
        {"C:\\games", "C:\\\\games"},
        {"\\n is not a newline", "\\\\n is not a newline"},
        {"ends with \\", "ends with \\\\"},
        {"\n\n", "\\n\\n"},
        {"tab\tstays", "tab\tstays"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.escaped);
        EXPECT_EQ(engine::EscapeText(c.raw), c.escaped);
        // What the driver prints, a text field reads back unchanged.
        Value parsed;
        // ASSERT, because the parsed text below means nothing after a failed parse.
        ASSERT_TRUE(engine::ParseValue("text", c.escaped, parsed));
        EXPECT_EQ(parsed.s, c.raw);
    }
}

class Values : public EngineFixture {};

TEST_F(Values, TextForms) {
    engine::GameObject* player = engine::GameObject::Create("Player");
    Value record;
    record.kind = Value::Kind::Record;
    // Keys and items run in parallel: the key at an index names the item at the same index, and
    // they print in this order.
    record.keys = {"coins", "open"};
    record.items = {Value::Int(5), Value::Bool(true)};
    struct Case {
        Value value;
        const char* text;
    };
    // A reference to no object prints the same as an empty value, so the text alone does not tell
    // the two apart. Texts inside a list stand without quotes.
    const Case cases[] = {
        {Value(), "none"},
        {Value::Int(-42), "-42"},
        {Value::Float(0.2f), "0.2"},
        {Value::Bool(false), "false"},
        {Value::Text("a\nb"), "a\\nb"},
        {Value::Enum("UNCLAIMED_AVAILABLE"), "UNCLAIMED_AVAILABLE"},
        {Value::Clip("Roar"), "clip Roar"},
        {Value::OfObject(player), "object Player"},
        {Value::OfObject(nullptr), "none"},
        {Value::List({Value::Int(150), Value::Int(300), Value::Int(600)}), "[150, 300, 600]"},
        {Value::List({}), "[]"},
        {Value::List({Value::List({Value::Int(1)}), Value::Text("x")}), "[[1], x]"},
        {record, "{coins: 5, open: true}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value.ToText(), c.text);
    }
}

TEST(ParseValue, TextOfEachFieldType) {
    struct Case {
        const char* type;
        const char* text;
        bool ok;
        const char* readBack;  // ToText of the parsed value
    };
    // Numbers must fill the whole text: spaces, a suffix or a 0x prefix fail. 9223372036854775807
    // is the largest signed 64-bit integer, so one more is refused, as is 1e40, which is beyond
    // the largest float of about 3.4e38. An object is not found by its name here, and a list is
    // not parsed although it can be printed.
    const Case cases[] = {
        {"int", "3", true, "3"},
        {"int", "-12", true, "-12"},
        {"int", "9223372036854775807", true, "9223372036854775807"},
        {"int", "9223372036854775808", false, ""},
        {"int", "3.5", false, ""},
        {"int", "", false, ""},
        {"int", " 3", false, ""},
        {"int", "3 ", false, ""},
        {"int", "0x10", false, ""},
        {"float", "0.5", true, "0.5"},
        {"float", "3", true, "3"},
        {"float", "-1e-7", true, "-1e-7"},
        {"float", "1e40", false, ""},
        {"float", "abc", false, ""},
        {"float", "0.5f", false, ""},
        {"bool", "true", true, "true"},
        {"bool", "false", true, "false"},
        {"bool", "True", false, ""},
        {"bool", "1", false, ""},
        {"text", "any words at all", true, "any words at all"},
        {"text", "", true, ""},
        {"enum", "CLAIMED", true, "CLAIMED"},
        {"datetime", "2026-12-23T10:00:00+01:00", true, "2026-12-23T10:00:00.0000000+01:00"},
        {"datetime", "tomorrow", false, ""},
        {"object", "none", true, "none"},
        {"component", "none", true, "none"},
        {"object", "Player", false, ""},
        {"list", "[1, 2]", false, ""},
        {"no such type", "1", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " '" + c.text + "'");
        // A marker that none of the texts below parses to, so a failed parse that wrote to the
        // value would show.
        Value v = Value::Int(77);
        EXPECT_EQ(engine::ParseValue(c.type, c.text, v), c.ok);
        if (c.ok)
            EXPECT_EQ(v.ToText(), c.readBack);
        else
            EXPECT_EQ(v.ToText(), "77") << "a failed parse leaves the value alone";
    }
}

} // namespace
} // namespace enginetest
