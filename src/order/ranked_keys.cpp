#include "order/ranked_keys.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

#include "order/key_compare.hpp"

namespace zedar {

namespace {
constexpr std::size_t word_size = sizeof(std::uint64_t);
constexpr std::size_t key_bytes_guess = 48;
}  // namespace

RankedKeys::RankedKeys(bool folded, std::size_t count) {
    // The signed value of a byte, moved up by 128, is its rank as an unsigned byte.
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<unsigned char>(byte);
        rank_[b] = static_cast<unsigned char>((folded ? folded_byte_value(b) : signed_byte_value(b)) + 128);
    }
    bytes_.reserve(count * key_bytes_guess + word_size);
    keys_.reserve(count + 1);
    keys_.push_back({0, 0});
    bytes_.resize(word_size);
}

void RankedKeys::add_ranks(std::string_view text) {
    // The padding word stays at the end: the new ranks go in front of it.
    const std::size_t at = bytes_.size() - word_size;
    bytes_.resize(bytes_.size() + text.size());
    unsigned char* out = bytes_.data() + at;
    for (char byte : text) *out++ = rank_[static_cast<unsigned char>(byte)];
    std::fill_n(out, word_size, 0);
}

void RankedKeys::add(std::string_view lead, std::string_view rest) {
    const std::size_t at = bytes_.size() - word_size;
    add_ranks(lead);
    add_ranks(rest);
    keys_.push_back({static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(lead.size() + rest.size())});
}

// Eight ranks with the first in the most significant byte, so that words
// compare as their bytes do in turn.
std::uint64_t RankedKeys::word_at(std::size_t offset) const {
    std::uint64_t word;
    std::memcpy(&word, bytes_.data() + offset, word_size);
    if constexpr (std::endian::native == std::endian::little) {
#if defined(__GNUC__)
        word = __builtin_bswap64(word);
#else
        std::uint64_t swapped = 0;
        for (std::size_t k = 0; k < word_size; ++k) swapped = swapped << 8 | (word >> (8 * k) & 0xFF);
        word = swapped;
#endif
    }
    return word;
}

int RankedKeys::compare(std::int16_t u, std::int16_t v) const {
    const Span a = keys_[static_cast<std::size_t>(u)];
    const Span b = keys_[static_cast<std::size_t>(v)];
    const std::size_t common = std::min(a.size, b.size);
    for (std::size_t k = 0; k < common; k += word_size) {
        std::uint64_t x = word_at(a.offset + k);
        std::uint64_t y = word_at(b.offset + k);
        if (common - k < word_size) {
            // Only the bytes both keys have count here.
            const auto beyond = static_cast<unsigned>((word_size - (common - k)) * 8);
            x >>= beyond;
            y >>= beyond;
        }
        if (x != y) return x < y ? -1 : 1;
    }
    // A key that is the beginning of the other is the lower one.
    return compare_numbers(a.size, b.size);
}

}  // namespace zedar
