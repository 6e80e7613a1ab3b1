// A list's entries with their texts in the list's one block: each text the
// same whatever its length, however far the block grew after it was put in
// and wherever the list is copied to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostdata/entries.hpp"
#include "support/error_stops.hpp"

namespace zedar {
namespace {

// Lengths around 8 and 64, then 1273, the longest name a FAREA.DAT record can hold, and 32767, the
// text limit. "a\0b" needs its length of 3, or it would end at the NUL. The short "12" comes last,
// so that something is still stored after the largest text.
const std::vector<std::string> texts = {"", "a", "1234567", "12345678", std::string(63, 'n'), std::string(64, 'n'),
                                        std::string(65, 'n'), std::string(1273, 'x'), std::string("a\0b", 3),
                                        std::string(32767, 'z'), "12"};

TEST(EntryLists, HoldEachTextWholeHoweverTheBlockGrew) {
    FileAreaList areas;
    ConferenceList conferences;
    DoorList doors;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto n = static_cast<std::int16_t>(i);
        // Taking the tags from the other end gives a conference a name and a tag of different
        // lengths, so a mixed-up offset or length would show.
        const std::string& tag = texts[texts.size() - 1 - i];
        // The order numbers run from 200 to 210, above 127, and would come back negative from a
        // signed byte.
        areas.push_back({n, static_cast<std::uint8_t>(200 + i), static_cast<std::int16_t>(-n), texts[i]});
        // The A and P values start at the two ends of the 16-bit range and move inwards, so a
        // narrowed or swapped field would show.
        conferences.push_back({n, static_cast<std::int16_t>(n + 1), static_cast<std::int16_t>(-32768 + n),
                               static_cast<std::int16_t>(32767 - n), texts[i], tag});
        doors.push_back({texts[i], static_cast<std::int16_t>(-n)});
    }
    ASSERT_EQ(areas.size(), texts.size());
    ASSERT_EQ(conferences.size(), texts.size());
    ASSERT_EQ(doors.size(), texts.size());
    // Checked in a second loop, after the last push: the early texts must have survived the later
    // growth of the block.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto n = static_cast<std::int16_t>(i);
        EXPECT_EQ(areas[i].name, texts[i]) << i;
        EXPECT_EQ(areas[i].access_level, n);
        EXPECT_EQ(areas[i].order_number, 200 + i);
        EXPECT_EQ(areas[i].mark_value, -n);
        EXPECT_EQ(conferences[i].name, texts[i]) << i;
        EXPECT_EQ(conferences[i].network_tag, texts[texts.size() - 1 - i]) << i;
        EXPECT_EQ(conferences[i].read_level, n);
        EXPECT_EQ(conferences[i].write_level, n + 1);
        EXPECT_EQ(conferences[i].a_value, -32768 + n);
        EXPECT_EQ(conferences[i].p_value, 32767 - n);
        EXPECT_EQ(doors[i].name, texts[i]) << i;
        EXPECT_EQ(doors[i].door_level, -n);
    }
}

// The copy must have a block of its own. If it shared or viewed the original's, the changes below
// would reach its names.
TEST(EntryLists, CopiesKeepTheirTexts) {
    DoorList doors = {{std::string(100, 'd'), 1}, {"Short", 2}};
    const DoorList copy = doors;
    // Removing the last door and adding another puts new text where "Short" may have been.
    doors.pop_back();
    doors.push_back({"changed", 3});
    // Adds 20000 bytes of names, so the original's block has to grow well beyond its first size.
    for (int i = 0; i < 100; ++i) doors.push_back({std::string(200, 'g'), 4});
    ASSERT_EQ(copy.size(), 2u);
    EXPECT_EQ(copy[0].name, std::string(100, 'd'));
    EXPECT_EQ(copy[1].name, "Short");
    EXPECT_EQ(copy.back().door_level, 2);
    EXPECT_EQ(doors[0].name, std::string(100, 'd'));
    EXPECT_EQ(doors[1].name, "changed");
}

// An entry read from a list views the list's block, which may move as it grows.
TEST(EntryLists, TakeEntriesViewingTheirOwnBlock) {
    ConferenceList conferences = {{1, 2, 3, 4, "Chat", "FidoNet"}};
    // The argument views the block that this very call may move, so push_back has to bring the
    // texts over before the old block goes. 300 rounds give it many chances to grow at such a
    // moment.
    for (int i = 0; i < 300; ++i) conferences.push_back(conferences.back());
    const std::string long_name(1000, 'n');
    for (std::size_t i = 0; i < conferences.size(); i += 7) {
        ConferenceEntry conference = conferences[i];
        // After this the entry is mixed: its name views a string outside the list, its tag still
        // views the list's block.
        conference.name = long_name;
        // Storing the 1000-byte name may move the block while the tag still points into it.
        // Indexes 0, 7 and so on to 294 are set, 43 in all, which adds about 43000 bytes.
        conferences.set(i, conference);
    }
    ASSERT_EQ(conferences.size(), 301u);
    // The entries between the changed ones are checked too, since replacing a text must not
    // disturb its neighbours.
    for (std::size_t i = 0; i < conferences.size(); ++i) {
        EXPECT_EQ(conferences[i].name, i % 7 == 0 ? std::string_view(long_name) : "Chat") << i;
        EXPECT_EQ(conferences[i].network_tag, "FidoNet") << i;
        EXPECT_EQ(conferences[i].p_value, 4);
    }
}

TEST(EntryLists, IterateInListOrder) {
    const ConferenceList conferences = {{1, 0, 0, 0, "One", "Local"}, {2, 0, 0, 0, "Two", "FidoNet"}};
    std::vector<std::string> seen;
    for (const ConferenceEntry& conference : conferences)
        seen.push_back(std::string(conference.name) + "/" + std::string(conference.network_tag));
    EXPECT_EQ(seen, (std::vector<std::string>{"One/Local", "Two/FidoNet"}));
}

// 32768 bytes is one above the limit; the table at the top holds a text of exactly 32767, which is
// taken.
TEST(EntryLists, TextBeyondTheTextLimitStops) {
    FileAreaList areas;
    EXPECT_STOP(areas.push_back({0, 0, 0, std::string(32768, 'x')}), "a text would be longer than 32767 bytes");
}

}  // namespace
}  // namespace zedar
