#pragma once
// Programmer errors: a broken rule of the code itself (a scene built wrong, a
// handle used after its object went). Runtime failures (files, store,
// network, services) are logged and return neutral values instead.
//
// ENGINE_ASSERT stays on in every build we ship or test, RelWithDebInfo
// included: a standard assert() vanishes with NDEBUG and lets the fault run
// on into a crash far from its cause. Define ENGINE_ASSERTS_OFF to remove
// the checks (nothing does today).

namespace engine {

// Prints "assertion failed: CONDITION: MESSAGE (FILE:LINE)" to standard
// error and the log, then aborts.
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line);

} // namespace engine

#if defined(ENGINE_ASSERTS_OFF)
#define ENGINE_ASSERT(condition, message) ((void)0)
#else
#define ENGINE_ASSERT(condition, message)                                        \
    do {                                                                          \
        if (!(condition)) [[unlikely]]                                            \
            ::engine::AssertFailed(#condition, message, __FILE__, __LINE__);      \
    } while (false)
#endif
