#pragma once
// A display order's table of sort keys, laid out for the sort's
// comparisons: the keys end to end in one block, each byte replaced by its
// rank under the comparison (folded or exact, bytes as signed numbers), so
// that two keys compare as their ranks read as unsigned bytes, eight at a
// time. compare answers as compare_folded_text or compare_exact_text would
// on the keys themselves: the sort makes the same comparisons with the same
// answers, and the order it leaves is the same.
#include <array>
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
    int compare(std::int16_t u, std::int16_t v) const;

private:
    struct Span {
        std::uint32_t offset;
        std::uint32_t size;
    };

    std::uint64_t word_at(std::size_t offset) const;
    void add_ranks(std::string_view text);

    std::array<unsigned char, 256> rank_;
    std::vector<unsigned char> bytes_;  // the ranked keys, then a word of padding
    std::vector<Span> keys_;            // by entry position
};

}  // namespace zedar
