// What FAREA.DAT and MCONF.DAT have in common: how the file is found, created
// and read, and the limit of 500 entries.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>

#include "hostdata/host_lists.hpp"
#include "support/error_stops.hpp"
#include "support/bbs_tree.hpp"
#include "support/memory_source.hpp"
#include "support/record_builders.hpp"
#include "hostdata/byte_sources.hpp"

namespace zedar {
namespace {

using testing::BbsTree;
using testing::ConferenceRecord;
using testing::CountingSource;
using testing::FailingSource;
using testing::FileAreaRecord;
using testing::TricklingSource;
using Names = std::vector<Text>;

// Works for both list types, since their entries have a name. The names are copied, so the list
// may be a temporary, as it is in the two tables below.
template <typename List>
Names names_of(const List& list) {
    Names names;
    for (const auto& entry : list) names.emplace_back(entry.name);
    return names;
}

// What differs between the two files, held as values and functions so that one set of tests can
// run over both. The reading functions return names alone; the other fields are covered by the
// tests of the record bytes.
struct RecordFile {
    const char* label;
    friend void PrintTo(const RecordFile& c, std::ostream* out) { *out << c.label; }
    const char* file_name;
    std::size_t record_size;
    std::function<std::string(const Text& name)> record;
    std::function<Names(ByteSource&)> read_source;
    // Takes the BBS root with its closing backslash, because MWORK is put straight after it.
    std::function<Names(const Text& base_path)> read_tree;

    // One record for each name, in order.
    std::string file_of(const Names& names) const {
        std::string bytes;
        for (const Text& name : names) bytes += record(name);
        return bytes;
    }
    // For tests that need no special source. The names are copies, so they remain valid when the
    // local source goes.
    Names read(std::string bytes) const {
        testing::MemorySource source(std::move(bytes));
        return read_source(source);
    }
};

// Size and name must agree with the reader: tests below build bad records and count delivered
// bytes from the 1280 given here. The parameter types of the two lambdas choose between the
// overloads of read_file_areas for a source and for a path.
const RecordFile file_areas{
    "FileAreas", "FAREA.DAT", 1280,
    [](const Text& name) { return FileAreaRecord{}.access(10).name(name).bytes(); },
    [](ByteSource& source) { return names_of(read_file_areas(source)); },
    [](const Text& base_path) { return names_of(read_file_areas(base_path)); }};

const RecordFile conferences{
    "Conferences", "MCONF.DAT", 256,
    [](const Text& name) { return ConferenceRecord{}.read_level(10).name(name).tag("Net").bytes(); },
    [](ByteSource& source) { return names_of(read_conferences(source)); },
    [](const Text& base_path) { return names_of(read_conferences(base_path)); }};

// The names differ from one another, so an entry that is lost, doubled or out of order makes the
// comparison fail.
Names numbered_names(int count) {
    Names names;
    for (int i = 1; i <= count; ++i) names.push_back("Entry " + std::to_string(i));
    return names;
}

class RecordFileReading : public ::testing::TestWithParam<RecordFile> {
protected:
    const RecordFile& kind() const { return GetParam(); }
    // A full record without a NUL, which stops the run if it is read as an entry. That makes it a
    // marker for records that must be left alone.
    std::string bad_record() const { return std::string(kind().record_size, '\xFF'); }
    // Joins with a backslash, as the stop messages show the path; the tree accepts the same form.
    Text dos_name(const char* directory) const { return Text(directory) + "\\" + kind().file_name; }
};

TEST_P(RecordFileReading, FileOf501RecordsGivesTheFirst500) {
    Names all = numbered_names(501);
    Names first_500(all.begin(), all.begin() + 500);
    EXPECT_EQ(kind().read(kind().file_of(all)), first_500);
}

TEST_P(RecordFileReading, RecordsAfterThe500thAreNotRead) {
    Names names = numbered_names(500);
    // The bad records would stop the run if they were decoded, and the count below shows that they
    // were not even fetched.
    CountingSource source(kind().file_of(names) + bad_record() + bad_record());
    EXPECT_EQ(kind().read_source(source), names);
    // Exactly 500 records, 640000 bytes for FAREA.DAT and 128000 for MCONF.DAT. A reader that
    // fills a block of fixed size without regard to the limit would fail here.
    EXPECT_EQ(source.delivered, 500 * kind().record_size);
}

TEST_P(RecordFileReading, ReadsInBlocksOfManyRecords) {
    Names names = numbered_names(500);
    CountingSource source(kind().file_of(names));
    kind().read_source(source);
    // At most 50 calls for 500 records, so ten or more records a call on average. Reading record
    // by record would take 500.
    EXPECT_LE(source.calls, names.size() / 10);
}

TEST_P(RecordFileReading, SourceDeliveringLittleAtATimeGivesTheSameEntries) {
    Names names = numbered_names(60);
    // The 7 extra bytes must be dropped as an incomplete record, however they arrive.
    std::string bytes = kind().file_of(names) + "partial";
    // One byte at a time, then 7, which divides neither record size, then one byte more than a
    // record, so that the pieces end at shifting places within the records. A short read must not
    // be taken for the end of the file.
    for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, kind().record_size + 1}) {
        TricklingSource source(bytes, chunk);
        EXPECT_EQ(kind().read_source(source), names) << "chunks of " << chunk;
    }
}

TEST_P(RecordFileReading, FileThatCannotBeReadStopsTheRun) {
    std::string bytes = kind().file_of(numbered_names(300));
    FailingSource at_once(bytes, 0);
    EXPECT_STOP(kind().read_source(at_once), "the disk could not be read");
    // Half of 300 records is 150 good ones before the failure. The run must stop and not go on
    // with a list of 150, which would look like a shorter file.
    FailingSource part_way(bytes, bytes.size() / 2);
    EXPECT_STOP(kind().read_source(part_way), "the disk could not be read");
}

TEST_P(RecordFileReading, FoundInTheBbsTreeWithoutRegardToCase) {
    BbsTree tree;
    tree.write(Text("bbs\\mwork\\") + kind().file_name, kind().file_of({"One", "Two"}));
    EXPECT_EQ(kind().read_tree(tree.base_path() + "BBS\\"), (Names{"One", "Two"}));

    // Makes the tree's root the current directory until the end of the test, which the next path
    // relies on: "C:BBS\" has no backslash after the drive and so is relative.
    auto inside = tree.enter();
    EXPECT_EQ(kind().read_tree("C:BBS\\"), (Names{"One", "Two"}));
}

TEST_P(RecordFileReading, MissingFileIsCreatedEmptyInTheMworkFound) {
    BbsTree tree;
    tree.make_directory("mwork");
    EXPECT_TRUE(kind().read_tree(tree.base_path()).empty());
    // The new file goes into the directory as it is spelled on disk, mwork; no second MWORK is
    // made beside it.
    EXPECT_EQ(tree.listing(), (Names{"mwork", Text("mwork/") + kind().file_name}));
    EXPECT_EQ(tree.read(dos_name("mwork")), "");
    // The created file is read as any other on the next run.
    EXPECT_TRUE(kind().read_tree(tree.base_path()).empty());
}

TEST_P(RecordFileReading, MissingMworkStopsTheRunAndCreatesNothing) {
    BbsTree tree;
    // NWORK is there to show that another directory with a similar name is not taken for MWORK.
    tree.make_directory("NWORK");
    EXPECT_STOP(kind().read_tree(tree.base_path()), tree.base_path() + dos_name("MWORK") + ": the directory " +
                                                        tree.base_path() + "MWORK\\ does not exist");
    // Creating a missing file does not extend to its directory: the tree must be as it was before
    // the stop.
    EXPECT_EQ(tree.listing(), Names{"NWORK"});
    // A wrong BBS root is told as the first directory that is missing.
    EXPECT_STOP(kind().read_tree(tree.base_path() + "NOBBS\\"),
                tree.base_path() + "NOBBS\\" + dos_name("MWORK") + ": the directory " + tree.base_path() +
                    "NOBBS\\ does not exist");
}

TEST_P(RecordFileReading, RecordWithoutNameEndIsToldByFileAndNumber) {
    BbsTree tree;
    // The bad record follows a good one, so the message must say record 2, with the path in front
    // because the file was opened by name.
    tree.write(dos_name("MWORK"), kind().file_of({"One"}) + bad_record());
    EXPECT_STOP(kind().read_tree(tree.base_path()),
                tree.base_path() + dos_name("MWORK") + ": record 2: no NUL ends the name");
}

TEST_P(RecordFileReading, FileThatIsADirectoryStopsTheRun) {
    BbsTree tree;
    // Something with the right name exists, so this must neither count as a missing file to be
    // created nor be opened as a list.
    tree.make_directory(dos_name("MWORK"));
    EXPECT_STOP(kind().read_tree(tree.base_path()), tree.base_path() + dos_name("MWORK") + ": not a regular file");
}

// A 32-bit host (armhf) must open and read a file beyond 2 and 4 GiB like any
// other: its first 500 records, whatever follows them.
TEST_P(RecordFileReading, FileBeyondTwoAndFourGibibytesGivesItsFirst500) {
    Names names = numbered_names(500);
    // The first size is negative in a signed 32-bit number. The second, cut to 32 bits, is just
    // one record, so a reader working with the shortened size would return one name in place of
    // 500.
    for (std::uintmax_t size : {(std::uintmax_t{1} << 31) + 1, (std::uintmax_t{1} << 32) + kind().record_size}) {
        BbsTree tree;
        tree.write(dos_name("MWORK"), kind().file_of(names));
        // The file grows by zero bytes after the 500 records. Those would decode as entries too,
        // so the limit of 500 is what ends the reading.
        std::filesystem::resize_file(tree.path(dos_name("MWORK")), size);  // sparse: costs no disk
        EXPECT_EQ(kind().read_tree(tree.base_path()), names) << size << " bytes";
    }
}

TEST_P(RecordFileReading, ReadOnlyFileIsReadAndLeftAsItWas) {
    BbsTree tree;
    std::string bytes = kind().file_of({"One"});
    tree.write(dos_name("MWORK"), bytes);
    // Without write permission an ordinary user cannot open the file for writing, so a reader that
    // opened it for reading and writing, perhaps to create it when missing, would fail here.
    ASSERT_EQ(::chmod(tree.path(dos_name("MWORK")).c_str(), 0444), 0);
    EXPECT_EQ(kind().read_tree(tree.base_path()), Names{"One"});
    EXPECT_EQ(tree.read(dos_name("MWORK")), bytes);
}

// Runs each RecordFileReading test once for either file; the label becomes the end of the test's
// name and so has to be letters and digits.
INSTANTIATE_TEST_SUITE_P(Hostdata, RecordFileReading, ::testing::Values(file_areas, conferences),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace zedar
