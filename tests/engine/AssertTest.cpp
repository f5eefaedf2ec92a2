// Programmer errors stop the program with the condition and the message,
// in every build the game is tested and shipped in.
#include <gtest/gtest.h>

#include "engine/Assert.h"
#include "engine/Handle.h"
#include "engine/GameObject.h"

namespace enginetest {
namespace assert_test {

int CheckedHalf(int even) {
    ENGINE_ASSERT(even % 2 == 0, "only even numbers halve exactly");
    return even / 2;
}

TEST(AssertDeathTest, ReportsConditionMessageAndPlace) {
    EXPECT_EQ(CheckedHalf(4), 2);
    EXPECT_DEATH(CheckedHalf(3), "assertion failed: even % 2 == 0: only even numbers halve exactly \\(.*AssertTest\\.cpp:");
}

TEST(AssertDeathTest, DereferencingAnEmptyHandleStopsWithItsMessage) {
    engine::Handle<engine::GameObject> empty;
    EXPECT_DEATH((void)empty->name(), "dereferencing an empty or destroyed handle");
}

} // namespace
} // namespace enginetest
