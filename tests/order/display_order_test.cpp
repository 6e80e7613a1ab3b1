// The menus' listing orders.
#include "order/display_order.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "order/sort_keys.hpp"

namespace zedar {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The entries' texts are views: a list given them keeps its own copies.
FileAreaEntry area(std::string_view name, int order_number = 0) {
    FileAreaEntry entry;
    entry.name = name;
    // The number is narrowed to one byte: 0 to 255 pass unchanged, while 256 would wrap to 0 and
    // quietly test another order.
    entry.order_number = static_cast<std::uint8_t>(order_number);
    return entry;
}

ConferenceEntry conference(std::string_view name, std::string_view network_tag = "Local") {
    ConferenceEntry entry;
    entry.name = name;
    entry.network_tag = network_tag;
    return entry;
}

// The used positions 1..count.
std::vector<std::int16_t> listed(const DisplayOrder& order) { return {order.begin() + 1, order.end()}; }

// Neither sort leaves these entries where they stand: by name Art comes first and Zip last, and by
// number text "10Art" comes first and "2Zip" last. A file order that sorted after all would
// therefore show.
const FileAreaList unsorted_areas{area("Zip", 2), area("Art", 10), area("games", 10), area("GAMES", 1)};

TEST(MakeAreaOrder, FileOrderUnsorted) {
    const auto order = make_area_order(unsorted_areas, AreaSort::file_order);
    // Four entries take five places, because position 0 is there but unused.
    EXPECT_EQ(order.size(), 5u);
    EXPECT_THAT(listed(order), ElementsAre(1, 2, 3, 4));
}

TEST(MakeAreaOrder, EmptyListHasNoUsedPositions) {
    // Skipping the unused position needs it to exist even for an empty list; without it, begin() +
    // 1 would step past the end. The size of 1 checked next pins that down.
    EXPECT_THAT(listed(make_area_order({}, AreaSort::by_name)), ElementsAre());
    EXPECT_EQ(make_area_order({}, AreaSort::by_order_number).size(), 1u);
}

struct SortCase {
    std::string name;
    AreaSort sort;
    // The list's own copies let a case outlive the temporary string that its NUL name is made
    // from.
    FileAreaList areas;
    // File positions counted from 1, in listing order: {2, 3, 1} means the file's second entry is
    // listed first. They are not the entries' ranks.
    std::vector<std::int16_t> expected;
};

void PrintTo(const SortCase& c, std::ostream* out) { *out << c.name; }

class SortedAreas : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortedAreas, ListInKeyOrder) {
    const auto& c = GetParam();
    EXPECT_THAT(listed(make_area_order(c.areas, c.sort)), ElementsAreArray(c.expected));
}

// Numbers sort as text, so 10 comes before 2, and "12Alpha" before "1Zeta" because '2' is below
// 'Z'. A byte of 0x80 sorts before NUL, as a signed char does, and so ahead of blanks, digits and
// letters. Ties are neither stable nor simply reversed: five names equal but for case end as 4, 5,
// 3, 1, 2, so putting another sorting algorithm in place, even a stable one, would change the
// menus.
INSTANTIATE_TEST_SUITE_P(
    Sorts, SortedAreas,
    ::testing::Values(
        SortCase{"ByNameFolded", AreaSort::by_name, {area("beta"), area("Alpha"), area("alpha2")}, {2, 3, 1}},
        SortCase{"EqualNamesLaterFirst", AreaSort::by_name, {area("Games"), area("GAMES")}, {2, 1}},
        // Names equal but for the case of their letters end as the sort's steps leave them.
        SortCase{"FoldedTiesInTheSortsOrder", AreaSort::by_name,
                   {area("games"), area("GAMES"), area("Games"), area("gAmes"), area("gameS")}, {4, 5, 3, 1, 2}},
        SortCase{"FoldedTiesAmongOthers", AreaSort::by_order_number,
                   {area("Zip", 3), area("art", 3), area("ART", 3), area("Art", 2)}, {4, 3, 2, 1}},
        SortCase{"EmptyNameFirst", AreaSort::by_name, {area("b"), area(""), area("a")}, {2, 3, 1}},
        SortCase{"EmptyNamesByNumberText", AreaSort::by_order_number, {area("", 5), area("", 12), area("A", 5)},
                   {2, 1, 3}},
        SortCase{"NameOnlyIgnoresNumbers", AreaSort::by_name, {area("Beta", 1), area("Alpha", 9)}, {2, 1}},
        SortCase{"NumberTextThenName", AreaSort::by_order_number, {area("Zip", 2), area("Art", 10)}, {2, 1}},
        SortCase{"DigitBeforeLetter", AreaSort::by_order_number, {area("Zeta", 1), area("Alpha", 12)}, {2, 1}},
        SortCase{"EqualNumbersNamesDecide", AreaSort::by_order_number, {area("Games", 3), area("Files", 3)}, {2, 1}},
        SortCase{"NumberZeroFirst", AreaSort::by_order_number, {area("A", 1), area("B", 0), area("C", 255)}, {2, 1, 3}},
        SortCase{"NulAndHighBytes", AreaSort::by_name,
                   {area(" Blank"), area(std::string("\0Nul", 4)), area("\x80High"), area("1One"), area("Alpha")},
                   {3, 2, 1, 4, 5}}),
    [](const auto& info) { return info.param.name; });

TEST(MakeConferenceOrder, FileOrderUnsorted) {
    const ConferenceList conferences{conference("b"), conference("a")};
    EXPECT_THAT(listed(make_conference_order(conferences, ConferenceSort::file_order)), ElementsAre(1, 2));
}

TEST(MakeConferenceOrder, ByNameIgnoresTags) {
    // Each wrong rule gives another order: tags first would put Chat at the top, and comparing
    // without folding case would put Chat before beta.
    const ConferenceList conferences{conference("Chat", "AAA"), conference("beta", "ZZZ"), conference("Alpha", "ZZZ")};
    EXPECT_THAT(listed(make_conference_order(conferences, ConferenceSort::by_name)), ElementsAre(3, 2, 1));
}

struct TagCase {
    std::string name;
    ConferenceList conferences;
    std::vector<std::int16_t> expected;
};

void PrintTo(const TagCase& c, std::ostream* out) { *out << c.name; }

class ByNetworkTag : public ::testing::TestWithParam<TagCase> {};

TEST_P(ByNetworkTag, ListsInTagThenNameOrder) {
    const auto& c = GetParam();
    EXPECT_THAT(listed(make_conference_order(c.conferences, ConferenceSort::by_network_tag)), ElementsAreArray(c.expected));
}

// The tag counts as exactly eight characters, filled with blanks or cut. "ABC" is thus followed by
// a blank, which is below the 'D' of "ABCD", and RIVERNET1 and RIVERNET2 become equal, leaving the
// names to decide. In NamesDecideFarIn the third tag has a blank where the others have '-', so it
// leads; the other two differ only in the last digit of their names, the 34th character of the
// key.
INSTANTIATE_TEST_SUITE_P(
    Tags, ByNetworkTag,
    ::testing::Values(TagCase{"ShorterTagFirstWhateverTheNames", {conference("Alpha", "ABCD"), conference("Zulu", "ABC")},
                              {2, 1}},
                      TagCase{"TagCutToEight", {conference("Zulu", "RIVERNET1"), conference("Alpha", "RIVERNET2")},
                              {2, 1}},
                      TagCase{"TagsFolded", {conference("Zulu", "abc"), conference("Alpha", "ABC")}, {2, 1}},
                      TagCase{"LocalBeforeLocalNet", {conference("Alpha", "LocalNet"), conference("Zulu", "Local")},
                              {2, 1}},
                      TagCase{"NamesDecideFarIn",
                              {conference("Files and ANSI art of 1993", "FidoNet-Z2"),
                               conference("Files and ANSI art of 1992", "FidoNet-Z2"),
                               conference("Files and ANSI art", "FidoNet")},
                              {3, 2, 1}},
                      TagCase{"TagBeforeName", {conference("Alpha", "ZNet"), conference("Zulu", "ANet")}, {2, 1}}),
    [](const auto& info) { return info.param.name; });

std::string area_key(const FileAreaEntry& entry, bool by_order_number) {
    // Starting from a string that isn't empty shows up a key that is assigned instead of appended.
    std::string keys = "before|";
    append_area_sort_key(keys, entry, by_order_number);
    return keys;
}

std::string conference_key(const ConferenceEntry& entry, bool by_network_tag) {
    std::string keys = "before|";
    append_conference_sort_key(keys, entry, by_network_tag);
    return keys;
}

// Each key goes after the keys already laid down, which it leaves alone.
TEST(SortKeys, AreCopiesBuiltFromTheEntry) {
    // The number goes in as plain decimal text with no filling and no separator, and the name
    // keeps its case.
    EXPECT_EQ(area_key(area("Games", 12), true), "before|12Games");
    EXPECT_EQ(area_key(area("Games", 12), false), "before|Games");
    EXPECT_EQ(area_key(area("X", 255), true), "before|255X");
    EXPECT_EQ(area_key(area("X", 100), true), "before|100X");
    EXPECT_EQ(area_key(area("X", 7), true), "before|7X");
    // Zero is written as a digit, not left out, so an entry numbered 0 still has a number in its
    // key.
    EXPECT_EQ(area_key(area("X", 0), true), "before|0X");
    EXPECT_EQ(conference_key(conference("Chat", "Local"), true), "before|Local   Chat");
    // Nine characters lose the last one, and a tag of exactly eight, as in the next check, runs
    // straight into the name.
    EXPECT_EQ(conference_key(conference("Chat", "RIVERNET1"), true), "before|RIVERNETChat");
    EXPECT_EQ(conference_key(conference("Chat", "RIVERNET"), true), "before|RIVERNETChat");
    // An empty tag still takes its eight blanks, so the name starts at the same place in every key
    // made with a tag.
    EXPECT_EQ(conference_key(conference("Chat", ""), true), "before|        Chat");
    EXPECT_EQ(conference_key(conference("Chat", "Local"), false), "before|Chat");
}

}  // namespace
}  // namespace zedar
