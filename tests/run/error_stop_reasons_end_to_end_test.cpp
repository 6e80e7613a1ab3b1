// The real binary's error stops: "Error! Exiting program!" on standard
// output as ever, and on standard error one line naming the DOS file
// concerned and the cause, for every kind of stop a sysop meets.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <ostream>

#include "support/bbs_tree.hpp"
#include "support/record_builders.hpp"
#include "support/small_board.hpp"

namespace zedar {
namespace {

using testing::BbsTree;
using testing::ConferenceRecord;
using testing::FileAreaRecord;

// Damages one part of a working small board per case, runs the program on it and compares its exit
// code and both output streams in full. The parameterized test creates a fresh tree, lets the
// case's spoil function overwrite or remove something, then runs with /D, so cases share nothing
// on disk. The case table at the end of the suite pairs each damage with the exact reason
// expected. A separate test repeats one of these stops with /P, where the order of the two streams
// matters as well.
const std::string banner = "ZEDAR V1.0a\n";
const std::string error_line = "Error! Exiting program!\n";
// The part of ZEDAR.CLR that follows its three title lines: 5 + 6 + 3 = 14 hexadecimal values.
// Cases that change a title append this, so that the title is what stops the run and not a missing
// colour.
const std::string colours = "1F,1E,1C,4F,70\r\n01,02,03,04,05,06\r\n07,08,09\r\n";

using testing::make_small_board;

// One damaged board and the reason expected for it. The reason is kept without the "zedar: "
// prefix and the line end, which the test adds.
struct StopCase {
    // Becomes the last part of the GoogleTest name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    std::function<void(const BbsTree&)> spoil;  // what is wrong with the board
    std::string reason;                          // the line on standard error
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StopCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class ErrorStopReasons : public ::testing::TestWithParam<StopCase> {};

TEST_P(ErrorStopReasons, StandardErrorSaysWhyStandardOutputAsEver) {
    BbsTree tree;
    make_small_board(tree);
    // Must come after make_small_board, since the cases overwrite or delete what that put there.
    GetParam().spoil(tree);
    // With /D the door list is required too; the DOORS.MNU cases would not stop the run without
    // it.
    testing::ProgramRun run = tree.run({"/D"});
    EXPECT_EQ(run.exit_code, 1);
    // Compared whole: a cause that leaked onto standard output, or a second line there, fails the
    // case.
    EXPECT_EQ(run.output, banner + error_line);
    EXPECT_EQ(run.errors, "zedar: " + GetParam().reason + "\n");
}

void write_cfg(const BbsTree& tree, const std::string& bytes) { tree.write("ZEDAR.CFG", bytes); }

// A reason's host path searched, given where the DOS name does not say it.
// Windows names are native: there the DOS name is the host's own.
std::string searched(const std::string& host_path) {
#ifdef _WIN32
    (void)host_path;
    // An empty string leaves the expected reason unchanged when it is appended.
    return {};
#else
    // For "/ZEDAR-NO-BBS" this yields " (searched /ZEDAR-NO-BBS)", the host's form of a DOS path
    // on drive C:.
    return " (searched " + host_path + ")";
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Boards, ErrorStopReasons,
    ::testing::Values(
        StopCase{"ConfigurationWithUnixLineEnds", [](const BbsTree& t) { write_cfg(t, "BBS\\\nSky\n10\n"); },
                 "ZEDAR.CFG: line 1: the file ends before the BBS name (line ends must be CR LF)"},
        StopCase{"ConfigurationWithoutName", [](const BbsTree& t) { write_cfg(t, "BBS\\\r\n"); },
                 "ZEDAR.CFG: line 1: the file ends before the BBS name"},
        StopCase{"LevelOutOfRange", [](const BbsTree& t) { write_cfg(t, "BBS\\\r\nSky\r\n10\r\n40000\r\n"); },
                 "ZEDAR.CFG: line 4: security level 2 is 40000, outside -32768 to 32767"},
        StopCase{"WrongBbsRoot", [](const BbsTree& t) { write_cfg(t, "NOBBS\\\r\nSky\r\n10\r\n"); },
                 "NOBBS\\MWORK\\FAREA.DAT: the directory NOBBS\\ does not exist"},
        StopCase{"WrongBbsRootOnADrive",
                 [](const BbsTree& t) { write_cfg(t, "C:\\ZEDAR-NO-BBS\\\r\nSky\r\n10\r\n"); },
                 "C:\\ZEDAR-NO-BBS\\MWORK\\FAREA.DAT: the directory C:\\ZEDAR-NO-BBS\\ does not exist" +
                     searched("/ZEDAR-NO-BBS")},
        StopCase{"MissingMworkOfARootInOtherLetterCase",
                 [](const BbsTree& t) {
                     // Differs from the tree's BBS in letter case alone, so the root is still
                     // found. The reason keeps the configuration's spelling, while the searched
                     // path shows the one on disk.
                     write_cfg(t, "bbs\\\r\nSky\r\n10\r\n");
                     std::filesystem::remove_all(t.path("BBS/MWORK"));
                 },
                 "bbs\\MWORK\\FAREA.DAT: the directory bbs\\MWORK\\ does not exist" + searched("BBS/MWORK")},
        // Nothing a file holds reaches the sysop's terminal as a control
        // byte; from 80h up a byte is the PC's glyph, as in a DOS name.
        StopCase{"ControlBytesOfTheConfigurationShownSafely",
                 [](const BbsTree& t) { write_cfg(t, "BBS\x1B[2J\\\r\nSky\r\n10\r\n"); },
                 "BBS\\x1B[2J\\MWORK\\FAREA.DAT: the directory BBS\\x1B[2J\\ does not exist"},
        StopCase{"LetterOfADosNameShownAsItsGlyph",
                 [](const BbsTree& t) { write_cfg(t, "MEN\x9aS\\\r\nSky\r\n10\r\n"); },
                 "MEN\xC3\x9CS\\MWORK\\FAREA.DAT: the directory MEN\xC3\x9CS\\ does not exist"},
        StopCase{"C1ControlOfTheConfigurationShownAsItsGlyph",
                 [](const BbsTree& t) { write_cfg(t, "BBS\x9b" "2J\\\r\nSky\r\n10\r\n"); },
                 "BBS\xC2\xA2" "2J\\MWORK\\FAREA.DAT: the directory BBS\xC2\xA2" "2J\\ does not exist"},
        // The mark a Windows editor puts first is invisible; a stop it
        // causes names it.
        StopCase{"ByteOrderMarkBeforeTheBbsRoot",
                 [](const BbsTree& t) { write_cfg(t, "\xEF\xBB\xBF" "BBS\\\r\nSky\r\n10\r\n"); },
                 "\xE2\x88\xA9\xE2\x95\x97\xE2\x94\x90" "BBS\\MWORK\\FAREA.DAT: the directory "
                 "\xE2\x88\xA9\xE2\x95\x97\xE2\x94\x90" "BBS\\ does not exist (ZEDAR.CFG begins with a "
                 "byte-order mark, the bytes EF BB BF that DOS reading takes for text, read as the start of the BBS "
                 "root directory: save the file without one)"},
        StopCase{"ByteOrderMarkMakesTheTitleTooLong",
                 [](const BbsTree& t) {
                     // The mark counts as three characters: 3 + 72 + the 4 that the BBS name adds
                     // = 79, one over the limit. Without the mark the title would be 76 long and
                     // fit.
                     t.write("ZEDAR.CLR",
                             "\xEF\xBB\xBF" + std::string(72, 't') + "\r\nMsgs\r\nDoors\r\n" + colours);
                 },
                 "BBS\\DISPLAY\\DIRS10.BBS: the title is 79 characters long, more than the 78 of a title line (the "
                 "BBS name in ZEDAR.CFG and the title in ZEDAR.CLR make it) (ZEDAR.CLR begins with a byte-order "
                 "mark, the bytes EF BB BF that DOS reading takes for text, read as the start of the file-area "
                 "menu's title: save the file without one)"},
        StopCase{"MissingMwork", [](const BbsTree& t) { std::filesystem::remove_all(t.path("BBS/MWORK")); },
                 "BBS\\MWORK\\FAREA.DAT: the directory BBS\\MWORK\\ does not exist"},
        StopCase{"FileAreaWithoutNameEnd",
                 [](const BbsTree& t) {
                     // Two sound records go ahead of the bad one, so the expected "record 3" also
                     // proves that counting starts at 1.
                     const std::string good = FileAreaRecord{}.name("Good").bytes();
                     t.write("BBS/MWORK/FAREA.DAT", good + good + FileAreaRecord{}.fill('n').bytes());
                 },
                 "BBS\\MWORK\\FAREA.DAT: record 3: no NUL ends the name"},
        StopCase{"ConferenceWithoutTagEnd",
                 [](const BbsTree& t) {
                     // The fill comes first and the name is set over it, which leaves the name
                     // properly ended and the tag as the field without a NUL.
                     t.write("BBS/MWORK/MCONF.DAT", ConferenceRecord{}.fill('t').name("Chat").bytes());
                 },
                 "BBS\\MWORK\\MCONF.DAT: record 1: no NUL ends the network tag"},
        StopCase{"MissingDoorList", [](const BbsTree& t) { std::filesystem::remove(t.path("BBS/NWORK/DOORS.MNU")); },
                 "BBS\\NWORK\\DOORS.MNU: no such file, and /D asks for the door list"},
        StopCase{"MissingNwork", [](const BbsTree& t) { std::filesystem::remove_all(t.path("BBS/NWORK")); },
                 "BBS\\NWORK\\DOORS.MNU: the directory BBS\\NWORK\\ does not exist"},
        StopCase{"DoorListEndsWithinADoor",
                 [](const BbsTree& t) { t.write("BBS/NWORK/DOORS.MNU", "skipped\r\nTW,Trade Wars\r\n"); },
                 "BBS\\NWORK\\DOORS.MNU: line 2: the file ends before the third value of door 1"},
        StopCase{"MissingDisplay", [](const BbsTree& t) { std::filesystem::remove_all(t.path("BBS/DISPLAY")); },
                 "BBS\\DISPLAY\\DIRS10.BBS: the directory BBS\\DISPLAY\\ does not exist"},
        StopCase{"ColourFileTooShort", [](const BbsTree& t) { t.write("ZEDAR.CLR", "Files\r\nMsgs\r\nDoors\r\n"); },
                 "ZEDAR.CLR: line 3: the file ends before colour value 1"},
        StopCase{"TitleTooLongToCentre",
                 [](const BbsTree& t) { t.write("ZEDAR.CLR", "Files\r\n" + std::string(80, 'M') + "\r\nDoors\r\n" + colours); },
                 "BBS\\DISPLAY\\MSG10.BBS: the title is 84 characters long, more than the 78 of a title line (the BBS "
                 "name in ZEDAR.CFG and the title in ZEDAR.CLR make it)"}),
    [](const auto& info) { return std::string(info.param.name); });

// With /P the preview's last screen stays as the program drew it: the reason
// comes after everything the preview wrote, also when both go to one place.
TEST(ErrorStopReasonsWithPreview, ReasonComesAfterThePreviewsLastScreen) {
    BbsTree tree;
    make_small_board(tree);
    // The file-area title stays short, so DIRS10 is finished and previewed before the 80-character
    // conference title stops the run at MSG10.
    tree.write("ZEDAR.CLR", "Files\r\n" + std::string(80, 'M') + "\r\nDoors\r\n" + colours);
    testing::ProgramRun apart = tree.run({"/P"});
    EXPECT_EQ(apart.exit_code, 1);
    // Unlike a StopCase reason, this holds the prefix and the line end, because it is also
    // compared as the tail of the joined output below.
    const std::string reason = "zedar: BBS\\DISPLAY\\MSG10.BBS: the title is 84 characters long, more than the 78 "
                               "of a title line (the BBS name in ZEDAR.CFG and the title in ZEDAR.CLR make it)\n";
    EXPECT_EQ(apart.errors, reason);
    EXPECT_NE(apart.output.find("[010]"), std::string::npos) << "the first menu was meant to be previewed";
    // The search leaves out the line end, so it asks for the words alone, whatever follows them in
    // the preview's output.
    EXPECT_NE(apart.output.find(error_line.substr(0, error_line.size() - 1)), std::string::npos);
#ifndef _WIN32
    // Both on one pipe, joined by the POSIX shell.
    testing::ProgramRun together = tree.run_binary("/bin/sh", {"-c", "exec \"$0\" /P 2>&1", ZEDAR_BINARY});
    // The shell passes the binary's path as $0, and exec replaces the shell, so this is the
    // program's own exit code.
    EXPECT_EQ(together.exit_code, 1);
    // Holds only if everything meant for standard output is written out before the reason. Output
    // still buffered at that point would land after it on the shared pipe.
    EXPECT_EQ(together.output, apart.output + reason);
#endif
}

}  // namespace
}  // namespace zedar
