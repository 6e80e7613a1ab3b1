// The byte rules of a FAREA.DAT record, read from memory.
#include <gtest/gtest.h>

#include <tuple>

#include "hostdata/host_lists.hpp"
#include "support/error_stops.hpp"
#include "support/record_builders.hpp"
#include "support/memory_source.hpp"

namespace zedar {
namespace {

using testing::FileAreaRecord;

// The list returned owns its texts, so it may outlive the source it was read from.
FileAreaList read_bytes(std::string bytes) {
    testing::MemorySource source(std::move(bytes));
    return read_file_areas(source);
}

// The numbers are widened to int, which also makes the order number print as a number and not as a
// character.
struct Fields {
    int access_level;
    int order_number;
    int mark_value;
    Text name;
    auto tie() const { return std::tie(access_level, order_number, mark_value, name); }
    bool operator==(const Fields& other) const { return tie() == other.tie(); }
};

// The size is printed along with the name because names here may hold NUL bytes or run to 1273
// bytes, where the text alone is hard to compare by eye.
void PrintTo(const Fields& f, std::ostream* out) {
    *out << "{access " << f.access_level << ", order " << f.order_number << ", mark " << f.mark_value
         << ", name of " << f.name.size() << " bytes " << ::testing::PrintToString(f.name) << "}";
}

// Copies the name out of the list's block, which the entry merely views.
Fields fields_of(const FileAreaEntry& e) { return {e.access_level, e.order_number, e.mark_value, Text(e.name)}; }

struct RecordCase {
    const char* label;
    friend void PrintTo(const RecordCase& c, std::ostream* out) { *out << c.label; }
    FileAreaRecord record;
    Fields expected;
};

class FileAreaRecordRule : public ::testing::TestWithParam<RecordCase> {};

TEST_P(FileAreaRecordRule, GivesTheEntry) {
    FileAreaList areas = read_bytes(GetParam().record.bytes());
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(fields_of(areas[0]), GetParam().expected);
}

// Built by count, since Text("\0") would stop at the NUL and be empty.
const Text nul(1, '\0');

// Bytes 1 and 2 hold the access level and bytes 5 and 6 the mark value, both signed and low byte
// first: 0x34 and 0x12 give 0x1234. Byte 3 is the order number, unsigned, so 0xC8 is 200. The name
// starts at byte 7, and the search for its NUL starts at byte 8: byte 7 belongs to the name even
// when it is NUL, and an all-zero record has a name of one NUL byte. The longest name has 1273
// bytes, 7 to 1279, with its NUL in byte 1280.
INSTANTIATE_TEST_SUITE_P(
    Bytes, FileAreaRecordRule,
    ::testing::Values(
        RecordCase{"NamedArea", FileAreaRecord{}.access(10).order(3).mark(1).name("Games"), {10, 3, 1, "Games"}},
        RecordCase{"NumbersLowByteFirst",
                   FileAreaRecord{}.byte(1, 0x34).byte(2, 0x12).byte(3, 0xC8).byte(5, 0x02).byte(6, 0x01).name("X"),
                   {0x1234, 200, 0x0102, "X"}},
        RecordCase{"Bytes10And0AreTen", FileAreaRecord{}.byte(1, 10).byte(2, 0).name("A"), {10, 0, 0, "A"}},
        RecordCase{"Bytes255And255AreMinusOne", FileAreaRecord{}.byte(1, 255).byte(2, 255).name("A"), {-1, 0, 0, "A"}},
        RecordCase{"Bytes0And128AreMostNegative", FileAreaRecord{}.byte(5, 0).byte(6, 128).name("A"),
                   {0, 0, -32768, "A"}},
        RecordCase{"Byte4AndBytesAfterTheNulUnused",
                   FileAreaRecord{}.fill(0xFF).access(5).order(6).mark(7).name("Games"), {5, 6, 7, "Games"}},
        RecordCase{"Byte8NulGivesByte7Alone", FileAreaRecord{}.fill('z').access(0).mark(0).order(0).byte(8, 0),
                   {0, 0, 0, "z"}},
        RecordCase{"AllZeroRecordNamedByItsNulByte", FileAreaRecord{}, {0, 0, 0, nul}},
        RecordCase{"Byte7NulBelongsToTheName", FileAreaRecord{}.name(nul + "bcdefghijklm"),
                   {0, 0, 0, nul + "bcdefghijklm"}},
        RecordCase{"NameOf1273Bytes", FileAreaRecord{}.name(Text(1273, 'n')), {0, 0, 0, Text(1273, 'n')}},
        RecordCase{"NameBytesRawWithBlanks", FileAreaRecord{}.name("  \x01\xB0 Files\x1B[2J  "),
                   {0, 0, 0, "  \x01\xB0 Files\x1B[2J  "}}),
    [](const auto& info) { return std::string(info.param.label); });

// 1279 bytes are one short of a record and give no entry. The 100 bytes of 0xFF at the end are
// dropped without a stop for the same reason. Access levels 20 and then 10 show that the entries
// are not sorted.
TEST(FileAreaRecords, WholeRecordsOnlyInFileOrder) {
    EXPECT_TRUE(read_bytes("").empty());
    EXPECT_TRUE(read_bytes(Text(1279, 'x')).empty());

    Text file = FileAreaRecord{}.access(20).name("First").bytes() + FileAreaRecord{}.access(10).name("Second").bytes() +
                Text(100, '\xFF');
    FileAreaList areas = read_bytes(file);
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(fields_of(areas[0]), (Fields{20, 0, 0, "First"}));
    EXPECT_EQ(fields_of(areas[1]), (Fields{10, 0, 0, "Second"}));
}

// No text member is needed here as in the conference tests, because the name is the record's one
// text.
struct BadRecordCase {
    const char* label;
    friend void PrintTo(const BadRecordCase& c, std::ostream* out) { *out << c.label; }
    FileAreaRecord record;
};

class FileAreaWithoutNameEnd : public ::testing::TestWithParam<BadRecordCase> {};

// One bad record stops the whole read, even with good ones before it; the entries read so far are
// not returned.
TEST_P(FileAreaWithoutNameEnd, StopsTheRunNamingTheRecord) {
    EXPECT_STOP(read_bytes(GetParam().record.bytes()), "record 1: no NUL ends the name");
    // Also when good records come before it: the record is counted from 1.
    const Text good = FileAreaRecord{}.name("Good").bytes();
    EXPECT_STOP(read_bytes(good + good + GetParam().record.bytes()), "record 3: no NUL ends the name");
}

// A name of 1274 bytes fills bytes 7 to 1280 and leaves no room for a NUL. A NUL in byte 7 alone
// does not help, as it counts as the first byte of the name.
INSTANTIATE_TEST_SUITE_P(Bytes, FileAreaWithoutNameEnd,
                         ::testing::Values(BadRecordCase{"AllBytesFF", FileAreaRecord{}.fill(0xFF)},
                                           BadRecordCase{"NameOf1274Bytes", FileAreaRecord{}.name(Text(1274, 'n'))},
                                           BadRecordCase{"OnlyByte7Nul", FileAreaRecord{}.fill('n').byte(7, 0)}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace zedar
