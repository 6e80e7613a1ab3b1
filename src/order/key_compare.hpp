#pragma once
// How two sort keys compare. Every routine answers negative when a is the
// lower key, 0 when the keys are equal and positive when a is the higher.
//
// A key is compared byte by byte through each byte's rank, its place in the
// order of the comparison: the first byte whose rank differs decides, and a
// key that is the beginning of the other is the lower one. Bytes count as
// signed 8-bit numbers, as the BBS's own sort read them, so the bytes from
// 128 up (accented letters, box drawing) come before the blank and before
// every letter.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace zedar {

// The rank of a byte read as a signed number: -128 ranks 0, 127 ranks 255.
constexpr unsigned char exact_rank(unsigned char byte) { return static_cast<unsigned char>(byte ^ 0x80); }

// Small letters rank as their capitals, so an operator's "games" and "GAMES"
// land side by side; the six signs between Z and a then come after every
// letter.
constexpr unsigned char folded_rank(unsigned char byte) {
    return exact_rank(byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 32) : byte);
}

// The length rule: of two keys that agree as far as the shorter goes, the
// shorter is the lower.
constexpr int compare_lengths(std::size_t a, std::size_t b) { return (a > b) - (a < b); }

// Two keys compared where they lie, each byte ranked as it is reached.
template <unsigned char (*rank)(unsigned char)>
int compare_text_by(std::string_view a, std::string_view b) {
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t k = 0; k < common; ++k) {
        const int x = rank(static_cast<unsigned char>(a[k]));
        const int y = rank(static_cast<unsigned char>(b[k]));
        if (x != y) return x - y;
    }
    return compare_lengths(a.size(), b.size());
}

inline int compare_folded_text(std::string_view a, std::string_view b) { return compare_text_by<folded_rank>(a, b); }

inline int compare_exact_text(std::string_view a, std::string_view b) { return compare_text_by<exact_rank>(a, b); }

template <class Number>
constexpr int compare_numbers(Number a, Number b) {
    return (a > b) - (a < b);
}

// Reals are compared on their bit patterns, never as floating-point values:
// the sign bit first (so +0 is above -0 and no NaN is unordered), then the
// magnitude as an unsigned number, the larger magnitude being the lower key
// when both are negative.
template <class Bits>
constexpr int compare_real_bits(Bits a, Bits b) {
    constexpr Bits sign = Bits{1} << (sizeof(Bits) * 8 - 1);
    const bool a_negative = (a & sign) != 0;
    const bool b_negative = (b & sign) != 0;
    if (a_negative != b_negative) return a_negative ? -1 : 1;
    const Bits a_magnitude = a & static_cast<Bits>(~sign);
    const Bits b_magnitude = b & static_cast<Bits>(~sign);
    if (a_magnitude == b_magnitude) return 0;
    return (a_magnitude > b_magnitude) == a_negative ? -1 : 1;
}

// The bit pattern of a real as it is stored, read without loading it as a
// floating-point value (which could quiet a signalling NaN).
template <class Bits, class Real>
Bits stored_bits(const Real& value) {
    static_assert(sizeof(Bits) == sizeof(Real));
    Bits bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace zedar
