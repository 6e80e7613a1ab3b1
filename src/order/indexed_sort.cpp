#include "order/indexed_sort.hpp"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <string>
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

// The text keys of entries 1..count written once as their bytes' ranks,
// eight to a number with the first in the most significant byte, so that
// two keys compare as their numbers do in turn. The last number of a key is
// filled up with rank 0, which ties with any byte of the other key that is
// as low; where everything ties, the length rule decides, as it does for a
// key that is the beginning of the other. The keys' own table is left as
// it is.
class RankedTexts {
public:
    template <unsigned char (*rank)(unsigned char)>
    static RankedTexts of(std::span<const Text> keys, int count) {
        RankedTexts ranked(keys, count);
        auto* const bytes = reinterpret_cast<unsigned char*>(ranked.numbers_.data());
        for (std::size_t v = 1; v <= static_cast<std::size_t>(count); ++v) {
            unsigned char* to = bytes + ranks_per_number * ranked.places_[v].first_number;
            for (const char byte : keys[v]) *to++ = rank(static_cast<unsigned char>(byte));
        }
        for (std::uint64_t& number : ranked.numbers_) number = first_most_significant(number);
        return ranked;
    }

    int compare(std::int16_t u, std::int16_t v) const {
        const Place& a = places_[static_cast<std::size_t>(u)];
        const Place& b = places_[static_cast<std::size_t>(v)];
        const std::uint64_t* const x = numbers_.data() + a.first_number;
        const std::uint64_t* const y = numbers_.data() + b.first_number;
        const std::size_t both_have = numbers_for(std::min(a.size, b.size));
        for (std::size_t k = 0; k < both_have; ++k) {
            if (x[k] != y[k]) return x[k] < y[k] ? -1 : 1;
        }
        return compare_lengths(a.size, b.size);
    }

private:
    static constexpr std::size_t ranks_per_number = sizeof(std::uint64_t);

    struct Place {
        std::size_t first_number = 0;
        std::size_t size = 0;  // the key's length in bytes
    };

    static std::size_t numbers_for(std::size_t size) { return (size + ranks_per_number - 1) / ranks_per_number; }

    // The eight ranks as they lie in the number's memory, read as one number
    // with the first rank most significant.
    static std::uint64_t first_most_significant(const std::uint64_t& number) {
        const auto* const r = reinterpret_cast<const unsigned char*>(&number);
        return std::uint64_t{r[0]} << 56 | std::uint64_t{r[1]} << 48 | std::uint64_t{r[2]} << 40 |
               std::uint64_t{r[3]} << 32 | std::uint64_t{r[4]} << 24 | std::uint64_t{r[5]} << 16 |
               std::uint64_t{r[6]} << 8 | std::uint64_t{r[7]};
    }

    // Room for the ranks, every number 0 to begin with, and each key's place.
    RankedTexts(std::span<const Text> keys, int count) : places_(static_cast<std::size_t>(count) + 1) {
        std::size_t numbers = 0;
        for (std::size_t v = 1; v <= static_cast<std::size_t>(count); ++v) {
            places_[v] = {numbers, keys[v].size()};
            numbers += numbers_for(keys[v].size());
        }
        numbers_.resize(numbers);
    }

    std::vector<Place> places_;  // by entry position
    std::vector<std::uint64_t> numbers_;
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

void IndexedStringSort(std::span<const Text> keys, std::span<std::int16_t> order, int count, int exact_case) {
    if (count < 2) return;  // nothing to order, and no key is looked at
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
