// The display orders' sort through dense ranks must leave every order as
// the quicksort on the key texts does, equal keys included: on keys that
// tie (also only after folding), that reach their head's end or go past it
// with the same head, joined from leads of every length, few and many,
// from the file order and from a shuffled one. Sets with no two keys equal
// take the short way that skips the quicksort; the others run it on ranks.
#include "order/rank_sort.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "order/indexed_sort.hpp"
#include "order/key_compare.hpp"
#include "order/ranked_keys.hpp"

namespace zedar {
namespace {

constexpr std::size_t head = RankedKeys::head_bytes;

struct Key {
    std::string lead;
    std::string rest;
};

// How a set's keys are made.
struct KeySet {
    std::string name;
    int count;
    std::string alphabet;              // bytes a key is made of
    std::vector<std::size_t> lengths;  // the joined key's length is one of these
    enum Ties { some, always, never } ties;  // which way the set must take, for folded keys
    std::size_t common = 0;                  // bytes every key starts with before its own
};

void PrintTo(const KeySet& set, std::ostream* out) { *out << set.name; }

class RankSortAgainstTheTextSort : public ::testing::TestWithParam<KeySet> {
protected:
    std::mt19937 random_{1993};

    std::size_t below(std::size_t bound) { return random_() % bound; }

    // A key of the set's bytes, after the common start, cut into a lead of
    // 0 to 8 bytes and the rest.
    Key random_key() {
        const KeySet& set = GetParam();
        std::string text(set.common, 'c');
        const std::size_t length = set.lengths[below(set.lengths.size())];
        while (text.size() < length) text += set.alphabet[below(set.alphabet.size())];
        text.resize(length);
        const std::size_t lead = std::min(text.size(), below(RankedKeys::lead_room + 1));
        return {text.substr(0, lead), text.substr(lead)};
    }

    std::vector<std::int16_t> start_order(int count, bool shuffled) {
        std::vector<std::int16_t> order(static_cast<std::size_t>(count) + 1, 0);
        FillSequence(order, count);
        if (shuffled) std::shuffle(order.begin() + 1, order.end(), random_);
        return order;
    }
};

TEST_P(RankSortAgainstTheTextSort, SameOrder) {
    const KeySet& set = GetParam();
    int folded_sets_with_ties = 0;
    int folded_sets_without = 0;
    for (int round = 0; round < 12; ++round) {
        std::vector<Key> keys;
        for (int k = 0; k < set.count; ++k) keys.push_back(random_key());
        for (const bool folded : {true, false}) {
            std::vector<Text> texts(1);
            std::set<std::string> distinct;
            RankedKeys ranked(folded, keys.size());
            for (const Key& key : keys) {
                ranked.add(key.lead, key.rest);
                texts.push_back(Text(key.lead + key.rest));
                std::string folded_text = key.lead + key.rest;
                if (folded) std::transform(folded_text.begin(), folded_text.end(), folded_text.begin(),
                                           [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
                distinct.insert(folded_text);
            }
            if (folded) (static_cast<int>(distinct.size()) == set.count ? folded_sets_without : folded_sets_with_ties) += 1;
            for (const bool shuffled : {false, true}) {
                const std::vector<std::int16_t> start = start_order(set.count, shuffled);
                std::vector<std::int16_t> expected = start;
                IndexedStringSort(texts, expected, set.count, folded ? 0 : 1);
                std::vector<std::int16_t> actual = start;
                SortByKeyRanks(actual, set.count, ranked);
                ASSERT_EQ(actual, expected) << (folded ? "folded" : "exact") << (shuffled ? ", shuffled" : "")
                                            << ", round " << round;
            }
        }
    }
    // The sets meant for one way took it every time.
    if (set.ties == KeySet::always) {
        EXPECT_EQ(folded_sets_without, 0);
    } else if (set.ties == KeySet::never) {
        EXPECT_EQ(folded_sets_with_ties, 0);
    }
}

const std::string tie_prone{'a', 'A', 'b', 'B', ' ', '_', '0', '\x80', '\xe1', '\0'};
const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

INSTANTIATE_TEST_SUITE_P(
    KeySets, RankSortAgainstTheTextSort,
    ::testing::Values(
        KeySet{"None", 0, letters, {5}, KeySet::never}, KeySet{"One", 1, letters, {5}, KeySet::never},
        KeySet{"TwoEqual", 2, "aA", {3}, KeySet::always}, KeySet{"TwoDistinct", 2, letters, {30}, KeySet::never},
        // Short keys of few bytes: many ties, many only after folding.
        KeySet{"ManyTies", 500, tie_prone, {0, 1, 2, 3}, KeySet::always},
        KeySet{"FoldedCaseTies", 500, "aAbB", {4, 5}, KeySet::always},
        // Long names of many letters: no two alike, the quicksort skipped.
        KeySet{"Distinct", 500, letters, {26, 33, 44}, KeySet::never},
        KeySet{"DistinctMany", 5000, letters, {20, 30}, KeySet::never},
        // Keys that end just before, at and just after the head, or go on.
        KeySet{"AroundTheHead", 500, "aAb", {head - 1, head, head + 1, head + 8}, KeySet::some},
        KeySet{"ExactlyTheHead", 500, tie_prone, {head}, KeySet::some},
        // The same head, the rest deciding or tying.
        KeySet{"EqualHeadsBeyond", 500, "aAbB\x80", {head + 1, head + 2, head + 3, head + 40}, KeySet::always, head},
        KeySet{"EqualHeadsBeyondDistinct", 300, letters, {head + 30}, KeySet::never, head},
        // Every size of bucket the radix split may leave.
        KeySet{"Seventeen", 17, "aAbc", {2, 3}, KeySet::some}, KeySet{"SixtyFour", 64, letters, {1, 2, 3}, KeySet::some}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zedar
