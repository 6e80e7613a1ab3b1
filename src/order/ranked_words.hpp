#pragma once
// A sort key's bytes eight at a time, as numbers whose most significant byte
// is the key's first, so that two such numbers compare as their bytes do in
// turn; and the ranks that make unsigned comparison of them the program's
// comparison of texts.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace zedar::ranked_words {

constexpr std::uint64_t each_byte(unsigned char byte) { return 0x0101010101010101ULL * byte; }

// The ranks of eight bytes at once, each byte on its own: with folding the
// small letters a to z (bytes below 128 from 97 to 122) lose their 32 and
// become capitals; then the top bit of every byte flips, which turns the
// signed order of bytes (-128 to 127) into the unsigned order of ranks.
constexpr std::uint64_t ranked_word(std::uint64_t bytes, bool folded) {
    if (folded) {
        const std::uint64_t low_seven = bytes & each_byte(0x7F);
        const std::uint64_t from_a = low_seven + each_byte(0x80 - 'a');    // top bit: at least 'a'
        const std::uint64_t past_z = low_seven + each_byte(0x80 - 'z' - 1);  // top bit: above 'z'
        const std::uint64_t small_letters = (from_a ^ past_z) & ~bytes & each_byte(0x80);
        bytes ^= small_letters >> 2;  // the top bit moved down to the letters' 32
    }
    return bytes ^ each_byte(0x80);
}

static_assert(ranked_word(each_byte('a'), true) == each_byte('A' ^ 0x80));
static_assert(ranked_word(each_byte('z'), true) == each_byte('Z' ^ 0x80));
static_assert(ranked_word(each_byte('{'), true) == each_byte('{' ^ 0x80));
static_assert(ranked_word(each_byte(0xE1), true) == each_byte(0x61));

// Eight bytes as they lie in memory, the first in the most significant
// place, so that numbers compare as their bytes do in turn.
inline std::uint64_t in_byte_order(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::little) {
#if defined(__GNUC__)
        word = __builtin_bswap64(word);
#else
        std::uint64_t swapped = 0;
        for (int k = 0; k < 8; ++k) swapped = swapped << 8 | (word >> (8 * k) & 0xFF);
        word = swapped;
#endif
    }
    return word;
}

// Bytes from..from+7 of a text in byte order, zero past its end.
inline std::uint64_t text_word(std::string_view text, std::size_t from) {
    const std::size_t size = text.size();
    if (from + 8 <= size) return in_byte_order(text.data() + from);
    if (from >= size) return 0;
    const std::size_t used = size - from;  // 1 to 7
    // The last eight bytes of the text end where it does: no byte past it is read.
    if (size >= 8) return in_byte_order(text.data() + size - 8) << (8 * (8 - used));
    std::uint64_t word = 0;
    for (std::size_t k = 0; k < used; ++k) word = word << 8 | static_cast<unsigned char>(text[from + k]);
    return word << (8 * (8 - used));
}

}  // namespace zedar::ranked_words
