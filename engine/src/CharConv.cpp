/*
 * Converts floating-point numbers to and from text with the from_chars and to_chars contract, on
 * standard libraries with or without floating-point support for it. The engine-level overloads
 * forward either to the standard functions or to the portable ones, chosen at compile time. The
 * portable reader first finds how far the grammar matches, then lets strto* convert that piece.
 * The portable writer searches for the shortest digits that read back to the same value and picks
 * the shorter of two notations.
 */
#include "engine/CharConv.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

// libstdc++ says it has floating-point to_chars and from_chars with this.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define RAMPAGE_STD_FLOAT_CHARCONV 1
#endif

namespace engine {

namespace portable {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Setting bit 0x20 folds ASCII capitals to lower case, so word must be given in lower case. The
// length check keeps the reads below within last.
bool HasWord(const char* p, const char* last, const char* word) {
    const std::size_t n = std::strlen(word);
    if (static_cast<std::size_t>(last - p) < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if ((p[i] | 0x20) != word[i]) return false;
    return true;
}

// Where from_chars's grammar stops reading, or nullptr when nothing matches.
const char* MatchEnd(const char* first, const char* last) {
    // Only a minus sign is skipped. A leading plus or space reaches the digit test and gives no
    // match, though strto* alone would accept both.
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (HasWord(p, last, "inf")) return HasWord(p, last, "infinity") ? p + 8 : p + 3;
    if (HasWord(p, last, "nan")) {
        p += 3;
        if (p != last && *p == '(') {
            // A bracketed suffix counts only when it is closed: "nan(ab)" matches whole, "nan(ab"
            // stops after "nan".
            const char* q = p + 1;
            while (q != last && (IsDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_')) ++q;
            if (q != last && *q == ')') return q + 1;
        }
        return p;
    }
    bool digits = false;
    while (p != last && IsDigit(*p)) ++p, digits = true;
    if (p != last && *p == '.') {
        ++p;
        while (p != last && IsDigit(*p)) ++p, digits = true;
    }
    // At least one digit is needed on either side of the point: "5." and ".5" match, "." does not.
    if (!digits) return nullptr;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        // The exponent belongs to the match only if a digit follows: "2e+" ends after the 2 and
        // leaves "e+" unread.
        if (q != last && IsDigit(*q)) {
            while (q != last && IsDigit(*q)) ++q;
            p = q;
        }
    }
    return p;
}

template <class T>
T Strto(const char* text, char** end) {
    if constexpr (std::is_same_v<T, float>) return std::strtof(text, end);
    else if constexpr (std::is_same_v<T, double>) return std::strtod(text, end);
    else return std::strtold(text, end);
}

// On failure value keeps its old content. The returned pointer is first when nothing matched, and
// the end of the match when the number was out of range.
template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& value) {
    const char* end = MatchEnd(first, last);
    if (!end) return {first, std::errc::invalid_argument};
    // strto* needs a terminated string; the match is short, copying is cheap.
    const std::string text(first, end);
    // strto* sets errno on a range error but does not clear it on success, so an older error must
    // be wiped first.
    errno = 0;
    char* stop = nullptr;
    const T v = Strto<T>(text.c_str(), &stop);
    // strto* may also report ERANGE for a tiny subnormal result that is still usable, so only
    // infinity or zero counts as out of range.
    const bool overflowOrUnderflow = errno == ERANGE && (std::isinf(v) || v == 0);
    if (stop != text.c_str() + text.size()) return {first, std::errc::invalid_argument};
    if (overflowOrUnderflow) return {end, std::errc::result_out_of_range};
    value = v;
    return {end, std::errc()};
}

template <class T>
std::to_chars_result Format(char* first, char* last, T v) {
    std::string text;
    // The sign is written here and the rest works on the magnitude. signbit also sees negative
    // zero, which becomes "-0".
    if (std::signbit(v)) text = "-";
    if (std::isnan(v)) {
        text += "nan";
    } else if (std::isinf(v)) {
        text += "inf";
    } else if (v == 0) {
        text += "0";
    } else {
        // The fewest significant digits that read back to v; at that count
        // printf's rounding gives the one nearest v.
        constexpr int kMaxDigits = std::numeric_limits<T>::max_digits10;
        char sci[64];
        // precision counts the digits after the first, so the last round tries max_digits10
        // digits, which is enough for the value to read back exactly. For 0.1f the first round
        // gives "1e-01", which already does.
        for (int precision = 0; precision < kMaxDigits; ++precision) {
            std::snprintf(sci, sizeof sci, "%.*e", precision, static_cast<double>(std::fabs(v)));
            if (Strto<T>(sci, nullptr) == std::fabs(v)) break;
        }
        // sci is d[.ddd]e±XX: split it into the digits and the exponent.
        const char* e = std::strchr(sci, 'e');
        std::string digits;
        for (const char* c = sci; c != e; ++c)
            if (IsDigit(*c)) digits += *c;
        while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
        const int exponent = std::atoi(e + 1);

        // Both notations are built from the same digits. 12.5 has digits "125" and exponent 1,
        // giving "1.25e+01" here and "12.5" below.
        std::string scientific = digits.substr(0, 1);
        if (digits.size() > 1) scientific += "." + digits.substr(1);
        char exp[16];
        std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        scientific += exp;

        std::string fixed;
        const int n = static_cast<int>(digits.size());
        if (exponent < 0) {
            // The exponent says how many zeros follow the point: 0.001 has exponent -3, so two
            // zeros come before the digit 1.
            fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        } else if (n <= exponent + 1) {
            // A whole number is written out exactly, as printf's %f does,
            // not as its shortest digits padded with zeros: as long, though.
            char whole[400];
            // The largest finite double has 309 digits before the point, so the buffer is big
            // enough.
            std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(v)));
            fixed = whole;
        } else {
            fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                    digits.substr(static_cast<std::size_t>(exponent + 1));
        }
        // The shorter text wins and a tie goes to fixed: 0.001 stays "0.001" against "1e-03",
        // while 100000 becomes "1e+05".
        text += fixed.size() <= scientific.size() ? fixed : scientific;
    }
    // Nothing is written when the text does not fit. No terminator is added on success, so the
    // caller must use the returned pointer as the end.
    if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

} // namespace

std::from_chars_result FromChars(const char* first, const char* last, float& value) { return Parse(first, last, value); }
std::from_chars_result FromChars(const char* first, const char* last, double& value) { return Parse(first, last, value); }
std::from_chars_result FromChars(const char* first, const char* last, long double& value) {
    return Parse(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, float value) { return Format(first, last, value); }
std::to_chars_result ToChars(char* first, char* last, double value) { return Format(first, last, value); }

} // namespace portable

#ifdef RAMPAGE_STD_FLOAT_CHARCONV
// The portable versions are compiled in either case, so they can be called directly beside these.
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, long double& value) {
    return std::from_chars(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }
std::to_chars_result ToChars(char* first, char* last, double value) { return std::to_chars(first, last, value); }
#else
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return portable::FromChars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return portable::FromChars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, long double& value) {
    return portable::FromChars(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, float value) { return portable::ToChars(first, last, value); }
std::to_chars_result ToChars(char* first, char* last, double value) { return portable::ToChars(first, last, value); }
#endif

} // namespace engine
