// The coroutine names of engine/Coroutine.h drive a coroutine the same on
// every toolchain: it starts suspended, runs to each suspension on resume,
// and its frame goes with destroy.
#include <gtest/gtest.h>

#include <string>

#include "engine/Coroutine.h"

namespace enginetest {
namespace coroutine_test {

struct Steps {
    struct promise_type {
        Steps get_return_object() { return Steps{engine::coro::coroutine_handle<promise_type>::from_promise(*this)}; }
        engine::coro::suspend_always initial_suspend() noexcept { return {}; }
        engine::coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept {}
    };
    engine::coro::coroutine_handle<promise_type> handle;
};

struct Guard {
    std::string* log;
    ~Guard() { *log += "freed;"; }
};

Steps Record(std::string* log) {
    Guard guard{log};
    *log += "a;";
    co_await engine::coro::suspend_always{};
    *log += "b;";
    co_await engine::coro::suspend_never{};
    *log += "c;";
}

TEST(Coroutine, ResumesStepByStepAndFreesItsFrame) {
    std::string log;
    Steps steps = Record(&log);
    EXPECT_EQ(log, "");
    steps.handle.resume();
    EXPECT_EQ(log, "a;");
    EXPECT_FALSE(steps.handle.done());
    steps.handle.resume();
    EXPECT_EQ(log, "a;b;c;freed;");
    EXPECT_TRUE(steps.handle.done());
    steps.handle.destroy();
}

TEST(Coroutine, DestroyedWhileSuspendedFreesItsFrame) {
    std::string log;
    Steps steps = Record(&log);
    steps.handle.resume();
    steps.handle.destroy();
    EXPECT_EQ(log, "a;freed;");
}

} // namespace coroutine_test
} // namespace enginetest
