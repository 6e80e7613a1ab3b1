// The real binary on small temporary trees: exit codes, messages, and which
// files a run creates, replaces or leaves alone.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <string>
#include <vector>

#include "support/bbs_tree.hpp"
#include "support/record_builders.hpp"
#include "support/small_board.hpp"

namespace zedar {
namespace {

using testing::BbsTree;
using testing::FileAreaRecord;
using Listing = std::vector<std::string>;

// Runs the program on trees that differ in one respect from a usable board, then checks the exit
// code, the messages and what is left on disk. Code 2 stands for a missing configuration, code 1
// for a stop on an error, and 0 for a finished run. Several tests compare the full directory
// listing, so a stray or half-written file fails them too. Tests that depend on case-sensitive
// names, file modes or symbolic links are built on POSIX hosts only.
const std::string banner = "ZEDAR V1.0a\n";
const std::string error_line = "Error! Exiting program!\n";

using testing::make_small_board;

// Standard output keeps its message exactly; standard error says it too,
// for a scheduler that throws standard output away, after a preview's
// drawing as every reason comes.
TEST(Run, MissingConfigurationShowsMessageAndExitsWith2) {
    for (const std::vector<std::string>& switches : {std::vector<std::string>{"/D"}, std::vector<std::string>{"/P"}}) {
        BbsTree tree;
        // Gives the run a place where it could create its host lists; the listing below proves
        // that it stops before doing so.
        tree.make_directory("BBS/MWORK");
        auto run = tree.run(switches);
        EXPECT_EQ(run.exit_code, 2) << switches[0];
        EXPECT_NE(run.output.find("I can not find the ZEDAR.CFG, Configuration file!"), std::string::npos) << switches[0];
        // With /P the output also carries the preview's drawing, so the exact comparison is made
        // for /D alone.
        if (switches[0] == "/D") {
            EXPECT_EQ(run.output, banner + "I can not find the ZEDAR.CFG, Configuration file!\n");
        }
        EXPECT_EQ(run.errors, "zedar: ZEDAR.CFG: not in the current directory\n") << switches[0];
        EXPECT_EQ(tree.listing(), (Listing{"BBS", "BBS/MWORK"})) << switches[0];
    }
}

// A directory does not count as the configuration, so the run ends as if the name were absent and
// not with an error stop.
TEST(Run, DirectoryNamedLikeTheConfigurationIsNoConfiguration) {
    BbsTree tree;
    tree.make_directory("ZEDAR.CFG");
    EXPECT_EQ(tree.run({}).exit_code, 2);
}

#ifndef _WIN32
// Names that differ only in letter case are two entries on the POSIX host
// alone.
TEST(Run, ConfigurationBesideADirectoryOfTheSameNameIsRead) {
    BbsTree tree;
    make_small_board(tree);
    // The file moves to lower case first, which frees the capital name for the directory made
    // next.
    std::filesystem::rename(tree.path("ZEDAR.CFG"), tree.path("zedar.cfg"));
    tree.make_directory("ZEDAR.CFG");
    tree.write("zedar.clr", "Files\r\nMsgs\r\nDoors\r\n1F,1E,1C,4F,70,01,02,03,04,05,06,07,08,09\r\n");
    tree.make_directory("ZEDAR.CLR");
    EXPECT_EQ(tree.run({}).exit_code, 0);
    // 70 is the fifth colour value of zedar.clr. A board without that file shows its level in 5F,
    // as a later test expects, so @X70 proves that the file was read past the directory of the
    // same name.
    EXPECT_TRUE(tree.read("BBS/DISPLAY/DIRS10.BBS").starts_with("@CLS@\r\n@X70[010]"));
}
#endif

TEST(Run, CompleteRunWritesEveryMenuOfEveryLevel) {
    BbsTree tree;
    make_small_board(tree);
    // The lower-case switch must work like /D, or the two DOOR menus would be missing.
    auto run = tree.run({"/d"});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.output, banner);
    // Three menus for each of two levels. The closing colour code is the last thing in a menu, so
    // checking for it also catches one that was cut short.
    for (const char* menu : {"DIRS10", "MSG10", "DOOR10", "DIRS20", "MSG20", "DOOR20"})
        EXPECT_TRUE(tree.read(std::string("BBS/DISPLAY/") + menu + ".BBS").ends_with("@X0F\r\n")) << menu;
    EXPECT_NE(tree.read("BBS/DISPLAY/DIRS10.BBS").find("001@X30 Games"), std::string::npos);
    EXPECT_NE(tree.read("BBS/DISPLAY/DIRS10.BBS").find("[010]"), std::string::npos);
}

TEST(Run, NamesAreFoundWithoutRegardToCase) {
    BbsTree tree;
    tree.write("zedar.cfg", "c:\\bbs\\,Sky,10\r\n");
    tree.write("zedar.clr", "Files\r\nMsgs\r\nDoors\r\n1F,1E,1C,4F,70,01,02,03,04,05,06,07,08,09\r\n");
    tree.make_directory("Bbs/mWork");
    tree.make_directory("Bbs/Display");
    auto here = tree.enter();
    std::string root = tree.root().string();
#ifdef _WIN32
    // An absolute name with its drive letter in other case.
    tree.write("zedar.cfg", "c" + root.substr(1) + "\\bbs\\,Sky,10\r\n");
#else
    // An absolute DOS path with a drive letter: c:\ is the host's root.
    tree.write("zedar.cfg", "c:" + root + "\\bbs\\,Sky,10\r\n");
#endif
    auto run = tree.run({});
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_TRUE(tree.exists("Bbs/mWork/FAREA.DAT"));
    EXPECT_TRUE(tree.read("Bbs/Display/DIRS10.BBS").starts_with("@CLS@\r\n@X70[010]"));
}

TEST(Run, MissingMworkStopsBeforeAnyMenu) {
    BbsTree tree;
    tree.write("ZEDAR.CFG", "BBS\\\r\nSky\r\n10\r\n");
    tree.make_directory("BBS/DISPLAY");
    auto run = tree.run({});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.output, banner + error_line);
    EXPECT_EQ(run.errors, "zedar: BBS\\MWORK\\FAREA.DAT: the directory BBS\\MWORK\\ does not exist\n");
    // The run neither creates the missing MWORK nor leaves a menu in DISPLAY, although that
    // directory exists.
    EXPECT_EQ(tree.listing(), (Listing{"BBS", "BBS/DISPLAY", "ZEDAR.CFG"}));
}

TEST(Run, MissingDoorListStopsOnlyWithDoorSwitch) {
    BbsTree tree;
    make_small_board(tree);
    std::filesystem::remove(tree.path("BBS/NWORK/DOORS.MNU"));
    auto with_doors = tree.run({"/D"});
    EXPECT_EQ(with_doors.exit_code, 1);
    EXPECT_EQ(with_doors.errors, "zedar: BBS\\NWORK\\DOORS.MNU: no such file, and /D asks for the door list\n");
    // The door list is checked before the first menu is written, so even the file-area menu is
    // absent.
    EXPECT_FALSE(tree.exists("BBS/DISPLAY/DIRS10.BBS"));
    // The same tree without /D finishes: the missing list matters only when doors are asked for.
    EXPECT_EQ(tree.run({}).exit_code, 0);
    EXPECT_TRUE(tree.exists("BBS/DISPLAY/DIRS10.BBS"));
}

TEST(Run, SwitchesFromABatchFileWithCrLfLineEnds) {
    BbsTree tree;
    make_small_board(tree);
    // Stored with beta first, so a menu left in file order would fail the comparison below.
    tree.write("BBS/MWORK/FAREA.DAT", FileAreaRecord{}.name("beta").bytes() + FileAreaRecord{}.name("Alpha").bytes());
    // The CR of a CR LF line end arrives as part of the last switch and must not keep /SF from
    // being recognised.
    EXPECT_EQ(tree.run({"/SF\r"}).exit_code, 0);
    std::string menu = tree.read("BBS/DISPLAY/DIRS10.BBS");
    EXPECT_LT(menu.find("Alpha"), menu.find("beta"));
}

TEST(Run, ErrorInTheMiddleKeepsFinishedMenusAndTheOldOne) {
    BbsTree tree;
    make_small_board(tree);
    // DIRS20 comes before the menu that fails, so this old text must be replaced by the end of the
    // run.
    tree.write("BBS/DISPLAY/DIRS20.BBS", "old DIRS20\r\n");
    // The second level's conference menu can't be put in place.
    tree.write("BBS/DISPLAY/MSG20.BBS/keep", "");
    auto run = tree.run({"/D"});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.output, banner + error_line);
    EXPECT_EQ(run.errors, "zedar: BBS\\DISPLAY\\MSG20.BBS: not a regular file\n");
    // Shows the order of work: DIRS, MSG and DOOR of level 10, then DIRS of level 20, then the
    // stop at MSG20. DOOR20 is therefore absent, and no temporary file is left behind.
    EXPECT_EQ(tree.listing(), (Listing{"BBS", "BBS/DISPLAY", "BBS/DISPLAY/DIRS10.BBS", "BBS/DISPLAY/DIRS20.BBS",
                                       "BBS/DISPLAY/DOOR10.BBS", "BBS/DISPLAY/MSG10.BBS", "BBS/DISPLAY/MSG20.BBS",
                                       "BBS/DISPLAY/MSG20.BBS/keep", "BBS/MWORK", "BBS/MWORK/FAREA.DAT",
                                       "BBS/MWORK/MCONF.DAT", "BBS/NWORK", "BBS/NWORK/DOORS.MNU", "ZEDAR.CFG"}));
    EXPECT_TRUE(tree.read("BBS/DISPLAY/DOOR10.BBS").ends_with("@X0F\r\n"));
    EXPECT_TRUE(tree.read("BBS/DISPLAY/DIRS20.BBS").starts_with("@CLS@\r\n@X5F[020]"));
}

#ifndef _WIN32
// File modes and symbolic links are the POSIX host's.
TEST(Run, ReplacedMenuKeepsPermissionsAndLinksKeepPointing) {
    BbsTree tree;
    make_small_board(tree);
    tree.write("BBS/DISPLAY/DIRS10.BBS", "old\r\n");
    ::chmod(tree.path("BBS/DISPLAY/DIRS10.BBS").c_str(), 0640);
    tree.write("shared/MSG10.BBS", "old\r\n");
    // A relative link target is resolved from the link's own directory, BBS/DISPLAY, so two steps
    // up reach the tree's root.
    std::filesystem::create_symlink("../../shared/MSG10.BBS", tree.path("BBS/DISPLAY/MSG10.BBS"));
    EXPECT_EQ(tree.run({}).exit_code, 0);
    struct stat info;
    ASSERT_EQ(::stat(tree.path("BBS/DISPLAY/DIRS10.BBS").c_str(), &info), 0);
    // The mask keeps the permission bits together with set-user-ID, set-group-ID and sticky, and
    // drops the file type.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // Replacing the link itself with a new file would fail here; the new menu has to arrive in the
    // link's target.
    EXPECT_TRUE(std::filesystem::is_symlink(tree.path("BBS/DISPLAY/MSG10.BBS")));
    EXPECT_TRUE(tree.read("shared/MSG10.BBS").starts_with("@CLS@\r\n"));
}
#endif

TEST(Run, LevelListedTwiceIsWrittenTwiceToTheSameFiles) {
    BbsTree tree;
    make_small_board(tree);
    tree.write("ZEDAR.CFG", "BBS\\\r\nSky\r\n10\r\n10\r\n");
    EXPECT_EQ(tree.run({}).exit_code, 0);
    // Eight entries of the board (four directories, three data files and ZEDAR.CFG) plus DIRS10
    // and MSG10. Without /D there is no door menu, and the second pass over level 10 adds no name.
    EXPECT_EQ(tree.listing().size(), 10u);
}

}  // namespace
}  // namespace zedar
