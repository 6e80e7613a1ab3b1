#include "order/ranked_keys.hpp"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

#include "order/key_compare.hpp"

namespace zedar {

namespace {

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
std::uint64_t in_byte_order(const unsigned char* bytes) {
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

}  // namespace

RankedKeys::RankedKeys(bool folded, std::size_t count)
    : folded_(folded), count_(count), slots_(std::make_unique_for_overwrite<std::uint64_t[]>((count + 1) * slot_words)) {}

void RankedKeys::add(std::string_view lead, std::string_view rest) {
    assert(lead.size() <= lead_room && added_ < count_);
    ++added_;
    std::uint64_t* const words = slots_.get() + added_ * slot_words;
    const std::size_t size = lead.size() + rest.size();
    const std::size_t held = std::min(size, slot_bytes);

    // The key's bytes as they stand, then, in place, their ranks.
    std::fill_n(words, length_word, std::uint64_t{0});
    auto* const bytes = reinterpret_cast<unsigned char*>(words);
    if (!lead.empty()) std::memcpy(bytes, lead.data(), lead.size());
    if (held > lead.size()) std::memcpy(bytes + lead.size(), rest.data(), held - lead.size());
    for (std::size_t at = 0; at < held; at += word_size) {
        std::uint64_t word = ranked_word(in_byte_order(bytes + at), folded_);
        // The padding after the key's last byte keeps rank 0.
        if (const std::size_t used = held - at; used < word_size) word &= ~std::uint64_t{0} << (8 * (word_size - used));
        words[at / word_size] = word;
    }
    // Every key longer than the slot gets the same length number: what
    // follows its slot decides, and only then its length.
    words[length_word] = std::min(size, slot_bytes + 1);
    if (size > slot_bytes) {
        if (beyond_.empty()) beyond_.resize(count_ + 1);  // most lists have no key that long
        beyond_[added_] = rest.substr(slot_bytes - lead.size());
    }
}

int RankedKeys::compare_beyond_slots(std::int16_t u, std::int16_t v) const {
    const std::string_view a = beyond_[static_cast<std::size_t>(u)];
    const std::string_view b = beyond_[static_cast<std::size_t>(v)];
    return folded_ ? compare_folded_text(a, b) : compare_exact_text(a, b);
}

}  // namespace zedar
