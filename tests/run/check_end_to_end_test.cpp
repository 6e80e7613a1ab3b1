// The real binary's look at a board, zedar --check: what a run would do,
// level by level, and a warning for each case a run goes past without a
// word, naming the file and the line or record; exit 0, 3, 1 or 2; and
// not a byte of the tree changed.
#include <gtest/gtest.h>

#include <csignal>

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "support/bbs_tree.hpp"
#include "support/record_builders.hpp"
#include "support/small_board.hpp"

namespace zedar {
namespace {

using testing::BbsTree;
using testing::ConferenceRecord;
using testing::FileAreaRecord;
using testing::make_small_board;

// Every name in the tree with its type, its mode and its bytes (a
// directory's as nothing): a look that writes nothing leaves it as it was.
std::map<std::string, std::pair<std::string, std::string>> snapshot(const BbsTree& tree) {
    namespace fs = std::filesystem;
    // Keyed by name, so a file that appears or goes changes the map as surely as a changed byte:
    // two snapshots are equal only when names, types, modes and contents all agree.
    std::map<std::string, std::pair<std::string, std::string>> files;
    for (const std::string& name : tree.listing()) {
        // symlink_status describes a link itself and does not follow it, so a file replaced by a
        // link to an equal copy would still show as another type.
        const fs::file_status status = fs::symlink_status(tree.path(name));
        const bool regular = status.type() == fs::file_type::regular;
        // Type and mode go in as decimal numbers with a space between, since they are only
        // compared and not read back. Only a regular file is read, as a directory has no bytes to
        // give.
        files[name] = {std::to_string(static_cast<int>(status.type())) + " " +
                           std::to_string(static_cast<unsigned>(status.permissions())),
                       regular ? tree.read(name) : std::string()};
    }
    return files;
}

// Sets a file's permission bits, as chmod would.
void set_mode(const BbsTree& tree, std::string_view name, std::filesystem::perms mode) {
    // With no option given, permissions() replaces the whole mode instead of adding to it, so 0444
    // takes the owner's write bit away too.
    std::filesystem::permissions(tree.path(name), mode);
}

// The lines of the report that are warnings.
std::vector<std::string> warnings_of(const std::string& output) {
    // The nine characters of the prefix must stand at the start of a line, so level and menu lines
    // fall away, and the order of the report is kept.
    std::vector<std::string> warnings;
    std::size_t start = 0;
    // end is the next LF and start moves one past it, so a line is taken without its LF. Text
    // after the last LF is not looked at, and an empty output gives an empty list.
    for (std::size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1)
        if (output.compare(start, 9, "warning: ") == 0) warnings.push_back(output.substr(start, end - start));
    return warnings;
}

// A level's two or three menus of the small board, as the look lists them.
std::string menus_of(int level, const std::string& change, bool doors = true) {
    const std::string number = std::to_string(level);
    // One word of change stands for all the menus of the level; a test in which they differ writes
    // its lines out by hand.
    std::string lines = "  BBS\\DISPLAY\\DIRS" + number + ".BBS: " + change + "\n" + "  BBS\\DISPLAY\\MSG" + number +
                        ".BBS: " + change + "\n";
    // A look without /D lists no door menu, so tests of such a look pass false and get only the
    // DIRS and MSG lines.
    if (doors) lines += "  BBS\\DISPLAY\\DOOR" + number + ".BBS: " + change + "\n";
    return lines;
}

// These lines are compared as part of the whole output, so their spacing and the closing LF count.
const std::string small_level_10 =
    "level 10: file areas 1 usable, 0 ---; conferences 1 usable, 0 ---; doors 1 usable, 0 ---\n";
const std::string small_level_20 =
    "level 20: file areas 1 usable, 0 ---; conferences 1 usable, 0 ---; doors 1 usable, 0 ---\n";

TEST(Check, SmallBoardReportsEveryLevelAndItsMenusWithoutWarnings) {
    BbsTree tree;
    make_small_board(tree);
    const testing::ProgramRun look = tree.run({"--check", "/D"});
    EXPECT_EQ(look.exit_code, 0);
    // Comparing the whole output also holds that the look prints no banner, and that a level's
    // counts stand directly before its own menus.
    EXPECT_EQ(look.output, small_level_10 + menus_of(10, "created") + small_level_20 + menus_of(20, "created"));
    EXPECT_EQ(look.errors, "");
}

TEST(Check, MenusAreComparedWithThoseTheLastRunWrote) {
    BbsTree tree;
    make_small_board(tree);
    // The real run has to come first: it writes the six menus the look then compares with. On a
    // fresh board the word would be "created".
    ASSERT_EQ(tree.run({"/D"}).exit_code, 0);
    EXPECT_EQ(tree.run({"--check", "/D"}).output,
              small_level_10 + menus_of(10, "left the same") + small_level_20 + menus_of(20, "left the same"));
    // A level that now sees its area as "---", another name: the menus differ.
    tree.write("BBS/MWORK/FAREA.DAT", FileAreaRecord{}.access(15).name("Games").bytes());
    // Access 15 lies between the levels. 10 is below it, so the area turns to "---" and DIRS10
    // changes; 20 is above it and sees the same name, so DIRS20 stays as it was. A changed menu is
    // no warning, hence exit 0.
    const testing::ProgramRun look = tree.run({"--check", "/D"});
    EXPECT_EQ(look.exit_code, 0);
    EXPECT_EQ(look.output,
              "level 10: file areas 0 usable, 1 ---; conferences 1 usable, 0 ---; doors 1 usable, 0 ---\n"
              "  BBS\\DISPLAY\\DIRS10.BBS: changed\n  BBS\\DISPLAY\\MSG10.BBS: left the same\n"
              "  BBS\\DISPLAY\\DOOR10.BBS: left the same\n" +
                  small_level_20 + menus_of(20, "left the same"));
}

// The look writes nothing, so it has to remember what the first level 10 would have written.
// Compared with the disk alone, the menus would be "created" twice.
TEST(Check, ALevelListedTwiceFindsItsMenusAsTheFirstMadeThem) {
    BbsTree tree;
    make_small_board(tree);
    tree.write("ZEDAR.CFG", "BBS\\\r\nSky\r\n10\r\n10\r\n");
    const testing::ProgramRun look = tree.run({"--check"});
    EXPECT_EQ(look.output, "level 10: file areas 1 usable, 0 ---; conferences 1 usable, 0 ---\n" +
                               menus_of(10, "created", false) +
                               "level 10: file areas 1 usable, 0 ---; conferences 1 usable, 0 ---\n" +
                               menus_of(10, "left the same", false));
}

// The switches after --check are the run's, read as the run reads them.
TEST(Check, SwitchesAfterTheWordAreTheRunsOnly) {
    BbsTree tree;
    make_small_board(tree);
    // The door list is taken away on purpose: without /D its absence is neither a stop nor a
    // warning, and the doors vanish from the level lines as well.
    std::filesystem::remove(tree.path("BBS/NWORK/DOORS.MNU"));
    const testing::ProgramRun without_doors = tree.run({"--check", "/sf"});
    EXPECT_EQ(without_doors.exit_code, 0);
    EXPECT_EQ(without_doors.output, "level 10: file areas 1 usable, 0 ---; conferences 1 usable, 0 ---\n" +
                                        menus_of(10, "created", false) +
                                        "level 20: file areas 1 usable, 0 ---; conferences 1 usable, 0 ---\n" +
                                        menus_of(20, "created", false));
    // In lower case /d asks for the doors just as /D does, and on the same board the missing list
    // is now a stop with exit 1.
    const testing::ProgramRun with_doors = tree.run({"--check", "/d"});
    EXPECT_EQ(with_doors.exit_code, 1);
    EXPECT_EQ(with_doors.errors, "zedar: BBS\\NWORK\\DOORS.MNU: no such file, and /D asks for the door list\n");
    // Anywhere but first, --check is text of the command line like any other.
    make_small_board(tree);
    // The door list had to be put back because /D still counts here. The banner alone as output,
    // and a door menu on the disk, show that this was a real run and no look.
    const testing::ProgramRun run = tree.run({"/D", "--check"});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.output, "ZEDAR V1.0a\n");
    EXPECT_TRUE(tree.exists("BBS/DISPLAY/DOOR10.BBS"));
}

#ifdef ZEDAR_SAMPLE_BOARD
// The demo's board: its four levels, twelve menus, and the names and tags
// too long for their cells.
TEST(Check, SampleBoardBeforeAndAfterARun) {
    namespace fs = std::filesystem;
    BbsTree tree;
    const fs::path sample = ZEDAR_SAMPLE_BOARD;
    // Only the input files are copied. DISPLAY is made empty below, so the first look finds no
    // menu to compare with.
    for (const char* file :
         {"ZEDAR.CFG", "ZEDAR.CLR", "BBS/MWORK/FAREA.DAT", "BBS/MWORK/MCONF.DAT", "BBS/NWORK/DOORS.MNU"}) {
        fs::create_directories(tree.path(file).parent_path());
        fs::copy_file(sample / file, tree.path(file));
    }
    tree.make_directory("BBS/DISPLAY");
    // The sums stay put while the level rises: 18 + 22, 30 + 10, 37 + 3 and 40 + 0 are the same 40
    // file areas, and likewise there are 25 conferences and 6 doors at each level.
    const std::string levels[] = {
        "level 10: file areas 18 usable, 22 ---; conferences 15 usable, 10 ---; doors 3 usable, 3 ---\n",
        "level 20: file areas 30 usable, 10 ---; conferences 22 usable, 3 ---; doors 4 usable, 2 ---\n",
        "level 50: file areas 37 usable, 3 ---; conferences 24 usable, 1 ---; doors 5 usable, 1 ---\n",
        "level 100: file areas 40 usable, 0 ---; conferences 25 usable, 0 ---; doors 6 usable, 0 ---\n"};
    // The first letter of the path picks the word: entries under NWORK are counted as doors, those
    // under MWORK as records. cut(areas, 5, 23, 22) ends in "record 5: the name has 23 characters;
    // the menus show its first 22".
    const auto cut = [](const std::string& file, int record, int size, int shown, const char* what = "name") {
        return "warning: BBS\\" + file + ": " + (file[0] == 'N' ? "door " : "record ") + std::to_string(record) +
               ": the " + what + " has " + std::to_string(size) + " characters; the menus show its first " +
               std::to_string(shown) + "\n";
    };
    const std::string areas = "MWORK\\FAREA.DAT", conferences = "MWORK\\MCONF.DAT";
    // The order matters to the comparison below: file areas, then conferences, then doors, each by
    // rising record number.
    const std::string warnings = cut(areas, 5, 23, 22) + cut(areas, 9, 23, 22) + cut(areas, 12, 34, 22) +
                                 cut(areas, 15, 25, 22) + cut(areas, 19, 23, 22) + cut(areas, 38, 39, 22) +
                                 cut(areas, 40, 23, 22) + cut(conferences, 10, 9, 7, "network tag") +
                                 cut(conferences, 11, 9, 7, "network tag") + cut(conferences, 12, 9, 7, "network tag") +
                                 cut(conferences, 13, 8, 7, "network tag") + cut(conferences, 14, 8, 7, "network tag") +
                                 cut(conferences, 15, 34, 24) + cut("NWORK\\DOORS.MNU", 3, 35, 29);
    // The first pass looks at a board without menus, the run that closes it writes them, and the
    // second pass finds them unchanged.
    for (const std::string change : {"created", "left the same"}) {
        std::string expected;
        // From position 6 on, "level 100: file areas" begins with "100:", and stoi stops at the
        // colon, so the level's number need not be kept a second time.
        for (int k = 0; k < 4; ++k) expected += levels[k] + menus_of(std::stoi(levels[k].substr(6)), change);
        const testing::ProgramRun look = tree.run({"--check", "/SF", "/D"});
        // The cut names are warnings whether or not the menus change, so both looks end in 3,
        // while the real run on the same board ends in 0.
        EXPECT_EQ(look.exit_code, 3);
        EXPECT_EQ(look.output, expected + warnings);
        ASSERT_EQ(tree.run({"/SF", "/D"}).exit_code, 0);
    }
}
#endif

// One surprise a board: what is wrong, and the warnings the look gives.
struct Surprise {
    const char* name;
    // Called on a complete small board, so what it changes is all that sets the board apart.
    std::function<void(const BbsTree&)> spoil;
    // Whole lines without their LF, in the order of the report. The full list is compared, so a
    // warning too many fails the case as much as one too few.
    std::vector<std::string> warnings;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const Surprise& s, std::ostream* os) { *os << s.name; }

// Holds no state and only carries the parameter; each case builds its own tree in the test body.
class CheckSurprises : public ::testing::TestWithParam<Surprise> {};

TEST_P(CheckSurprises, EachIsAWarningNamingItsPlaceAndExitIsThree) {
    BbsTree tree;
    make_small_board(tree);
    GetParam().spoil(tree);
    // Taken after the board is spoiled and before the look, so that a difference can only come
    // from the look.
    const auto before = snapshot(tree);
    const testing::ProgramRun look = tree.run({"--check", "/D"});
    EXPECT_EQ(look.exit_code, 3);
    // Only the warnings are compared, because the counts on the level lines differ from one
    // spoiled board to the next.
    EXPECT_EQ(warnings_of(look.output), GetParam().warnings);
    EXPECT_EQ(look.errors, "");
    EXPECT_EQ(snapshot(tree), before);
}

// Replaces the whole file, so a case has to give the root directory, the BBS name and the levels
// in that order, with their line ends.
void cfg(const BbsTree& t, const std::string& bytes) { t.write("ZEDAR.CFG", bytes); }

std::string levels(int first, int count) {
    std::string lines;
    for (int level = first; level < first + count; ++level) lines += std::to_string(level) + "\r\n";
    return lines;
}

// Copies stand end to end with nothing between them, as a file of fixed-size records needs: one
// byte more would shift every record after it.
std::string records(const std::string& record, int count) {
    std::string bytes;
    for (int k = 0; k < count; ++k) bytes += record;
    return bytes;
}

std::string doors(int count) {
    std::string lines = "skipped\r\n";
    for (int k = 1; k <= count; ++k) lines += "D" + std::to_string(k) + ",Door " + std::to_string(k) + ",D.BAT,0\r\n";
    return lines;
}

const std::string colours = "1F,1E,1C,4F,70\r\n01,02,03,04,05,06\r\n07,08,09\r\n";
// Goes directly after "line N", so that the three files with such line ends share one wording.
const std::string unix_ends =
    ": ends in LF alone (Unix line ends): DOS reading runs such lines together; save the file with CR LF line ends";

// Sizes sit next to a limit where they can: 1279 bytes are one short of a file-area record, and
// 501 doors are one too many. Where a board gives several warnings, they are listed in the order
// in which the look prints them.
INSTANTIATE_TEST_SUITE_P(
    Boards, CheckSurprises,
    ::testing::Values(
        Surprise{"DoorListWithUnixLineEnds",
                 [](const BbsTree& t) { t.write("BBS/NWORK/DOORS.MNU", "skipped\nTW,Trade Wars,TW.BAT,0\n"); },
                 {"warning: BBS\\NWORK\\DOORS.MNU: line 1" + unix_ends}},
        Surprise{"ConfigurationWithAUnixLineAmongDosOnes",
                 [](const BbsTree& t) { cfg(t, "BBS\\\r\nSky\r\n10\n20\r\n"); },
                 {"warning: ZEDAR.CFG: line 3" + unix_ends}},
        Surprise{"ColourFileWithAUnixLine",
                 [](const BbsTree& t) {
                     // The LF after 70 lets that value run on into 01, so value 5 reads "7001" and
                     // the two lines give ten values instead of eleven. The 0A at the end makes
                     // the count fourteen again, so the file does not also run short.
                     t.write("ZEDAR.CLR",
                             "Files\r\nMsgs\r\nDoors\r\n1F,1E,1C,4F,70\n01,02,03,04,05,06\r\n07,08,09,0A\r\n");
                 },
                 {"warning: ZEDAR.CLR: line 4: colour value 5 is \"7001\", not two hexadecimal digits: the menus "
                  "get @X7001 as it stands",
                  "warning: ZEDAR.CLR: line 4" + unix_ends}},
        Surprise{"BlankLastLineOfTheConfiguration",
                 [](const BbsTree& t) { cfg(t, "BBS\\\r\nSky\r\n10\r\n20\r\n\r\n"); },
                 {"warning: ZEDAR.CFG: line 5: a blank line, read as one more security level, 0"}},
        Surprise{"LevelThatIsNoNumber",
                 [](const BbsTree& t) { cfg(t, "BBS\\\r\nSky\r\n10\r\ntwenty\r\n"); },
                 {"warning: ZEDAR.CFG: line 4: the security level \"twenty\" is no number, read as 0"}},
        Surprise{"MoreThanTwentyLevels",
                 [](const BbsTree& t) { cfg(t, "BBS\\\r\nSky\r\n" + levels(1, 25)); },
                 {"warning: ZEDAR.CFG: after line 22: more than 20 security levels: the levels after the 20th are "
                  "not read"}},
        Surprise{"NoLevel",
                 [](const BbsTree& t) { cfg(t, "BBS\\\r\nSky\r\n"); },
                 {"warning: ZEDAR.CFG: no security level after the BBS name: no menu is written"}},
        Surprise{"FileAreasOfAPartRecord",
                 [](const BbsTree& t) { t.write("BBS/MWORK/FAREA.DAT", std::string(1279, 'x')); },
                 {"warning: BBS\\MWORK\\FAREA.DAT: record 1: the file's 1279 bytes are no whole number of "
                  "1280-byte records: its last 1279 bytes are not read"}},
        Surprise{"ConferencesWithAPartRecordAfterTwo",
                 [](const BbsTree& t) {
                     // Two records of 256 bytes are 512, and the ten digits make 522: the rest of
                     // 10 bytes would be record 3, which is the number the warning gives.
                     t.write("BBS/MWORK/MCONF.DAT", records(ConferenceRecord{}.name("Chat").bytes(), 2) + "1234567890");
                 },
                 {"warning: BBS\\MWORK\\MCONF.DAT: record 3: the file's 522 bytes are no whole number of 256-byte "
                  "records: its last 10 bytes are not read"}},
        Surprise{"MoreThanFiveHundredFileAreas",
                 [](const BbsTree& t) {
                     // 503 whole records leave no part record over, so the limit of 500 gives the
                     // only warning, and it names the span 501 to 503.
                     t.write("BBS/MWORK/FAREA.DAT", records(FileAreaRecord{}.name("Games").bytes(), 503));
                 },
                 {"warning: BBS\\MWORK\\FAREA.DAT: records 501 to 503: more than 500 records: those after the "
                  "500th are not read"}},
        Surprise{"MoreThanFiveHundredDoors",
                 [](const BbsTree& t) { t.write("BBS/NWORK/DOORS.MNU", doors(501)); },
                 {"warning: BBS\\NWORK\\DOORS.MNU: after line 501: more than 500 doors: those after the 500th "
                  "are not read"}},
        Surprise{"NamesAndTagCutToTheirRoom",
                 [](const BbsTree& t) {
                     // The first record's short name gives no warning. The second, with 23
                     // letters, is one over the 22 shown, which also proves that the record number
                     // is counted and not fixed.
                     t.write("BBS/MWORK/FAREA.DAT", FileAreaRecord{}.name("Games").bytes() +
                                                        FileAreaRecord{}.name(std::string(23, 'a')).bytes());
                     // Name and tag are each one over, 25 against 24 and 8 against 7, so a single
                     // record gives two warnings, the name's first.
                     t.write("BBS/MWORK/MCONF.DAT",
                             ConferenceRecord{}.name(std::string(25, 'c')).tag("FidoNet1").bytes());
                     t.write("BBS/NWORK/DOORS.MNU", "skipped\r\nTW," + std::string(30, 'd') + ",TW.BAT,0\r\n");
                 },
                 {"warning: BBS\\MWORK\\FAREA.DAT: record 2: the name has 23 characters; the menus show its first 22",
                  "warning: BBS\\MWORK\\MCONF.DAT: record 1: the name has 25 characters; the menus show its first 24",
                  "warning: BBS\\MWORK\\MCONF.DAT: record 1: the network tag has 8 characters; the menus show its "
                  "first 7",
                  "warning: BBS\\NWORK\\DOORS.MNU: door 1: the name has 30 characters; the menus show its first 29"}},
        Surprise{"TitlesCoveredAtTheirEnds",
                 [](const BbsTree& t) {
                     t.write("ZEDAR.CLR",
                             std::string(66, 't') + "\r\nMsgs\r\n" + std::string(74, 'u') + "\r\n" + colours);
                 },
                 {"warning: ZEDAR.CLR: line 1: the file-area menu's title (with the BBS name) has 70 characters; "
                  "the level's code and \"By QM\" cover 2 of them",
                  "warning: ZEDAR.CLR: line 3: the door menu's title (with the BBS name) has 78 characters; the "
                  "level's code and \"By QM\" cover 10 of them"}},
        Surprise{"LongBbsNameCoversTheDefaultTitle",
                 [](const BbsTree& t) { cfg(t, "BBS\\\r\n" + std::string(45, 'n') + "\r\n10\r\n"); },
                 {"warning: ZEDAR.CFG: line 2: the conference menu's title (with the BBS name) has 76 characters; "
                  "the level's code and \"By QM\" cover 8 of them"}},
        Surprise{"ColourCodesNotTwoHexDigits",
                 [](const BbsTree& t) {
                     t.write("ZEDAR.CLR",
                             "Files\r\nMsgs\r\nDoors\r\n1F,1G,1C,4F,70\r\n01,02,03,04,05,6\r\n07,08,09\r\n");
                 },
                 {"warning: ZEDAR.CLR: line 4: colour value 2 is \"1G\", not two hexadecimal digits: the menus get "
                  "@X1G as it stands",
                  "warning: ZEDAR.CLR: line 5: colour value 11 is \"6\", not two hexadecimal digits: the menus get "
                  "@X6 as it stands"}},
        Surprise{"ByteOrderMarkInTheColourFile",
                 [](const BbsTree& t) {
                     // The mark is a string literal of its own because a hexadecimal escape takes
                     // in every hex digit after it: written together, the F of Files would become
                     // part of the last escape.
                     t.write("ZEDAR.CLR",
                             "\xEF\xBB\xBF"
                             "Files\r\nMsgs\r\nDoors\r\n" +
                                 colours);
                 },
                 {"warning: ZEDAR.CLR: line 1: ZEDAR.CLR begins with a byte-order mark, the bytes EF BB BF that "
                  "DOS reading takes for text, read as the start of the file-area menu's title: save the file "
                  "without one"}},
        Surprise{"MissingFileAreasNotCreated",
                 [](const BbsTree& t) { std::filesystem::remove(t.path("BBS/MWORK/FAREA.DAT")); },
                 {"warning: BBS\\MWORK\\FAREA.DAT: does not exist: the run creates it empty, and the menus list no "
                  "file areas"}}));

// A look that stops where the run would: the reason on standard error as
// the run gives it, the warnings found before it, and exit 1.
struct Stop {
    const char* name;
    std::function<void(const BbsTree&)> spoil;
    // What the look prints before its stop line, each warning with its LF; empty where the stop is
    // all there is to tell.
    std::string output;
    // Given without the "zedar: " before it and the LF after it, which the test adds.
    std::string reason;
};

void PrintTo(const Stop& s, std::ostream* os) { *os << s.name; }

class CheckStops : public ::testing::TestWithParam<Stop> {};

// The same board goes to the look and then to a real run, so the two cannot drift apart in what
// they call a stop or how they word it.
TEST_P(CheckStops, ReasonAsTheRunGivesItAndExitIsOne) {
    BbsTree tree;
    make_small_board(tree);
    GetParam().spoil(tree);
    const auto before = snapshot(tree);
    const testing::ProgramRun look = tree.run({"--check", "/D"});
    EXPECT_EQ(look.exit_code, 1);
    // No level line is expected, even where only the second menu of level 10 is at fault: the look
    // has to find a stop before it reports on any level.
    EXPECT_EQ(look.output, GetParam().output + "a run would take the error stop: Error! Exiting program!\n");
    EXPECT_EQ(look.errors, "zedar: " + GetParam().reason + "\n");
    // Compared before the real run below, which is free to write to the tree.
    EXPECT_EQ(snapshot(tree), before);
    // The run itself stops for the same reason.
    EXPECT_EQ(tree.run({"/D"}).errors, look.errors);
}

// In the last case door 1 has two values, TW and Trade Wars, when the file ends. No separate
// warning about the LF is expected there, since the reason carries that hint itself.
INSTANTIATE_TEST_SUITE_P(
    Boards, CheckStops,
    ::testing::Values(
        Stop{"ByteOrderMarkInTheConfiguration",
             [](const BbsTree& t) {
                 // The literal is split after the mark because the B of BBS is a hex digit and
                 // would be taken into the escape. The three bytes stay part of the root
                 // directory, so the path leads nowhere and the run stops, whereas in ZEDAR.CLR
                 // they only spoil a title.
                 cfg(t,
                     "\xEF\xBB\xBF"
                     "BBS\\\r\nSky\r\n10\r\n");
             },
             "warning: ZEDAR.CFG: line 1: ZEDAR.CFG begins with a byte-order mark, the bytes EF BB BF that DOS "
             "reading takes for text, read as the start of the BBS root directory: save the file without one\n",
             "\xE2\x88\xA9\xE2\x95\x97\xE2\x94\x90"
             "BBS\\MWORK\\FAREA.DAT: the directory "
             "\xE2\x88\xA9\xE2\x95\x97\xE2\x94\x90"
             "BBS\\ does not exist (ZEDAR.CFG begins with a byte-order mark, "
             "the bytes EF BB BF that DOS reading takes for text, read as the start of the BBS root directory: "
             "save the file without one)"},
        Stop{"MissingMwork", [](const BbsTree& t) { std::filesystem::remove_all(t.path("BBS/MWORK")); }, "",
             "BBS\\MWORK\\FAREA.DAT: the directory BBS\\MWORK\\ does not exist"},
        Stop{"MissingDisplay", [](const BbsTree& t) { std::filesystem::remove_all(t.path("BBS/DISPLAY")); }, "",
             "BBS\\DISPLAY\\DIRS10.BBS: the directory BBS\\DISPLAY\\ does not exist"},
        Stop{"DirectoryByAMenusName", [](const BbsTree& t) { t.make_directory("BBS/DISPLAY/MSG10.BBS"); }, "",
             "BBS\\DISPLAY\\MSG10.BBS: not a regular file"},
        Stop{"ReadOnlyMenu",
             [](const BbsTree& t) {
                 // The old menu is written first and locked afterwards, since a file of mode 0444
                 // could not be opened for writing by an ordinary user.
                 t.write("BBS/DISPLAY/MSG10.BBS", "old\r\n");
                 set_mode(t, "BBS/DISPLAY/MSG10.BBS", std::filesystem::perms(0444));
             },
             "", "BBS\\DISPLAY\\MSG10.BBS: read-only"},
        Stop{"DoorListEndingInsideADoorAfterAUnixLine",
             [](const BbsTree& t) { t.write("BBS/NWORK/DOORS.MNU", "skipped\r\nTW,Trade Wars\n"); }, "",
             "BBS\\NWORK\\DOORS.MNU: line 2: the file ends before the third value of door 1 (line ends must be CR "
             "LF)"}));

TEST(Check, WithoutConfigurationExitIsTwoAndNothingIsCreated) {
    BbsTree tree;
    make_small_board(tree);
    std::filesystem::remove(tree.path("ZEDAR.CFG"));
    // A run creates a missing FAREA.DAT empty, so its absence gives a look that went too far
    // something to create, which the snapshot would show.
    std::filesystem::remove(tree.path("BBS/MWORK/FAREA.DAT"));
    const auto before = snapshot(tree);
    const testing::ProgramRun look = tree.run({"--check"});
    EXPECT_EQ(look.exit_code, 2);
    // The message comes without the banner, unlike in a real run. That is why only the exit code
    // and the error text of the run are compared below.
    EXPECT_EQ(look.output, "I can not find the ZEDAR.CFG, Configuration file!\n");
    EXPECT_EQ(look.errors, "zedar: ZEDAR.CFG: not in the current directory\n");
    EXPECT_EQ(snapshot(tree), before);
    const testing::ProgramRun run = tree.run({});
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.errors, look.errors);
}

// A report that nobody reads is no look: a sysop's script must not take it
// for a clean board. The look ends as any filter whose reader went away,
// by SIGPIPE where there is one, else through its own stop.
TEST(Check, ReportThatCannotBeWrittenIsNoSuccess) {
    BbsTree tree;
    make_small_board(tree);
    // The last argument takes the reader of the output away, so the report has nowhere to go.
    const testing::ProgramRun look = testing::run_program(ZEDAR_BINARY, {"--check", "/D"}, tree.root(), true);
#ifdef _WIN32
    EXPECT_EQ(look.exit_code, 1);
    // Only the start is compared, because the words after it tell the cause and are not fixed
    // here.
    EXPECT_TRUE(look.errors.starts_with("zedar: standard output: ")) << look.errors;
#else
    // Death by a signal is reported as a shell does it, as 128 plus the signal's number: SIGPIPE
    // is 13 on Linux, which gives 141.
    EXPECT_EQ(look.exit_code, 128 + SIGPIPE);
#endif
}

// Old menus of every mode, a missing record file, a read-only one: the
// look leaves each name, mode and byte, and makes no temporary file.
TEST(Check, WritesNothingAnywhereInTheTree) {
    BbsTree tree;
    make_small_board(tree);
    // A full run first, so that there are six menus whose modes and bytes the look could disturb.
    ASSERT_EQ(tree.run({"/D"}).exit_code, 0);
    // Access 30 is above both levels, so the area is "---" at 10 and at 20 and both DIRS menus
    // change. The file is written before it is made read-only below.
    tree.write("BBS/MWORK/FAREA.DAT", FileAreaRecord{}.access(30).name("Other").bytes());
    std::filesystem::remove(tree.path("BBS/MWORK/MCONF.DAT"));
    set_mode(tree, "BBS/DISPLAY/DIRS10.BBS", std::filesystem::perms(0640));
    set_mode(tree, "BBS/DISPLAY/MSG20.BBS", std::filesystem::perms(0600));
    set_mode(tree, "BBS/MWORK/FAREA.DAT", std::filesystem::perms(0444));
    // With this menu gone, the report has all three words in it: changed, left the same and
    // created.
    std::filesystem::remove(tree.path("BBS/DISPLAY/DOOR20.BBS"));
    const auto before = snapshot(tree);
    const testing::ProgramRun look = tree.run({"--check", "/D"});
    // The missing MCONF.DAT is the only warning and the cause of exit 3; the read-only FAREA.DAT
    // is just read and gives none.
    EXPECT_EQ(look.exit_code, 3);
    EXPECT_EQ(look.output,
              "level 10: file areas 0 usable, 1 ---; conferences 0 usable, 0 ---; doors 1 usable, 0 ---\n"
              "  BBS\\DISPLAY\\DIRS10.BBS: changed\n  BBS\\DISPLAY\\MSG10.BBS: changed\n"
              "  BBS\\DISPLAY\\DOOR10.BBS: left the same\n"
              "level 20: file areas 0 usable, 1 ---; conferences 0 usable, 0 ---; doors 1 usable, 0 ---\n"
              "  BBS\\DISPLAY\\DIRS20.BBS: changed\n  BBS\\DISPLAY\\MSG20.BBS: changed\n"
              "  BBS\\DISPLAY\\DOOR20.BBS: created\n"
              "warning: BBS\\MWORK\\MCONF.DAT: does not exist: the run creates it empty, and the menus list no "
              "conferences\n");
    // MCONF.DAT and DOOR20.BBS must still be missing although the report says a run would create
    // them, and a temporary file left behind would show as one more name.
    EXPECT_EQ(snapshot(tree), before);
}

}  // namespace
}  // namespace zedar
