// How IndexedStringSort ranks two keys, folded and exact: each pair is
// sorted from both starting arrangements and must come out lower first.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "order/indexed_sort.hpp"

namespace zedar {
namespace {

using ::testing::ElementsAre;

// The lower key must rank strictly below the higher one in the mode given by exact_case. The keys
// are std::string because some hold NUL bytes. The name becomes the ending of the test's name, so
// it must be unique and keep to letters, digits and underscores.
struct KeyPair {
    std::string name;
    std::string lower;
    std::string higher;
    int exact_case;
};

// GoogleTest finds this by argument lookup when it describes a parameter; without it the output
// would be a dump of the struct's bytes.
void PrintTo(const KeyPair& pair, std::ostream* out) { *out << pair.name; }

// Sorts the two keys placed as entries 1 and 2 from the starting order
// (first, second) and gives back the order.
std::vector<std::int16_t> sort_two(std::string_view key1, std::string_view key2, int exact_case, std::int16_t first,
                                   std::int16_t second) {
    // Entries count from 1, so slot 0 of both the keys and the order is a filler. The views borrow
    // the caller's bytes, which outlive this call.
    const std::vector<std::string_view> keys{"", key1, key2};
    std::vector<std::int16_t> order{0, first, second};
    IndexedStringSort(keys, order, 2, exact_case);
    return {order[1], order[2]};
}

class LowerKeyFirst : public ::testing::TestWithParam<KeyPair> {};

// A tie started from (1, 2) ends as (2, 1), so the first check is the one that fails if the two
// keys compare equal. The third gives the lower key to entry 2, so a sort that merely put entry 1
// first would fail there.
TEST_P(LowerKeyFirst, FromEitherStart) {
    const auto& pair = GetParam();
    EXPECT_THAT(sort_two(pair.lower, pair.higher, pair.exact_case, 1, 2), ElementsAre(1, 2));
    EXPECT_THAT(sort_two(pair.lower, pair.higher, pair.exact_case, 2, 1), ElementsAre(1, 2));
    EXPECT_THAT(sort_two(pair.higher, pair.lower, pair.exact_case, 1, 2), ElementsAre(2, 1));
}

// Values for the exact_case argument: zero folds small letters to capitals, anything else compares
// the bytes as they are.
const int folded = 0;
const int exact = 1;

// As long as a file area's name can be, so that a key's bytes run far past
// the few that usually decide.
const std::string long_name = [] {
    std::string name;
    while (name.size() < 1273) name += "Files and ANSI art ";
    // The phrase is 19 bytes and 67 turns make exactly 1273, so nothing is cut now; this keeps the
    // length right if the phrase changes.
    name.resize(1273);
    return name;
}();

// Bytes rank as signed values: \x8E is -114 and comes before blank (32), and \xFF is -1, just
// below NUL. Folding turns z (122) into Z (90), below [ (91); exact, _ (95) lies between Z and m
// (109). When one key begins the other, the shorter is lower. NUL keys are built with an explicit
// length, since a plain literal would end at the NUL, and "\x80" "A" is split so that the A is not
// read as another hex digit.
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
                      KeyPair{"LaterByteDecides", "gamEa", "GAMEB", folded},
                      // Byte 128 ranks lowest, as low as the nothing after a key's end.
                      KeyPair{"EmptyBeforeByte128", "", "\x80", folded},
                      KeyPair{"EmptyBeforeByte128Exact", "", "\x80", exact},
                      KeyPair{"ShorterBeforeByte128After", "Games", "Games\x80", folded},
                      KeyPair{"Byte128BeforeEnd", "Games\x80", "Games\x80\x80", folded},
                      KeyPair{"Byte128ThenMoreAfterShorter", "Games\x80", "Games\x80" "A", folded},
                      // Keys that end, or differ, at and around the 16th and 24th byte.
                      KeyPair{"FifteenthByteDecides", "0123456789ABCDa", "0123456789ABCDB", folded},
                      KeyPair{"SixteenthByteDecides", "0123456789ABCDEa", "0123456789ABCDEB", folded},
                      KeyPair{"SeventeenthByteDecides", "0123456789ABCDEFa", "0123456789ABCDEFB", folded},
                      KeyPair{"SixteenBeforeSeventeen", "0123456789ABCDEF", "0123456789ABCDEF\x80", folded},
                      KeyPair{"TwentyFourthByteDecides", "0123456789ABCDEFGHIJKLMa", "0123456789ABCDEFGHIJKLMB", folded},
                      KeyPair{"TwentyFourBeforeTwentyFive", "0123456789ABCDEFGHIJKLMN", "0123456789ABCDEFGHIJKLMN\x80",
                              exact},
                      KeyPair{"LongKeysLastByteDecides", long_name + "a", long_name + "B", folded},
                      KeyPair{"LongKeysLastByteDecidesExact", long_name + "B", long_name + "a", exact},
                      KeyPair{"LongKeyBeginningOfTheOther", long_name, long_name + std::string(1, '\0'), folded},
                      KeyPair{"LongKeysHighByteFirst", long_name + "\x80" + long_name, long_name + " ", folded}),
    [](const auto& info) { return info.param.name; });

TEST(IndexedStringSort, FoldedEqualKeysPutTheLaterEntryFirst) {
    // Folded, the two keys tie, and the steps exchange a tied pair.
    EXPECT_THAT(sort_two("APPLE", "apple", folded, 1, 2), ElementsAre(2, 1));
    EXPECT_THAT(sort_two("games", "GAMES", folded, 1, 2), ElementsAre(2, 1));
    // Exact, A (65) is below a (97), so there is no tie and the order stays.
    EXPECT_THAT(sort_two("APPLE", "apple", exact, 1, 2), ElementsAre(1, 2));
}

// Every byte as a key of its own, against every other: the bytes from 128
// up first, then 0 to 127; folded, each small letter beside its capital.
std::vector<int> sorted_single_bytes(int exact_case) {
    // Holds the bytes that all the views point into, so it must live until the sort is done.
    std::string bytes_in_turn(256, '\0');
    for (int byte = 0; byte < 256; ++byte) bytes_in_turn[static_cast<std::size_t>(byte)] = static_cast<char>(byte);
    std::vector<std::string_view> keys(257);
    // Byte b becomes entry b + 1. The substr is taken on a view, because std::string::substr would
    // return a temporary and leave the key dangling.
    for (std::size_t byte = 0; byte < 256; ++byte) keys[byte + 1] = std::string_view(bytes_in_turn).substr(byte, 1);
    std::vector<std::int16_t> order(257);
    for (int v = 1; v <= 256; ++v) order[static_cast<std::size_t>(v)] = static_cast<std::int16_t>(v);
    IndexedStringSort(keys, order, 256, exact_case);
    std::vector<int> bytes;
    // Subtracting 1 turns the entry back into its byte, 0 to 255.
    for (int place = 1; place <= 256; ++place) bytes.push_back(order[static_cast<std::size_t>(place)] - 1);
    return bytes;
}

TEST(IndexedStringSort, EveryByteInItsPlaceExact) {
    std::vector<int> expected;
    for (int byte = 128; byte < 256; ++byte) expected.push_back(byte);
    for (int byte = 0; byte < 128; ++byte) expected.push_back(byte);
    EXPECT_EQ(sorted_single_bytes(exact), expected);
}

TEST(IndexedStringSort, EveryByteInItsPlaceFolded) {
    // Each small letter is shown as its capital: the pair's own order is the steps'.
    std::vector<int> expected;
    for (int byte = 128; byte < 256; ++byte) expected.push_back(byte);
    for (int byte = 0; byte < 'A'; ++byte) expected.push_back(byte);
    // Each capital stands twice, once for itself and once for its small letter, so the list still
    // has 256 values: 128 + 65 + 52 + 6 + 5.
    for (int letter = 'A'; letter <= 'Z'; ++letter) expected.insert(expected.end(), {letter, letter});
    for (int byte = 'Z' + 1; byte < 'a'; ++byte) expected.push_back(byte);
    for (int byte = 'z' + 1; byte < 128; ++byte) expected.push_back(byte);
    std::vector<int> bytes = sorted_single_bytes(folded);
    for (int& byte : bytes) {
        // Done after the sort, so either order within a pair passes: 97 becomes 65.
        if (byte >= 'a' && byte <= 'z') byte -= 32;
    }
    EXPECT_EQ(bytes, expected);
}

TEST(IndexedStringSort, AnyNonZeroExactCaseComparesExactly) {
    EXPECT_THAT(sort_two("apple", "APPLE", -1, 1, 2), ElementsAre(2, 1));
    // 256 has a zero low byte, so narrowing the flag to one byte would fold; the tie from (2, 1)
    // would then end as (1, 2).
    EXPECT_THAT(sort_two("apple", "APPLE", 256, 2, 1), ElementsAre(2, 1));
}

TEST(IndexedStringSort, KeysAreFoundByEntryNotByPlace) {
    const std::vector<std::string_view> keys{"unused", "beta", "Alpha", "alpha2"};
    // Place 1 holds entry 3, alpha2. Folded, ALPHA is below ALPHA2, which is below BETA, giving
    // entries 2, 3, 1, with slot 0 untouched.
    std::vector<std::int16_t> order{0, 3, 1, 2};
    IndexedStringSort(keys, order, 3, folded);
    EXPECT_THAT(order, ElementsAre(0, 2, 3, 1));
}

}  // namespace
}  // namespace zedar
