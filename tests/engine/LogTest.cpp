// The log keeps a bounded ring of recent lines, so a long windowed session
// does not grow without end, and every line for a reader that asked for them.
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"

namespace enginetest {
namespace log_test {

class LogTest : public ::testing::Test {
protected:
    LogTest() { engine::Log::Clear(); }
    ~LogTest() override {
        engine::Log::KeepEveryLine(false);
        engine::Log::Clear();
    }
};

TEST_F(LogTest, RecentLinesAreARingOfTheNewest) {
    const std::size_t written = engine::Log::kRecentLines + 10;
    for (std::size_t i = 0; i < written; ++i) engine::Log::Info("line " + std::to_string(i));
    const auto recent = engine::Log::Snapshot();
    ASSERT_EQ(recent.size(), engine::Log::kRecentLines);
    EXPECT_EQ(recent.front().text, "line 10");
    EXPECT_EQ(recent.back().text, "line " + std::to_string(written - 1));
}

TEST_F(LogTest, EveryLineIsKeptForDrainingOnlyWhileAskedFor) {
    engine::Log::Info("before");
    EXPECT_TRUE(engine::Log::Drain().empty());

    engine::Log::KeepEveryLine(true);
    const std::size_t written = engine::Log::kRecentLines * 2;
    for (std::size_t i = 0; i < written; ++i) engine::Log::Error("store", "line " + std::to_string(i));
    const auto drained = engine::Log::Drain();
    ASSERT_EQ(drained.size(), written);
    EXPECT_EQ(drained.front().text, "store: line 0");
    EXPECT_EQ(drained.front().level, engine::LogLevel::Error);
    EXPECT_TRUE(engine::Log::Drain().empty());
}

} // namespace
} // namespace enginetest
