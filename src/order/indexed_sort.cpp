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
    // Widened before multiplying: with 100-byte records, entry 701 starts at byte 70000, more than
    // 16 bits hold.
    return (static_cast<std::size_t>(v) - 1) * element_size;
}

// How the text member compares two keys. Each key's first 16 bytes are
// turned into their ranks once, before the sort, and kept in the key's slot
// as two numbers of eight ranks, the first rank most significant, so that
// two heads compare as their numbers do. Nearly every comparison ends there
// (with "/SMN" the network tag fills the first number and the name begins
// the second); past the heads the keys' further bytes are ranked as they
// are reached, and then the length rule decides. The head of a key shorter
// than 16 bytes is filled up with rank 0, which ties only with byte 128 of
// the other key, and the length rule then puts the shorter key first, as
// it must.
template <unsigned char (*rank)(unsigned char)>
class RankedHeads {
public:
    RankedHeads(std::span<const std::string_view> keys, int count) : slots_(static_cast<std::size_t>(count) + 1) {
        for (std::size_t v = 1; v <= static_cast<std::size_t>(count); ++v) {
            const std::string_view key = keys[v];
            unsigned char ranks[head_size] = {};
            for (std::size_t k = 0; k < std::min(key.size(), head_size); ++k)
                ranks[k] = rank(static_cast<unsigned char>(key[k]));
            slots_[v] = {{first_most_significant(ranks), first_most_significant(ranks + ranks_per_number)}, key};
        }
    }

    int compare(std::int16_t u, std::int16_t v) const {
        const Slot& a = slots_[static_cast<std::size_t>(u)];
        const Slot& b = slots_[static_cast<std::size_t>(v)];
        if (a.head[0] != b.head[0]) return a.head[0] < b.head[0] ? -1 : 1;
        // The pivot meets itself in every pass of the sort: nothing to read on.
        if (u == v) return 0;
        if (a.head[1] != b.head[1]) return a.head[1] < b.head[1] ? -1 : 1;
        const int beyond = compare_text_by<rank>(beyond_head(a.key), beyond_head(b.key));
        return beyond != 0 ? beyond : compare_lengths(a.key.size(), b.key.size());
    }

private:
    static constexpr std::size_t ranks_per_number = sizeof(std::uint64_t);
    static constexpr std::size_t head_size = 2 * ranks_per_number;

    struct Slot {
        std::uint64_t head[2];
        std::string_view key;
    };

    // Eight ranks as they lie in memory, read as one number, the first most
    // significant.
    static std::uint64_t first_most_significant(const unsigned char* r) {
        return std::uint64_t{r[0]} << 56 | std::uint64_t{r[1]} << 48 | std::uint64_t{r[2]} << 40 |
               std::uint64_t{r[3]} << 32 | std::uint64_t{r[4]} << 24 | std::uint64_t{r[5]} << 16 |
               std::uint64_t{r[6]} << 8 | std::uint64_t{r[7]};
    }

    static std::string_view beyond_head(std::string_view key) {
        return key.size() > head_size ? key.substr(head_size) : std::string_view{};
    }

    std::vector<Slot> slots_;  // by entry position; slot 0 is never read
};

template <class Number>
void sort_by_numbers(std::span<const Number> keys, std::span<std::int16_t> order, int count) {
    const Number* const values = keys.data();
    IndexedSortCore(order, count, [values](std::int16_t u, std::int16_t v) {
        // Positions count from 1 and the array from 0, so entry 1 reads values[0]; a position of 0
        // would read before the array.
        return compare_numbers(values[u - 1], values[v - 1]);
    });
}

template <class Bits, class Real>
void sort_by_real_bits(std::span<const Real> keys, std::span<std::int16_t> order, int count) {
    const Real* const values = keys.data();
    IndexedSortCore(order, count, [values](std::int16_t u, std::int16_t v) {
        // Comparing bits gives even a NaN a fixed place, so the answers stay consistent; the
        // core's scans need that to stop at the pivot.
        return compare_real_bits(stored_bits<Bits>(values[u - 1]), stored_bits<Bits>(values[v - 1]));
    });
}

}  // namespace

void FillSequence(std::span<std::int16_t> order, int count) {
    // Starts at slot 1, so order needs count + 1 slots.
    for (int k = 1; k <= count; ++k) order[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(k);
}

void IndexedStringSort(std::span<const std::string_view> keys, std::span<std::int16_t> order, int count,
                       int exact_case) {
    if (count < 2) return;  // nothing to put in order, and no key is looked at
    if (exact_case == 0) {
        const RankedHeads<folded_rank> heads(keys, count);
        IndexedSortCore(order, count, [&heads](std::int16_t u, std::int16_t v) { return heads.compare(u, v); });
    } else {
        const RankedHeads<exact_rank> heads(keys, count);
        IndexedSortCore(order, count, [&heads](std::int16_t u, std::int16_t v) { return heads.compare(u, v); });
    }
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
    // Both ends belong to the key: bytes 3 to 5 give offset 2 and length 3.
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
