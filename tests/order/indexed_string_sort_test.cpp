// How IndexedStringSort ranks two keys, folded and exact: each pair is
// sorted from both starting arrangements and must come out lower first.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "order/indexed_sort.hpp"

namespace zedar {
namespace {

using ::testing::ElementsAre;

// One row of the table: under exact_case the key in lower must rank strictly below the one in
// higher, not merely tie with it.
struct KeyPair {
    std::string name;
    Text lower;
    Text higher;
    int exact_case;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failure messages
// instead of the struct's raw bytes.
void PrintTo(const KeyPair& pair, std::ostream* out) { *out << pair.name; }

// Sorts the two keys placed as entries 1 and 2 from the starting order
// (first, second) and gives back the order.
std::vector<std::int16_t> sort_two(const Text& key1, const Text& key2, int exact_case, std::int16_t first,
                                   std::int16_t second) {
    // Entries count from 1, so slot 0 of both vectors is only a placeholder and is left out of the
    // result.
    const std::vector<Text> keys{"", key1, key2};
    std::vector<std::int16_t> order{0, first, second};
    IndexedStringSort(keys, order, 2, exact_case);
    return {order[1], order[2]};
}

class LowerKeyFirst : public ::testing::TestWithParam<KeyPair> {};

TEST_P(LowerKeyFirst, FromEitherStart) {
    const auto& pair = GetParam();
    // This start also catches a tie: two equal keys trade places, so 1, 2 would come out as 2, 1.
    EXPECT_THAT(sort_two(pair.lower, pair.higher, pair.exact_case, 1, 2), ElementsAre(1, 2));
    EXPECT_THAT(sort_two(pair.lower, pair.higher, pair.exact_case, 2, 1), ElementsAre(1, 2));
    // With the keys exchanged entry 2 is the lower one, so a sort that merely returned ascending
    // entry numbers would fail here.
    EXPECT_THAT(sort_two(pair.higher, pair.lower, pair.exact_case, 1, 2), ElementsAre(2, 1));
}

const int folded = 0;
const int exact = 1;

// Bytes rank as signed values: 0x80 is -128, 0x8E is -114 and 0xFF is -1, all below NUL (0) and
// blank (32). Underscore (95) lies between Z (90) and a (97), and folding makes z a 90, below the
// bracket at 91. Keys holding NUL are built with an explicit length, since a plain literal would
// end at that byte.
INSTANTIATE_TEST_SUITE_P(
    Keys, LowerKeyFirst,
    ::testing::Values(KeyPair{"AFirst", "a", "b", folded}, KeyPair{"ShorterFirst", "Game", "Games", folded},
                      KeyPair{"EmptyFirst", "", "\x8E", folded},
                      KeyPair{"SmallLettersAsCapitals", "apple", "B", folded},
                      KeyPair{"CapitalsBeforeSmallExact", "B", "apple", exact},
                      KeyPair{"ZipBeforeUnderscoreFolded", "ZIP", "_MISC", folded},
                      KeyPair{"ZipBeforeUnderscoreExact", "ZIP", "_MISC", exact},
                      KeyPair{"UnderscoreBeforeSmallExact", "_MISC", "misc", exact},
                      KeyPair{"BracketAfterLettersFolded", "z", "[", folded},
                      KeyPair{"Byte142BeforeBlank", "\x8E", " ", folded},
                      KeyPair{"Byte142BeforeLetter", "\x8E", "A", folded},
                      KeyPair{"Byte142BeforeBlankExact", "\x8E", " ", exact},
                      KeyPair{"Byte255BeforeNul", "\xFF", std::string(1, '\0'), folded},
                      KeyPair{"Byte128BeforeByte255", "\x80", "\xFF", exact},
                      KeyPair{"NulBeforeBlank", std::string("\0Z", 2), " A", folded},
                      KeyPair{"BlankBeforeDigit", " ", "0", folded}, KeyPair{"DigitBeforeLetter", "9", "A", folded},
                      KeyPair{"DigitsAsText", "10Art", "2Zip", folded},
                      KeyPair{"DigitBeforeLetterInKey", "12Alpha", "1Zeta", folded},
                      KeyPair{"LaterByteDecides", "gamEa", "GAMEB", folded}),
    [](const auto& info) { return info.param.name; });

TEST(IndexedStringSort, FoldedEqualKeysPutTheLaterEntryFirst) {
    EXPECT_THAT(sort_two("APPLE", "apple", folded, 1, 2), ElementsAre(2, 1));
    EXPECT_THAT(sort_two("games", "GAMES", folded, 1, 2), ElementsAre(2, 1));
    // Unfolded, A (65) is below a (97), so there is no tie and the starting order stands.
    EXPECT_THAT(sort_two("APPLE", "apple", exact, 1, 2), ElementsAre(1, 2));
}

TEST(IndexedStringSort, AnyNonZeroExactCaseComparesExactly) {
    EXPECT_THAT(sort_two("apple", "APPLE", -1, 1, 2), ElementsAre(2, 1));
    // The low byte of 256 is zero, so a flag narrowed to a byte would read as folded; the
    // resulting tie would turn 2, 1 into 1, 2.
    EXPECT_THAT(sort_two("apple", "APPLE", 256, 2, 1), ElementsAre(2, 1));
}

TEST(IndexedStringSort, KeysAreFoundByEntryNotByPlace) {
    const std::vector<Text> keys{"unused", "beta", "Alpha", "alpha2"};
    // The start is neither sorted nor in entry order. Folded, ALPHA (entry 2) is a prefix of
    // ALPHA2 (entry 3) and so precedes it, and BETA (entry 1) comes last.
    std::vector<std::int16_t> order{0, 3, 1, 2};
    IndexedStringSort(keys, order, 3, folded);
    EXPECT_THAT(order, ElementsAre(0, 2, 3, 1));
}

}  // namespace
}  // namespace zedar
