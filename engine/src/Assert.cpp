#include "engine/Assert.h"

#include "engine/Log.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    const std::string text = std::string("assertion failed: ") + condition + ": " + message + " (" + file + ":" +
                             std::to_string(line) + ")";
    // Straight to stderr first: the log may be what is broken.
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    Log::Error(text);
    std::abort();
}

} // namespace engine
