// The numeric and record members: each gets its values in a scrambled
// arrangement and must list the entries in the ascending order of its rule.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "order/indexed_sort.hpp"

namespace zedar {
namespace {

using ::testing::ElementsAreArray;

// Entries placed in the array in this scrambled sequence, so that the
// expected result is the permutation that undoes it.
template <class Value>
struct Scrambled {
    std::vector<Value> keys;             // key of entry v at keys[v - 1]
    std::vector<std::int16_t> expected;  // entries in ascending key order
};

template <class Value>
Scrambled<Value> scramble(const std::vector<Value>& ascending) {
    const int count = static_cast<int>(ascending.size());
    Scrambled<Value> result{std::vector<Value>(ascending.size()), std::vector<std::int16_t>(ascending.size())};
    for (int rank = 0; rank < count; ++rank) {
        const int entry = (rank * 5 + 3) % count + 1;  // 5 is prime to every count used here
        result.keys[static_cast<std::size_t>(entry - 1)] = ascending[static_cast<std::size_t>(rank)];
        result.expected[static_cast<std::size_t>(rank)] = static_cast<std::int16_t>(entry);
    }
    return result;
}

template <class Value, class Sort>
std::vector<std::int16_t> sorted_entries(const Scrambled<Value>& input, Sort sort) {
    const int count = static_cast<int>(input.keys.size());
    std::vector<std::int16_t> order(input.keys.size() + 1);
    FillSequence(order, count);
    sort(std::span<const Value>(input.keys), std::span<std::int16_t>(order), count);
    return {order.begin() + 1, order.end()};
}

TEST(IndexedInt16Sort, SignedOrder) {
    const auto input = scramble<std::int16_t>({-32768, -300, -1, 0, 1, 255, 256, 32767});
    EXPECT_THAT(sorted_entries(input, IndexedInt16Sort), ElementsAreArray(input.expected));
}

TEST(IndexedInt32Sort, SignedOrderOverTheFullWidth) {
    const auto input = scramble<std::int32_t>({std::numeric_limits<std::int32_t>::min(), -65536, -32769, -1, 0, 1,
                                               65535, 65536, std::numeric_limits<std::int32_t>::max()});
    EXPECT_THAT(sorted_entries(input, IndexedInt32Sort), ElementsAreArray(input.expected));
}

// Ascending by the bit rule: sign set below sign clear; among negatives the
// larger magnitude lower, so a negative NaN comes below minus infinity.
const std::vector<std::uint32_t> real32_patterns{
    0xFFFFFFFF,  // negative NaN, largest magnitude
    0xFFC00000,  // negative quiet NaN
    0xFF800000,  // minus infinity
    0xC0000000,  // -2
    0xBFC00000,  // -1.5
    0x80000001,  // smallest negative denormal
    0x80000000,  // -0
    0x00000000,  // +0
    0x00000001,  // smallest denormal
    0x3F800000,  // 1
    0x3F800001,  // just above 1
    0x7F800000,  // infinity
    0x7F800001,  // signalling NaN
    0x7FC00000,  // quiet NaN
};

const std::vector<std::uint64_t> real64_patterns{
    0xFFF8000000000000,  // negative quiet NaN
    0xFFF0000000000000,  // minus infinity
    0xC000000000000001,  // just below -2: differs from -2 in the low word only
    0xC000000000000000,  // -2
    0x8000000000000000,  // -0
    0x0000000000000000,  // +0
    0x0000000100000000,  // a denormal that needs the high word
    0x3FF0000000000000,  // 1
    0x3FF0000000000001,  // just above 1: the low word decides
    0x7FF0000000000000,  // infinity
    0x7FF0000000000001,  // signalling NaN
};

template <class Real, class Bits>
std::vector<Real> reals_from(const std::vector<Bits>& patterns) {
    std::vector<Real> reals;
    for (Bits bits : patterns) reals.push_back(std::bit_cast<Real>(bits));
    return reals;
}

TEST(IndexedReal32Sort, OrdersTheBitPatterns) {
    const auto input = scramble(reals_from<float>(real32_patterns));
    EXPECT_THAT(sorted_entries(input, IndexedReal32Sort), ElementsAreArray(input.expected));
}

TEST(IndexedReal64Sort, OrdersTheBitPatterns) {
    const auto input = scramble(reals_from<double>(real64_patterns));
    EXPECT_THAT(sorted_entries(input, IndexedReal64Sort), ElementsAreArray(input.expected));
}

TEST(IndexedReal32Sort, PlusZeroAboveMinusZero) {
    const std::vector<float> keys{0.0f, -0.0f};
    std::vector<std::int16_t> order{0, 1, 2};
    IndexedReal32Sort(keys, order, 2);
    EXPECT_THAT(order, ElementsAreArray({0, 2, 1}));
}

// Records of a fixed length laid end to end; the key is bytes 3..5 of each.
class RecordKeys : public ::testing::Test {
protected:
    static constexpr int first = 3;
    static constexpr int last = 5;

    void add_record(std::vector<unsigned char> key, unsigned char filler, int record_length) {
        std::vector<unsigned char> record(static_cast<std::size_t>(record_length), filler);
        std::copy(key.begin(), key.end(), record.begin() + (first - 1));
        records.insert(records.end(), record.begin(), record.end());
    }

    std::vector<std::int16_t> sort(int record_length, int count) {
        std::vector<std::int16_t> order(static_cast<std::size_t>(count) + 1);
        FillSequence(order, count);
        IndexedRecordSort(records, record_length, first, last, order, count);
        return {order.begin() + 1, order.end()};
    }

    std::vector<unsigned char> records;
};

TEST_F(RecordKeys, SignedBytesOverTheKeyOnly) {
    // Bytes outside the key (the filler) are in the opposite order and must not count.
    add_record({'A', 'b', 0x00}, 0x00, 8);  // 1
    add_record({'A', 'B', 0x00}, 0x10, 8);  // 2: B (66) below b (98), no folding
    add_record({0x80, 'Z', 'Z'}, 0x20, 8);  // 3: byte 128 counts as -128
    add_record({0x00, 'Z', 'Z'}, 0x30, 8);  // 4
    add_record({'A', 'B', 0xFF}, 0x40, 8);  // 5: 255 counts as -1, below the 0 of entry 2
    EXPECT_THAT(sort(8, 5), ElementsAreArray({3, 4, 5, 2, 1}));
}

TEST_F(RecordKeys, ArraysLargerThan64KB) {
    // 40 records of 3000 bytes: offsets beyond 65535 must not wrap.
    constexpr int record_length = 3000;
    constexpr int count = 40;
    for (int v = 1; v <= count; ++v) add_record({'K', static_cast<unsigned char>(100 - v), 'x'}, 'a', record_length);
    std::vector<std::int16_t> expected;
    for (int v = count; v >= 1; --v) expected.push_back(static_cast<std::int16_t>(v));
    EXPECT_THAT(sort(record_length, count), ElementsAreArray(expected));
}

}  // namespace
}  // namespace zedar
