#pragma once
// The indexed sorts: each puts positions 1..count of an order array of
// 16-bit entry positions in the order of the entries' keys, moving only the
// positions. Position 0 of the order array, where it has one, is never read
// or written. All members run the same core (indexed_sort_core.hpp) and
// differ only in where an entry's key lives and how two keys compare.
//
// The caller guarantees 0 <= count <= 32767, that order[1..count] holds
// entry positions from 1 to count, and that every such entry has a key. A
// count of 0 or 1 leaves the order untouched and looks at no key.
#include <cstdint>
#include <span>
#include <string_view>

namespace zedar {

// Sets order[k] = k for k = 1..count: the file order, before any sort.
void FillSequence(std::span<std::int16_t> order, int count);

// keys[v] is the key of entry v (keys[0] is never read): a view of a text
// the caller keeps, as the display orders keep a list's keys end to end in
// one. exact_case 0 folds a-z onto A-Z; any other value compares the bytes
// as they are. The ranks of each key's first bytes under that comparison are
// worked out once, before the core runs.
void IndexedStringSort(std::span<const std::string_view> keys, std::span<std::int16_t> order, int count,
                       int exact_case);

// For the numeric members the key of entry v is element v - 1 of the array.
void IndexedInt16Sort(std::span<const std::int16_t> keys, std::span<std::int16_t> order, int count);
void IndexedInt32Sort(std::span<const std::int32_t> keys, std::span<std::int16_t> order, int count);
// IEEE 754 reals ordered on their bit patterns: every value with the sign
// bit clear above every value with it set (+0 above -0), then by magnitude.
void IndexedReal32Sort(std::span<const float> keys, std::span<std::int16_t> order, int count);
void IndexedReal64Sort(std::span<const double> keys, std::span<std::int16_t> order, int count);

// Records of record_length bytes laid end to end; the key of entry v is
// bytes first..last (counted from 1, 1 <= first <= last <= record_length)
// of record v, compared as signed bytes over that fixed length.
void IndexedRecordSort(std::span<const unsigned char> records, int record_length, int first, int last,
                       std::span<std::int16_t> order, int count);

}  // namespace zedar
