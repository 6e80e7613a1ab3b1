#include "order/indexed_sort.hpp"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "order/indexed_sort_core.hpp"
#include "order/key_compare.hpp"

namespace zedar {

namespace {

// Byte offset of element v, in full width: numeric and record arrays may
// be larger than 64 KB.
std::size_t element_offset(std::int16_t v, std::size_t element_size) {
    return (static_cast<std::size_t>(v) - 1) * element_size;
}

// The text member's keys, each written once as its bytes' ranks under the
// comparison asked for, eight ranks to a number with the first in the most
// significant place, so that two keys compare as their numbers do in turn.
// A key's last number is filled up with rank 0, which ties with any byte of
// the other key that is as low; where every number ties, the length rule
// decides, as it does for a key that is the beginning of the other.
//
// A key's first two numbers decide nearly every comparison (with "/SMN" the
// network tag fills the first), so they are kept in the key's slot beside
// its length; the numbers after them follow in one block.
class RankedTexts {
public:
    template <unsigned char (*rank)(unsigned char)>
    static RankedTexts of(std::span<const std::string_view> keys, int count) {
        RankedTexts ranked(keys, count);
        auto* const further = reinterpret_cast<unsigned char*>(ranked.further_.data());
        for (std::size_t v = 1; v <= static_cast<std::size_t>(count); ++v) {
            const std::string_view key = keys[v];
            const std::size_t in_head = std::min(key.size(), head_ranks);
            unsigned char head[head_ranks] = {};
            for (std::size_t k = 0; k < in_head; ++k) head[k] = rank(static_cast<unsigned char>(key[k]));
            Slot& slot = ranked.slots_[v];
            slot.head[0] = first_most_significant(head);
            slot.head[1] = first_most_significant(head + ranks_per_number);
            unsigned char* to = further + ranks_per_number * slot.further;
            for (const char byte : key.substr(in_head)) *to++ = rank(static_cast<unsigned char>(byte));
        }
        for (std::uint64_t& number : ranked.further_)
            number = first_most_significant(reinterpret_cast<const unsigned char*>(&number));
        return ranked;
    }

    int compare(std::int16_t u, std::int16_t v) const {
        const Slot& a = slots_[static_cast<std::size_t>(u)];
        const Slot& b = slots_[static_cast<std::size_t>(v)];
        if (a.head[0] != b.head[0]) return a.head[0] < b.head[0] ? -1 : 1;
        // The pivot meets itself in every pass of the sort: nothing to read on.
        if (u == v) return 0;
        if (a.head[1] != b.head[1]) return a.head[1] < b.head[1] ? -1 : 1;
        const std::uint64_t* const x = further_.data() + a.further;
        const std::uint64_t* const y = further_.data() + b.further;
        const std::size_t both_have = further_numbers(std::min<std::size_t>(a.size, b.size));
        for (std::size_t k = 0; k < both_have; ++k) {
            if (x[k] != y[k]) return x[k] < y[k] ? -1 : 1;
        }
        return compare_lengths(a.size, b.size);
    }

private:
    static constexpr std::size_t ranks_per_number = sizeof(std::uint64_t);
    static constexpr std::size_t head_ranks = 2 * ranks_per_number;

    // At most 32767 keys of at most 32767 bytes: 32 bits hold any place and length.
    struct Slot {
        std::uint64_t head[2];
        std::uint32_t further;  // where the key's further numbers start in the block
        std::uint32_t size;     // the key's length in bytes
    };

    // The numbers a key of the given length has after its first two.
    static std::size_t further_numbers(std::size_t size) {
        return size > head_ranks ? (size - head_ranks + ranks_per_number - 1) / ranks_per_number : 0;
    }

    // Eight ranks as they lie in memory, read as one number, the first most
    // significant.
    static std::uint64_t first_most_significant(const unsigned char* r) {
        return std::uint64_t{r[0]} << 56 | std::uint64_t{r[1]} << 48 | std::uint64_t{r[2]} << 40 |
               std::uint64_t{r[3]} << 32 | std::uint64_t{r[4]} << 24 | std::uint64_t{r[5]} << 16 |
               std::uint64_t{r[6]} << 8 | std::uint64_t{r[7]};
    }

    // A slot for each key, and the block of further numbers, all ranks 0.
    RankedTexts(std::span<const std::string_view> keys, int count) : slots_(static_cast<std::size_t>(count) + 1) {
        std::size_t further = 0;
        for (std::size_t v = 1; v <= static_cast<std::size_t>(count); ++v) {
            slots_[v].further = static_cast<std::uint32_t>(further);
            slots_[v].size = static_cast<std::uint32_t>(keys[v].size());
            further += further_numbers(keys[v].size());
        }
        further_.resize(further);
    }

    std::vector<Slot> slots_;  // by entry position; slot 0 is never read
    std::vector<std::uint64_t> further_;
};

template <class Number>
void sort_by_numbers(std::span<const Number> keys, std::span<std::int16_t> order, int count) {
    const Number* const values = keys.data();
    IndexedSortCore(order, count, [values](std::int16_t u, std::int16_t v) {
        return compare_numbers(values[u - 1], values[v - 1]);
    });
}

template <class Bits, class Real>
void sort_by_real_bits(std::span<const Real> keys, std::span<std::int16_t> order, int count) {
    const Real* const values = keys.data();
    IndexedSortCore(order, count, [values](std::int16_t u, std::int16_t v) {
        return compare_real_bits(stored_bits<Bits>(values[u - 1]), stored_bits<Bits>(values[v - 1]));
    });
}

}  // namespace

void FillSequence(std::span<std::int16_t> order, int count) {
    for (int k = 1; k <= count; ++k) order[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(k);
}

void IndexedStringSort(std::span<const std::string_view> keys, std::span<std::int16_t> order, int count,
                       int exact_case) {
    if (count < 2) return;  // nothing to put in order, and no key is looked at
    const RankedTexts ranked =
        exact_case == 0 ? RankedTexts::of<folded_rank>(keys, count) : RankedTexts::of<exact_rank>(keys, count);
    IndexedSortCore(order, count, [&ranked](std::int16_t u, std::int16_t v) { return ranked.compare(u, v); });
}

void IndexedInt16Sort(std::span<const std::int16_t> keys, std::span<std::int16_t> order, int count) {
    sort_by_numbers(keys, order, count);
}

void IndexedInt32Sort(std::span<const std::int32_t> keys, std::span<std::int16_t> order, int count) {
    sort_by_numbers(keys, order, count);
}

void IndexedReal32Sort(std::span<const float> keys, std::span<std::int16_t> order, int count) {
    sort_by_real_bits<std::uint32_t>(keys, order, count);
}

void IndexedReal64Sort(std::span<const double> keys, std::span<std::int16_t> order, int count) {
    sort_by_real_bits<std::uint64_t>(keys, order, count);
}

void IndexedRecordSort(std::span<const unsigned char> records, int record_length, int first, int last,
                       std::span<std::int16_t> order, int count) {
    assert(1 <= first && first <= last);
    const unsigned char* const base = records.data();
    const auto key_offset = static_cast<std::size_t>(first - 1);
    const auto length = static_cast<std::size_t>(last - first + 1);
    const auto stride = static_cast<std::size_t>(record_length);
    const auto key_of = [=](std::int16_t v) {
        return std::string_view(reinterpret_cast<const char*>(base + element_offset(v, stride) + key_offset), length);
    };
    // Both keys have the key length, so the length rule never decides.
    IndexedSortCore(order, count,
                    [key_of](std::int16_t u, std::int16_t v) { return compare_exact_text(key_of(u), key_of(v)); });
}

}  // namespace zedar
