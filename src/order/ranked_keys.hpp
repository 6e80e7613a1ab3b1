#pragma once
// A display order's table of sort keys, laid out for the sort's
// comparisons. Each key gets a slot of eight 64-bit numbers: its first 56
// bytes, each byte replaced by its rank under the comparison (folded or
// exact, bytes as signed numbers) and padded with rank 0, read as numbers
// whose most significant byte comes first; then its length. Two keys then
// compare as their slots do number by number: where a key that ended meets
// a byte of rank 0 the padding ties, and the lengths decide, as they do for
// a key that is the beginning of the other. Keys longer than the slot's
// bytes have the same length number, and what follows their 56 bytes
// decides, compared as text. compare answers as compare_folded_text or
// compare_exact_text would on the keys themselves: the sort makes the same
// comparisons with the same answers, and the order it leaves is the same.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace zedar {

class RankedKeys {
public:
    // The bytes of a key that its slot holds, and the longest lead a key may have.
    static constexpr std::size_t slot_bytes = 56;
    static constexpr std::size_t lead_room = 8;

    // Room for the keys of entries 1 to count; key 0 is never read.
    RankedKeys(bool folded, std::size_t count);

    // The key of the next entry: the lead (at most lead_room bytes) and the
    // rest joined. The rest is looked at again when a comparison reaches
    // past the slot, so it must outlive the table.
    void add(std::string_view lead, std::string_view rest);

    // Negative, 0 or positive for the key of entry u against that of v.
    int compare(std::int16_t u, std::int16_t v) const {
        const std::uint64_t* const a = slot(u);
        const std::uint64_t* const b = slot(v);
        if (a[0] != b[0]) return a[0] < b[0] ? -1 : 1;
        // The pivot meets itself in every pass of the sort: no need to read on.
        if (u == v) return 0;
        for (std::size_t w = 1; w < slot_words; ++w) {
            if (a[w] != b[w]) return a[w] < b[w] ? -1 : 1;
        }
        return a[length_word] > slot_bytes ? compare_beyond_slots(u, v) : 0;
    }

private:
    static constexpr std::size_t word_size = sizeof(std::uint64_t);
    static constexpr std::size_t length_word = slot_bytes / word_size;
    static constexpr std::size_t slot_words = length_word + 1;

    const std::uint64_t* slot(std::int16_t entry) const {
        return slots_.get() + static_cast<std::size_t>(entry) * slot_words;
    }
    int compare_beyond_slots(std::int16_t u, std::int16_t v) const;

    bool folded_;
    std::size_t count_;
    std::size_t added_ = 0;
    std::unique_ptr<std::uint64_t[]> slots_;  // by entry position
    std::vector<std::string_view> beyond_;    // by entry position: the key's bytes past its slot, once a key has some
};

}  // namespace zedar
