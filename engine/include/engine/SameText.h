#pragma once
// Equality of the short names that behaviours pass every frame (tags,
// animator parameters): a few word loads instead of a byte loop or a call,
// so that a walk over names saves no registers.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace engine {

namespace same_text_detail {
template <class Word>
inline Word Load(const char* p) {
    Word w;
    std::memcpy(&w, p, sizeof w);
    return w;
}
// Both of length n, 4 <= n <= 16: the first and last words, overlapping.
template <class Word>
inline bool SameEnds(const char* a, const char* b, std::size_t n) {
    return Load<Word>(a) == Load<Word>(b) && Load<Word>(a + n - sizeof(Word)) == Load<Word>(b + n - sizeof(Word));
}
} // namespace same_text_detail

inline bool SameText(std::string_view a, std::string_view b) {
    using namespace same_text_detail;
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    const char* p = a.data();
    const char* q = b.data();
    if (n >= 8) {
        // Longer names word by word; the last word may overlap the one before.
        for (std::size_t k = 0; k + 16 < n; k += 8)
            if (Load<std::uint64_t>(p + k) != Load<std::uint64_t>(q + k)) return false;
        const std::size_t tail = n <= 16 ? 0 : (n - 16 + 7) / 8 * 8;
        return SameEnds<std::uint64_t>(p + tail, q + tail, n - tail);
    }
    if (n >= 4) return SameEnds<std::uint32_t>(p, q, n);
    if (n == 0) return true;
    // 1 to 3 characters: the first, the middle and the last cover them all.
    return p[0] == q[0] && p[n / 2] == q[n / 2] && p[n - 1] == q[n - 1];
}

} // namespace engine
