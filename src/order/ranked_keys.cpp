#include "order/ranked_keys.hpp"

#include <cstring>


namespace zedar {

namespace {

constexpr std::size_t key_bytes_guess = 48;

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

}  // namespace

RankedKeys::RankedKeys(bool folded, std::size_t count) : folded_(folded) {
    bytes_.reserve(count * key_bytes_guess + word_size);
    keys_.reserve(count + 1);
    keys_.push_back({0, 0});
    bytes_.resize(word_size);
}

unsigned char* RankedKeys::put_ranks(unsigned char* out, std::string_view text) const {
    std::uint64_t word;
    std::size_t k = 0;
    for (; k + word_size <= text.size(); k += word_size) {
        std::memcpy(&word, text.data() + k, word_size);
        word = ranked_word(word, folded_);
        std::memcpy(out + k, &word, word_size);
    }
    if (const std::size_t tail = text.size() - k; tail > 0) {
        word = 0;
        std::memcpy(&word, text.data() + k, tail);
        word = ranked_word(word, folded_);
        std::memcpy(out + k, &word, tail);
    }
    return out + text.size();
}

void RankedKeys::add(std::string_view lead, std::string_view rest) {
    // The padding word stays at the end: the new ranks go in front of it.
    const std::size_t at = bytes_.size() - word_size;
    const std::size_t size = lead.size() + rest.size();
    bytes_.resize(bytes_.size() + size);
    unsigned char* const end = put_ranks(put_ranks(bytes_.data() + at, lead), rest);
    std::memset(end, 0, word_size);
    keys_.push_back({static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(size)});
}

}  // namespace zedar
