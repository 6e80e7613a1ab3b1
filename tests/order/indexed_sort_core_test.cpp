// The shared sort core: the order of equal keys (which the menus show), that
// it sorts anything, that it stays inside its array, and that its fixed
// stack of pending ranges is always enough.
#include "order/indexed_sort_core.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "order/indexed_sort.hpp"
#include "order/key_compare.hpp"
#include "order/quicksort_adversary.hpp"

namespace zedar {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The element at a position as the sort counts positions, in an int.
template <class List>
const auto& at(const List& list, int position) {
    return list[static_cast<std::size_t>(position)];
}

std::vector<std::int16_t> identity_order(int count) {
    std::vector<std::int16_t> order(static_cast<std::size_t>(count) + 1, 0);
    FillSequence(order, count);
    return order;
}

std::vector<std::int16_t> used_part(const std::vector<std::int16_t>& order) {
    return {order.begin() + 1, order.end()};
}

// Sorts entries 1..keys.size()-1 by int keys; reports the deepest stack.
int sort_by_int_keys(const std::vector<int>& keys, std::vector<std::int16_t>& order) {
    SortStatistics statistics;
    const int count = static_cast<int>(keys.size()) - 1;
    IndexedSortCore(
        order, count, [&](std::int16_t u, std::int16_t v) { return compare_numbers(at(keys, u), at(keys, v)); },
        statistics);
    return statistics.deepest_stack;
}

struct TieCase {
    std::string name;
    std::vector<int> keys;  // key of entry v at keys[v - 1]
    std::vector<std::int16_t> expected;
};

void PrintTo(const TieCase& tie, std::ostream* out) { *out << tie.name; }

// Equal keys end in the order the steps produce, and that order is what the
// menus show; the cases with unequal keys too depend on the median of three
// being taken in its exact order.
class EqualKeys : public ::testing::TestWithParam<TieCase> {};

TEST_P(EqualKeys, EndInTheOrderTheStepsProduce) {
    const auto& tie = GetParam();
    std::vector<int> keys{0};
    keys.insert(keys.end(), tie.keys.begin(), tie.keys.end());
    auto order = identity_order(static_cast<int>(tie.keys.size()));
    sort_by_int_keys(keys, order);
    EXPECT_THAT(used_part(order), ElementsAreArray(tie.expected));
}

INSTANTIATE_TEST_SUITE_P(Ties, EqualKeys,
                         ::testing::Values(TieCase{"AllEqual2", {7, 7}, {2, 1}},
                                           TieCase{"AllEqual3", {7, 7, 7}, {3, 2, 1}},
                                           TieCase{"AllEqual4", {7, 7, 7, 7}, {3, 4, 1, 2}},
                                           TieCase{"AllEqual5", {7, 7, 7, 7, 7}, {4, 5, 3, 1, 2}},
                                           TieCase{"TwoEqualAboveOne", {1, 1, 0}, {3, 2, 1}},
                                           TieCase{"TwoPairs", {2, 2, 0, 0}, {3, 4, 2, 1}}),
                         [](const auto& info) { return info.param.name; });

// Which pending part is taken first changes only the stack depth, so it
// shows in the sequence of comparisons alone: with seven ascending keys the
// first pass leaves two parts of three, and the left one must come first.
TEST(IndexedSortCore, EqualPartsLeftPartFirst) {
    auto order = identity_order(7);
    std::vector<std::pair<int, int>> compared;
    IndexedSortCore(order, 7, [&](std::int16_t u, std::int16_t v) {
        compared.emplace_back(u, v);
        return compare_numbers(u, v);
    });
    auto within_one_part = [](const std::pair<int, int>& c) {
        return (c.first < 4 && c.second < 4) || (c.first > 4 && c.second > 4);
    };
    const auto first_inside = std::find_if(compared.begin(), compared.end(), within_one_part);
    ASSERT_NE(first_inside, compared.end());
    EXPECT_LT(first_inside->first, 4);
    EXPECT_THAT(used_part(order), ElementsAre(1, 2, 3, 4, 5, 6, 7));
}

TEST(IndexedSortCore, CountZeroOrOneLooksAtNoKeyAndChangesNothing) {
    for (int count : {0, 1}) {
        std::vector<std::int16_t> order{-5, 1, -6};
        int comparisons = 0;
        IndexedSortCore(order, count, [&](std::int16_t, std::int16_t) { return ++comparisons, 0; });
        EXPECT_EQ(comparisons, 0) << "count " << count;
        EXPECT_THAT(order, ElementsAreArray({-5, 1, -6})) << "count " << count;
    }
}

TEST(IndexedSortCore, WritesOnlyPositionsOneToCount) {
    std::vector<int> keys{0, 5, 3, 9, 1, 3, 7};
    auto order = identity_order(6);
    order[0] = -1;
    order.push_back(-2);  // a slot after count
    SortStatistics statistics;
    IndexedSortCore(
        order, 6, [&](std::int16_t u, std::int16_t v) { return compare_numbers(at(keys, u), at(keys, v)); }, statistics);
    EXPECT_EQ(order.front(), -1);
    EXPECT_EQ(order.back(), -2);
    std::vector<int> sorted_keys;
    for (int place = 1; place <= 6; ++place) sorted_keys.push_back(at(keys, at(order, place)));
    EXPECT_THAT(sorted_keys, ElementsAreArray({1, 3, 3, 5, 7, 9}));
}

// Keys are looked up by the entry held in the order, whatever its place, so
// every starting arrangement of distinct keys ends in the one ascending order.
TEST(IndexedSortCore, EveryStartingArrangementOfDistinctKeysEndsAscending) {
    const std::vector<int> keys{0, 40, 10, 70, 30, 60, 20, 50};  // entry 2 lowest ... entry 3 highest
    for (int count = 1; count <= 7; ++count) {
        std::vector<int> expected_keys(keys.begin() + 1, keys.begin() + 1 + count);
        std::sort(expected_keys.begin(), expected_keys.end());
        auto start = identity_order(count);
        do {
            auto order = start;
            IndexedSortCore(order, count,
                            [&](std::int16_t u, std::int16_t v) { return compare_numbers(at(keys, u), at(keys, v)); });
            std::vector<int> sorted_keys;
            for (int place = 1; place <= count; ++place) sorted_keys.push_back(at(keys, at(order, place)));
            ASSERT_EQ(sorted_keys, expected_keys) << "count " << count;
        } while (std::next_permutation(start.begin() + 1, start.end()));
    }
}

// Random texts from a small alphabet, so that many keys are equal under
// folding without being the same bytes; many begin with a common run long
// enough that the bytes that decide, or the key's end, lie far into it.
std::vector<std::string> random_keys(std::mt19937& random, int count) {
    static const std::string alphabet{"aAbB z_\x8E\x00" "9\x80", 12};
    static const std::string common_run = "Files and ANSI art of 1993";
    static const std::size_t run_lengths[] = {0, 0, 7, 8, 15, 16, 23, 24};
    std::uniform_int_distribution<int> length(0, 4);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<std::size_t> pick_run(0, std::size(run_lengths) - 1);
    std::vector<std::string> keys(static_cast<std::size_t>(count) + 1);
    for (int k = 1; k <= count; ++k) {
        std::string& key = keys[static_cast<std::size_t>(k)];
        key = common_run.substr(0, run_lengths[pick_run(random)]);
        for (int n = length(random); n > 0; --n) key += alphabet[pick(random)];
    }
    return keys;
}

TEST(IndexedStringSort, RandomKeysComeOutAsStdSortOrdersThem) {
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> counts(0, 600);
    for (int exact_case : {0, 1}) {
        const auto compare = exact_case == 0 ? compare_folded_text : compare_exact_text;
        for (int round = 0; round < 60; ++round) {
            const int count = round == 0 ? 0 : round == 1 ? 32767 : counts(random);
            const auto keys = random_keys(random, count);
            const std::vector<std::string_view> key_table(keys.begin(), keys.end());
            auto order = identity_order(count);
            std::shuffle(order.begin() + 1, order.end(), random);
            IndexedStringSort(key_table, order, count, exact_case);

            auto placed = used_part(order);
            std::sort(placed.begin(), placed.end());
            ASSERT_EQ(placed, used_part(identity_order(count))) << "not a rearrangement";
            std::vector<std::string> expected(keys.begin() + 1, keys.end());
            std::sort(expected.begin(), expected.end(), [&](const std::string& a, const std::string& b) { return compare(a, b) < 0; });
            for (int place = 1; place <= count; ++place) {
                ASSERT_EQ(compare(at(keys, at(order, place)), at(expected, place - 1)), 0) << "place " << place;
            }
        }
    }
}

// Inputs that stress the pending-range stack, each at the largest count and
// at the size of a full list.
struct DepthCase {
    std::string name;
    std::vector<int> (*make_keys)(int count);
};

void PrintTo(const DepthCase& input, std::ostream* out) { *out << input.name; }

std::vector<int> keys_from(int count, int (*key_of)(int entry, int count)) {
    std::vector<int> keys(static_cast<std::size_t>(count) + 1, 0);
    for (int v = 1; v <= count; ++v) keys[static_cast<std::size_t>(v)] = key_of(v, count);
    return keys;
}

std::vector<int> random_int_keys(int count) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> value(0, count);
    std::vector<int> keys(static_cast<std::size_t>(count) + 1, 0);
    for (int v = 1; v <= count; ++v) keys[static_cast<std::size_t>(v)] = value(random);
    return keys;
}

const DepthCase depth_cases[] = {
    {"Ascending", [](int n) { return keys_from(n, [](int v, int) { return v; }); }},
    {"Descending", [](int n) { return keys_from(n, [](int v, int count) { return count - v; }); }},
    {"AllEqual", [](int n) { return keys_from(n, [](int, int) { return 0; }); }},
    {"OrganPipe", [](int n) { return keys_from(n, [](int v, int count) { return std::min(v, count + 1 - v); }); }},
    {"FewDistinct", [](int n) { return keys_from(n, [](int v, int) { return (v * 7919) % 3; }); }},
    {"Random", random_int_keys},
    {"MedianOfThreeKiller", testing::median_of_three_killer_keys},
};

// Every input at the size of a full list and at the largest count; the
// fixed room is 16, and the halving rule promises 9 and 15.
class StackDepth : public ::testing::TestWithParam<std::tuple<DepthCase, int>> {};

TEST_P(StackDepth, StaysWithinTheFixedRoom) {
    const auto& [input, count] = GetParam();
    const auto keys = input.make_keys(count);
    auto order = identity_order(count);
    const int deepest = sort_by_int_keys(keys, order);
    RecordProperty("deepest_stack", deepest);
    EXPECT_LE(deepest, count <= 500 ? 9 : 15);
    EXPECT_LE(deepest, sort_stack_room);
    for (int place = 2; place <= count; ++place) {
        ASSERT_LE(at(keys, at(order, place - 1)), at(keys, at(order, place))) << "place " << place;
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, StackDepth,
                         ::testing::Combine(::testing::ValuesIn(depth_cases), ::testing::Values(500, 32767)),
                         [](const auto& info) {
                             return std::get<0>(info.param).name + std::to_string(std::get<1>(info.param));
                         });

// Without this the killer depth test would prove nothing: the adversary's
// keys must really make this quicksort split off almost nothing each time.
TEST(MedianOfThreeKiller, MakesTheCoreQuadratic) {
    constexpr int count = 2000;
    const auto keys = testing::median_of_three_killer_keys(count);
    auto order = identity_order(count);
    long comparisons = 0;
    IndexedSortCore(order, count, [&](std::int16_t u, std::int16_t v) {
        ++comparisons;
        return compare_numbers(at(keys, u), at(keys, v));
    });
    EXPECT_GT(comparisons, static_cast<long>(count) * count / 8);
}

}  // namespace
}  // namespace zedar
