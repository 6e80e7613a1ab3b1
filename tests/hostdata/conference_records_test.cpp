// The byte rules of an MCONF.DAT record, read from memory.
#include <gtest/gtest.h>

#include <tuple>

#include "hostdata/host_lists.hpp"
#include "support/error_stops.hpp"
#include "support/record_builders.hpp"
#include "support/memory_source.hpp"

namespace zedar {
namespace {

using testing::ConferenceRecord;

// Hides the ByteSource overload of read_conferences from the tests below. The source is a local,
// which works because the returned list keeps its texts in a block of its own.
ConferenceList read_bytes(std::string bytes) {
    testing::MemorySource source(std::move(bytes));
    return read_conferences(source);
}

// An entry's values in a form that can be compared and printed. The texts are owned copies, so a
// Fields stays valid after the list it came from is gone.
struct Fields {
    int read_level;
    int write_level;
    int a_value;
    int p_value;
    Text name;
    Text network_tag;
    // The one place that lists the members for comparison: a field added to the struct but not
    // here would go unchecked by operator==.
    auto tie() const { return std::tie(read_level, write_level, a_value, p_value, name, network_tag); }
    bool operator==(const Fields& other) const { return tie() == other.tie(); }
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, where it
// would otherwise dump the raw bytes of the struct. PrintToString shows control bytes in the texts
// as escapes.
void PrintTo(const Fields& f, std::ostream* out) {
    *out << "{read " << f.read_level << ", write " << f.write_level << ", A " << f.a_value << ", P " << f.p_value
         << ", name " << ::testing::PrintToString(f.name) << ", tag " << ::testing::PrintToString(f.network_tag) << "}";
}

// The entry's name and tag view the list's block, so they are turned into Text here while the list
// is still alive.
Fields fields_of(const ConferenceEntry& e) {
    return {e.read_level, e.write_level, e.a_value, e.p_value, Text(e.name), Text(e.network_tag)};
}

struct RecordCase {
    const char* label;
    // Puts the label into GoogleTest's output in place of the 256 record bytes.
    friend void PrintTo(const RecordCase& c, std::ostream* out) { *out << c.label; }
    ConferenceRecord record;
    Fields expected;
};

class ConferenceRecordRule : public ::testing::TestWithParam<RecordCase> {};

// The size is asserted first, since indexing an empty list in the next line would be undefined.
TEST_P(ConferenceRecordRule, GivesTheEntry) {
    ConferenceList conferences = read_bytes(GetParam().record.bytes());
    ASSERT_EQ(conferences.size(), 1u);
    EXPECT_EQ(fields_of(conferences[0]), GetParam().expected);
}

// Bytes are counted from 1 and numbers are signed 16-bit, low byte first: 0x01 and 0x02 in bytes 1
// and 2 give 0x0201, and 0 and 128 give -32768. The expected values stand in the order read,
// write, A, P, though the file holds read at 1, P at 11, A at 15 and write at 17. The name starts
// at byte 21 and the tag at byte 62, so a 41-byte name has no NUL of its own and runs on to the
// first NUL in the tag. A 194-byte tag fills bytes 62 to 255 and leaves byte 256 for its NUL.
INSTANTIATE_TEST_SUITE_P(
    Bytes, ConferenceRecordRule,
    ::testing::Values(
        RecordCase{"NamedConference",
                   ConferenceRecord{}.read_level(10).write_level(20).a_value(1).p_value(2).name("Chat").tag("FidoNet"),
                   {10, 20, 1, 2, "Chat", "FidoNet"}},
        RecordCase{"NumbersLowByteFirst",
                   ConferenceRecord{}
                       .byte(1, 0x01).byte(2, 0x02)
                       .byte(11, 0x03).byte(12, 0x04)
                       .byte(15, 0x05).byte(16, 0x06)
                       .byte(17, 0x07).byte(18, 0x08)
                       .name("N").tag("T"),
                   {0x0201, 0x0807, 0x0605, 0x0403, "N", "T"}},
        RecordCase{"UnusedBytesIgnored",
                   ConferenceRecord{}.fill(0xFF).read_level(1).write_level(2).a_value(3).p_value(4).name("N").tag("T"),
                   {1, 2, 3, 4, "N", "T"}},
        RecordCase{"Bytes255And255AreMinusOne", ConferenceRecord{}.byte(1, 255).byte(2, 255),
                   {-1, 0, 0, 0, "", "Local"}},
        RecordCase{"Bytes0And128AreMostNegative", ConferenceRecord{}.byte(17, 0).byte(18, 128),
                   {0, -32768, 0, 0, "", "Local"}},
        RecordCase{"WriteBelowReadStoredAsRead", ConferenceRecord{}.read_level(50).write_level(-5).name("N"),
                   {50, -5, 0, 0, "N", "Local"}},
        RecordCase{"AllZeroRecord", ConferenceRecord{}, {0, 0, 0, 0, "", "Local"}},
        RecordCase{"Byte21NulGivesEmptyName", ConferenceRecord{}.fill('x').read_level(0).write_level(0).a_value(0)
                                                  .p_value(0).byte(21, 0).tag("Net"),
                   {0, 0, 0, 0, "", "Net"}},
        RecordCase{"Byte62NulGivesLocal", ConferenceRecord{}.name("Chat"), {0, 0, 0, 0, "Chat", "Local"}},
        RecordCase{"NameOf41BytesEndsAtTheEmptyTag", ConferenceRecord{}.name(Text(41, 'n')),
                   {0, 0, 0, 0, Text(41, 'n'), "Local"}},
        RecordCase{"NameRunsIntoTheTag", ConferenceRecord{}.name(Text(41, 'n')).tag("TAGSTAGS"),
                   {0, 0, 0, 0, Text(41, 'n') + "TAGSTAGS", "TAGSTAGS"}},
        RecordCase{"TagOfBlanksKept", ConferenceRecord{}.name("N").tag("   "), {0, 0, 0, 0, "N", "   "}},
        RecordCase{"TagOf194Bytes", ConferenceRecord{}.name("N").tag(Text(194, 't')),
                   {0, 0, 0, 0, "N", Text(194, 't')}},
        RecordCase{"NameAndTagRaw", ConferenceRecord{}.name(" \x01\xFF Chat ").tag("\x1B[0m"),
                   {0, 0, 0, 0, " \x01\xFF Chat ", "\x1B[0m"}}),
    [](const auto& info) { return std::string(info.param.label); });

// A record is 256 bytes, so 255 bytes give no entry and no stop. The ten 0xFF bytes after the
// third record are dropped in the same way, although a full record of them would stop the run. An
// empty tag is given as "Local".
TEST(ConferenceRecords, WholeRecordsOnlyInFileOrder) {
    EXPECT_TRUE(read_bytes("").empty());
    EXPECT_TRUE(read_bytes(Text(255, 'x')).empty());

    Text file = ConferenceRecord{}.read_level(1).name("One").bytes() +
                ConferenceRecord{}.read_level(2).name("Two").bytes() +
                ConferenceRecord{}.read_level(3).name("Three").tag("Net").bytes() + Text(10, '\xFF');
    ConferenceList conferences = read_bytes(file);
    ASSERT_EQ(conferences.size(), 3u);
    EXPECT_EQ(fields_of(conferences[0]), (Fields{1, 0, 0, 0, "One", "Local"}));
    EXPECT_EQ(fields_of(conferences[1]), (Fields{2, 0, 0, 0, "Two", "Local"}));
    EXPECT_EQ(fields_of(conferences[2]), (Fields{3, 0, 0, 0, "Three", "Net"}));
}

// A record in which the search for a NUL reaches the end of the record. The text named is the
// first one without an end, the name being checked before the tag.
struct BadRecordCase {
    const char* label;
    friend void PrintTo(const BadRecordCase& c, std::ostream* out) { *out << c.label; }
    ConferenceRecord record;
    const char* text;  // the one the reason names
};

class ConferenceWithoutTextEnd : public ::testing::TestWithParam<BadRecordCase> {};

TEST_P(ConferenceWithoutTextEnd, StopsTheRunNamingTheRecordAndText) {
    EXPECT_STOP(read_bytes(GetParam().record.bytes()), std::string("record 1: no NUL ends ") + GetParam().text);
    // With a good record in front the number becomes 2, which shows that records are counted from
    // 1 and that a good start does not save the list.
    EXPECT_STOP(read_bytes(ConferenceRecord{}.name("Good").bytes() + GetParam().record.bytes()),
                std::string("record 2: no NUL ends ") + GetParam().text);
}

// With 0xFF throughout, the name already has no end. In the second case name("Chat") ends the
// name, so the fault moves on to the tag. A tag of 195 bytes fills bytes 62 to 256, one more than
// the longest that still leaves room for its NUL.
INSTANTIATE_TEST_SUITE_P(
    Bytes, ConferenceWithoutTextEnd,
    ::testing::Values(BadRecordCase{"AllBytesFF", ConferenceRecord{}.fill(0xFF), "the name"},
                      BadRecordCase{"TagWithoutNul", ConferenceRecord{}.fill('t').name("Chat"), "the network tag"},
                      BadRecordCase{"TagOf195Bytes", ConferenceRecord{}.name("N").tag(Text(195, 't')), "the network tag"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace zedar
