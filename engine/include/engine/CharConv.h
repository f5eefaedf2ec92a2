#pragma once
// Floating-point <charconv>: std::from_chars / std::to_chars where the
// standard library has them for float and double, and a portable form of
// our own where it does not (the browser toolchain's libc++ has them for
// integers only). The same contract either way: from_chars's "C" locale
// grammar without a leading '+' or white space (decimal only), the value
// left alone on a failure, result_out_of_range past the type's range; and
// to_chars's shortest text that reads back to the same value, fixed or
// scientific, whichever is shorter.
#include <charconv>

namespace engine {

std::from_chars_result FromChars(const char* first, const char* last, float& value);
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::from_chars_result FromChars(const char* first, const char* last, long double& value);
std::to_chars_result ToChars(char* first, char* last, float value);
std::to_chars_result ToChars(char* first, char* last, double value);

// The portable forms themselves, on every toolchain: the tests hold them to
// the standard library's where there is one.
namespace portable {
std::from_chars_result FromChars(const char* first, const char* last, float& value);
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::from_chars_result FromChars(const char* first, const char* last, long double& value);
std::to_chars_result ToChars(char* first, char* last, float value);
std::to_chars_result ToChars(char* first, char* last, double value);
} // namespace portable

} // namespace engine
