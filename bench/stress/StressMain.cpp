// stress N [--frames F] [--warmup W]: the level stress workload on our
// engine, headless and unthrottled. The last line is the result line.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "stress/StressWorkload.h"

namespace {

// The whole text must be a number: "12x" leaves r.ptr short of end and fails, as do empty text and
// a value too large for int. "0" parses but fails a minimum of 1, with out already overwritten.
bool ParsePositive(const char* text, int& out, int minimum) {
    const char* end = text + std::strlen(text);
    auto r = std::from_chars(text, end, out);
    return r.ec == std::errc() && r.ptr == end && out >= minimum;
}

int Usage() {
    std::fprintf(stderr, "usage: stress N [--frames F] [--warmup W]   (N prey, 1 or more; defaults F=1200 W=120)\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    int n = 0, frames = 1200, warmup = 120;
    if (!ParsePositive(argv[1], n, 1)) return Usage();
    for (int k = 2; k < argc; ++k) {
        const std::string option = argv[k];
        // An option in last place has no value, so it is refused before its name is looked at.
        if (k + 1 >= argc) return Usage();
        if (option == "--frames") {
            if (!ParsePositive(argv[++k], frames, 1)) return Usage();
        } else if (option == "--warmup") {
            if (!ParsePositive(argv[++k], warmup, 0)) return Usage();
        } else {
            return Usage();
        }
    }
    // Warm-up goes before frames; both are ints, so swapping them would still compile.
    const stress::StressResult result = stress::RunStress(n, warmup, frames);
    std::printf("%s\n", stress::ResultLine("rampage", result).c_str());
    return 0;
}
