#pragma once
// A display order's table of sort keys, laid out for the sort's
// comparisons: the keys end to end in one block, each byte replaced by its
// rank under the comparison (folded or exact, bytes as signed numbers), so
// that two keys compare as their ranks read as unsigned bytes, eight at a
// time. compare answers as compare_folded_text or compare_exact_text would
// on the keys themselves: the sort makes the same comparisons with the same
// answers, and the order it leaves is the same.
#include <array>
#include <bit>
#include <cstring>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zedar {

class RankedKeys {
public:
    // Room for the keys of entries 1 to count; key 0 is empty and never read.
    RankedKeys(bool folded, std::size_t count);

    // The key of the next entry: the texts joined.
    void add(std::string_view lead, std::string_view rest);

    // Negative, 0 or positive for the key of entry u against that of v.
    int compare(std::int16_t u, std::int16_t v) const {
        const Span a = keys_[static_cast<std::size_t>(u)];
        const Span b = keys_[static_cast<std::size_t>(v)];
        const std::size_t common = a.size < b.size ? a.size : b.size;
        std::size_t k = 0;
        for (; k + word_size <= common; k += word_size) {
            const std::uint64_t x = raw_word(a.offset + k);
            const std::uint64_t y = raw_word(b.offset + k);
            if (x != y) return in_byte_order(x) < in_byte_order(y) ? -1 : 1;
        }
        if (k < common) {
            // Only the bytes both keys have count in the last word.
            const auto beyond = static_cast<unsigned>((word_size - (common - k)) * 8);
            const std::uint64_t x = in_byte_order(raw_word(a.offset + k)) >> beyond;
            const std::uint64_t y = in_byte_order(raw_word(b.offset + k)) >> beyond;
            if (x != y) return x < y ? -1 : 1;
        }
        // A key that is the beginning of the other is the lower one.
        return (a.size > b.size) - (a.size < b.size);
    }

private:
    static constexpr std::size_t word_size = sizeof(std::uint64_t);

    struct Span {
        std::uint32_t offset;
        std::uint32_t size;
    };

    std::uint64_t raw_word(std::size_t offset) const {
        std::uint64_t word;
        std::memcpy(&word, bytes_.data() + offset, word_size);
        return word;
    }

    // Eight ranks with the first in the most significant byte, so that words
    // compare as their bytes do in turn.
    static std::uint64_t in_byte_order(std::uint64_t word) {
        if constexpr (std::endian::native == std::endian::little) return byte_swapped(word);
        return word;
    }

    static std::uint64_t byte_swapped(std::uint64_t word) {
#if defined(__GNUC__)
        return __builtin_bswap64(word);
#else
        std::uint64_t swapped = 0;
        for (std::size_t k = 0; k < word_size; ++k) swapped = swapped << 8 | (word >> (8 * k) & 0xFF);
        return swapped;
#endif
    }

    // Puts the ranks of the text's bytes at out; gives back where they end.
    unsigned char* put_ranks(unsigned char* out, std::string_view text) const;

    bool folded_;
    std::vector<unsigned char> bytes_;  // the ranked keys, then a word of padding
    std::vector<Span> keys_;            // by entry position
};

}  // namespace zedar
