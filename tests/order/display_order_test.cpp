// The menus' listing orders and the switches that ask for them.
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

FileAreaEntry area(Text name, int order_number = 0) {
    FileAreaEntry entry;
    entry.name = std::move(name);
    entry.order_number = static_cast<std::uint8_t>(order_number);
    return entry;
}

ConferenceEntry conference(Text name, Text network_tag = "Local") {
    ConferenceEntry entry;
    entry.name = std::move(name);
    entry.network_tag = std::move(network_tag);
    return entry;
}

// The used positions 1..count.
std::vector<std::int16_t> listed(const DisplayOrder& order) { return {order.begin() + 1, order.end()}; }

const FileAreaList unsorted_areas{area("Zip", 2), area("Art", 10), area("games", 10), area("GAMES", 1)};

TEST(MakeAreaOrder, FileOrderWithoutASortSwitch) {
    for (std::string_view switches : {"", "/P /D", "/S F", "/SM", "/SMN"}) {
        const auto order = make_area_order(unsorted_areas, switches);
        EXPECT_EQ(order.size(), 5u);
        EXPECT_THAT(listed(order), ElementsAre(1, 2, 3, 4)) << switches;
    }
}

TEST(MakeAreaOrder, EmptyListHasNoUsedPositions) {
    EXPECT_THAT(listed(make_area_order({}, "/SF")), ElementsAre());
    EXPECT_EQ(make_area_order({}, "/SFR").size(), 1u);
}

struct SwitchCase {
    std::string name;
    std::string switches;
    FileAreaList areas;
    std::vector<std::int16_t> expected;
};

void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.name; }

class SortedAreas : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SortedAreas, ListInKeyOrder) {
    const auto& c = GetParam();
    EXPECT_THAT(listed(make_area_order(c.areas, c.switches)), ElementsAreArray(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Switches, SortedAreas,
    ::testing::Values(
        SwitchCase{"ByNameFolded", "/SF", {area("beta"), area("Alpha"), area("alpha2")}, {2, 3, 1}},
        SwitchCase{"EqualNamesLaterFirst", "/SF", {area("Games"), area("GAMES")}, {2, 1}},
        SwitchCase{"NameOnlyIgnoresNumbers", "/SF", {area("Beta", 1), area("Alpha", 9)}, {2, 1}},
        SwitchCase{"NumberTextThenName", "/SFR", {area("Zip", 2), area("Art", 10)}, {2, 1}},
        SwitchCase{"DigitBeforeLetter", "/SFR", {area("Zeta", 1), area("Alpha", 12)}, {2, 1}},
        SwitchCase{"EqualNumbersNamesDecide", "/SFR", {area("Games", 3), area("Files", 3)}, {2, 1}},
        SwitchCase{"NumberZeroFirst", "/SFR", {area("A", 1), area("B", 0), area("C", 255)}, {2, 1, 3}},
        SwitchCase{"LongSwitchWithShort", "/SF /SFR", {area("Zip", 2), area("Art", 10)}, {2, 1}},
        SwitchCase{"SwitchInsideOtherText", "X/SFRY", {area("Zip", 2), area("Art", 10)}, {2, 1}},
        SwitchCase{"NulAndHighBytes", "/SF",
                   {area(" Blank"), area(std::string("\0Nul", 4)), area("\x80High"), area("1One"), area("Alpha")},
                   {3, 2, 1, 4, 5}}),
    [](const auto& info) { return info.param.name; });

TEST(MakeConferenceOrder, FileOrderWithoutASortSwitch) {
    const ConferenceList conferences{conference("b"), conference("a")};
    for (std::string_view switches : {"", "/SF", "/SFR", "/S M"}) {
        EXPECT_THAT(listed(make_conference_order(conferences, switches)), ElementsAre(1, 2)) << switches;
    }
}

TEST(MakeConferenceOrder, ByNameIgnoresTags) {
    const ConferenceList conferences{conference("Chat", "AAA"), conference("beta", "ZZZ"), conference("Alpha", "ZZZ")};
    EXPECT_THAT(listed(make_conference_order(conferences, "/SM")), ElementsAre(3, 2, 1));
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
    EXPECT_THAT(listed(make_conference_order(c.conferences, "/SMN")), ElementsAreArray(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Tags, ByNetworkTag,
    ::testing::Values(TagCase{"ShorterTagFirstWhateverTheNames", {conference("Alpha", "ABCD"), conference("Zulu", "ABC")},
                              {2, 1}},
                      TagCase{"TagCutToEight", {conference("Zulu", "RIVERNET1"), conference("Alpha", "RIVERNET2")},
                              {2, 1}},
                      TagCase{"TagsFolded", {conference("Zulu", "abc"), conference("Alpha", "ABC")}, {2, 1}},
                      TagCase{"LocalBeforeLocalNet", {conference("Alpha", "LocalNet"), conference("Zulu", "Local")},
                              {2, 1}},
                      TagCase{"TagBeforeName", {conference("Alpha", "ZNet"), conference("Zulu", "ANet")}, {2, 1}}),
    [](const auto& info) { return info.param.name; });

TEST(SortKeys, AreCopiesBuiltFromTheEntry) {
    EXPECT_EQ(area_sort_key(area("Games", 12), true), "12Games");
    EXPECT_EQ(area_sort_key(area("Games", 12), false), "Games");
    EXPECT_EQ(area_sort_key(area("X", 255), true), "255X");
    EXPECT_EQ(conference_sort_key(conference("Chat", "Local"), true), "Local   Chat");
    EXPECT_EQ(conference_sort_key(conference("Chat", "RIVERNET1"), true), "RIVERNETChat");
    EXPECT_EQ(conference_sort_key(conference("Chat", ""), true), "        Chat");
    EXPECT_EQ(conference_sort_key(conference("Chat", "Local"), false), "Chat");
}

}  // namespace
}  // namespace zedar
