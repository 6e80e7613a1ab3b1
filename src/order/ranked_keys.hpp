#pragma once
// A display order's table of sort keys, laid out for the sort's
// comparisons. Each key's slot holds its head, the first 24 bytes, each
// byte replaced by its rank under the comparison (folded or exact, bytes as
// signed numbers) and padded with rank 0, as three numbers whose most
// significant byte comes first; then a length number. Two keys compare as
// their slots do number by number: where a key that ended meets a byte of
// rank 0 the padding ties, and the lengths decide, as they do for a key
// that is the beginning of the other. Keys longer than the head share one
// length number, and the rest of their bytes decides, compared as text.
// Nearly every comparison is decided in the head: with 24 bytes even keys
// led by an 8-byte network tag rarely tie there (among 500 names made of
// common words, a few pairs), so only the head is worth ranking in advance.
//
// compare answers as compare_folded_text or compare_exact_text would on the
// keys themselves: the sort makes the same comparisons with the same
// answers, and the order it leaves is the same.
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "order/ranked_words.hpp"

namespace zedar {

class RankedKeys {
public:
    // The bytes of a key its slot ranks, and the longest lead a key may have.
    static constexpr std::size_t head_bytes = 24;
    static constexpr std::size_t lead_room = 8;

    // Room for the keys of entries 1 to count; key 0 is never read.
    RankedKeys(bool folded, std::size_t count);

    // The key of the next entry: the lead (at most lead_room bytes) and the
    // rest joined. The rest is looked at again when a comparison reaches
    // past the head, so it must outlive the table.
    void add(std::string_view lead, std::string_view rest);

    // The numbers a comparison looks at first, in turn: the ranked head's
    // words, then the length number, which is beyond_head for every key
    // longer than the head (the bytes past the head decide between two of
    // those whose heads are the same).
    static constexpr std::size_t compared_words = head_bytes / sizeof(std::uint64_t) + 1;
    static constexpr std::uint64_t beyond_head = head_bytes + 1;
    const std::uint64_t* head_of(std::int16_t v) const { return slots_[static_cast<std::size_t>(v)].words; }

    // Negative, 0 or positive for the key of entry u against that of v.
    int compare(std::int16_t u, std::int16_t v) const {
        const Slot& a = slots_[static_cast<std::size_t>(u)];
        const Slot& b = slots_[static_cast<std::size_t>(v)];
        if (a.words[0] != b.words[0]) return a.words[0] < b.words[0] ? -1 : 1;
        // The pivot meets itself in every pass of the sort: no need to read on.
        if (u == v) return 0;
        for (std::size_t w = 1; w < compared_words; ++w) {
            if (a.words[w] != b.words[w]) return a.words[w] < b.words[w] ? -1 : 1;
        }
        return a.words[length_word] == beyond_head ? compare_beyond_heads(a, b) : 0;
    }

private:
    static constexpr std::size_t word_size = sizeof(std::uint64_t);
    static constexpr std::size_t length_word = compared_words - 1;

    struct Slot {
        std::uint64_t words[compared_words];  // the ranked head, then the length number
        std::string_view beyond;              // the key's bytes past its head
    };

    int compare_beyond_heads(const Slot& a, const Slot& b) const;

    bool folded_;
    std::size_t added_ = 0;
    std::unique_ptr<Slot[]> slots_;  // by entry position
};

// Inline: a display order adds its keys in one pass, and the call would cost
// as much as the work.
inline void RankedKeys::add(std::string_view lead, std::string_view rest) {
    using namespace ranked_words;
    assert(lead.size() <= lead_room);
    Slot& slot = slots_[++added_];
    const std::size_t shift = lead.size();  // the rest's bytes stand this far into the key
    const std::size_t size = shift + rest.size();
    const std::size_t held = std::min(size, head_bytes);

    // Word 0 is the lead and the rest's first bytes; every later word lies
    // wholly in the rest.
    std::uint64_t word = text_word(lead, 0);
    if (shift < word_size) word |= text_word(rest, 0) >> (8 * shift);
    for (std::size_t w = 0; w < length_word; ++w) {
        const std::size_t at = w * word_size;
        if (w > 0) word = text_word(rest, at - shift);
        word = folded_ ? ranked_word(word, true) : ranked_word(word, false);
        // The bytes past the key's end keep rank 0.
        if (held <= at) {
            word = 0;
        } else if (const std::size_t used = held - at; used < word_size) {
            word &= ~std::uint64_t{0} << (8 * (word_size - used));
        }
        slot.words[w] = word;
    }
    // Every key longer than the head gets the same length number: the rest
    // of its bytes decides, and only then its length.
    slot.words[length_word] = std::min<std::uint64_t>(size, beyond_head);
    slot.beyond = size > head_bytes ? rest.substr(head_bytes - shift) : std::string_view{};
}

}  // namespace zedar
