// The JSON view that downloaded documents are read through.
#include <gtest/gtest.h>

#include <string>

#include "services/net/JsonValue.h"

namespace json_value_test {

using services::JsonValue;

// Checks how downloaded JSON is parsed and read: Parse gives a document or a reason, and lookups
// on it never fail but give null for what is absent. Thus a reader can chain lookups into text of
// unknown shape and test only the last value.
TEST(JsonValue, ReadsObjectsArraysAndStringsByExactNames) {
    std::string error;
    const auto doc = JsonValue::Parse(R"({"allGames": [{"Name": "Bus", "n": 3}], "Other": true})", &error);
    ASSERT_TRUE(doc.has_value()) << error;
    ASSERT_TRUE(doc->IsObject());
    EXPECT_TRUE(doc->Has("allGames"));
    EXPECT_FALSE(doc->Has("allgames"));
    const JsonValue games = (*doc)["allGames"];
    ASSERT_TRUE(games.IsArray());
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0]["Name"].AsString(), "Bus");
    EXPECT_EQ(games[0]["n"].kind(), JsonValue::Kind::Number);
    // AsString does not convert: the number 3 reads as an empty string, not as "3".
    EXPECT_EQ(games[0]["n"].AsString(), "");
    // Missing members and elements read as null, never fail.
    EXPECT_TRUE(games[0]["Missing"].IsNull());
    EXPECT_TRUE(games[5].IsNull());
    EXPECT_TRUE((*doc)["Other"]["deeper"].IsNull());
}

TEST(JsonValue, TextThatIsNotOneJsonDocumentIsRefusedWithAReason) {
    // Covers empty text, HTML, a valid object with text after it, an object cut short, and bytes
    // that are not UTF-8.
    for (const char* text : {"", "<html><body>404</body></html>", "{\"a\": 1} trailing", "{\"a\": ", "\xff\xfe"}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(JsonValue::Parse(text, &error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

TEST(JsonValue, DeepNestingFromAHostileServerDoesNotCrash) {
    // A megabyte of brackets, as a list over the size limit would hold.
    const std::string open(1 << 20, '[');
    std::string error;
    EXPECT_FALSE(JsonValue::Parse(open, &error).has_value());
    // Balanced brackets 100000 levels deep are valid and must parse. The document is also
    // destroyed when the test ends, so neither step may use up the stack at this depth.
    const std::string closed = std::string(100000, '[') + std::string(100000, ']');
    const auto doc = JsonValue::Parse(closed, &error);
    ASSERT_TRUE(doc.has_value()) << error;
    EXPECT_TRUE(doc->IsArray());
}

} // namespace
