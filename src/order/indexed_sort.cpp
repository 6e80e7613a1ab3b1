/*
 * Sorts arrays of 16-bit entry positions by keys held elsewhere: texts, integers, reals or byte
 * fields inside records. Each sort wraps a pointer to its keys in a comparison lambda and hands
 * that to the shared core, which exchanges positions only. The order array must already hold the
 * positions, as FillSequence writes them, before a sort runs.
 */
#include "order/indexed_sort.hpp"

#include <cassert>
#include <cstddef>
#include <string_view>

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

void IndexedStringSort(std::span<const Text> keys, std::span<std::int16_t> order, int count, int exact_case) {
    const Text* const texts = keys.data();
    // Folding is chosen once here, so no comparison has to test the flag.
    if (exact_case == 0) {
        IndexedSortCore(order, count, [texts](std::int16_t u, std::int16_t v) {
            // No minus 1, unlike the numeric sorts: element 0 of this table is a placeholder.
            return compare_folded_text(texts[u], texts[v]);
        });
    } else {
        IndexedSortCore(order, count, [texts](std::int16_t u, std::int16_t v) {
            return compare_exact_text(texts[u], texts[v]);
        });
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
