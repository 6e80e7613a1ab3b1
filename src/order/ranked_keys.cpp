#include "order/ranked_keys.hpp"

#include <algorithm>

#include "order/key_compare.hpp"

namespace zedar {

namespace {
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

}  // namespace zedar
