#pragma once
// How two sort keys compare. Every routine answers negative when a is the
// lower key, 0 when the keys are equal and positive when a is the higher.
// Bytes count as signed 8-bit numbers throughout, as the BBS's own sort read
// them, so the bytes from 128 up (accented letters, box drawing) come before
// the blank and before every letter.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace zedar {

constexpr int signed_byte_value(unsigned char byte) { return byte < 128 ? byte : byte - 256; }

// Small letters count as their capitals, so an operator's "games" and
// "GAMES" land side by side; the six signs between Z and a then come after
// every letter.
constexpr int folded_byte_value(unsigned char byte) {
    return signed_byte_value(byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 32) : byte);
}

namespace detail {

template <int (*byte_value)(unsigned char)>
int compare_text_by(std::string_view a, std::string_view b) {
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t k = 0; k < common; ++k) {
        if (a[k] == b[k]) continue;  // the same byte is the same value, folded or not
        const int x = byte_value(static_cast<unsigned char>(a[k]));
        const int y = byte_value(static_cast<unsigned char>(b[k]));
        if (x != y) return x - y;
    }
    // A key that is the beginning of the other is the lower one.
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

}  // namespace detail

inline int compare_folded_text(std::string_view a, std::string_view b) {
    return detail::compare_text_by<folded_byte_value>(a, b);
}

inline int compare_exact_text(std::string_view a, std::string_view b) {
    return detail::compare_text_by<signed_byte_value>(a, b);
}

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
