// Which part of a DOS name is missing on the host, in the reason of a file
// that could not be opened: a wrong BBS root in ZEDAR.CFG, a missing
// DISPLAY or MWORK directory, a door list that was never made. The system's
// own words ("No such file or directory") do not say which part is missing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ostream>
#include <string>

#include "host/host_files.hpp"
#include "support/bbs_tree.hpp"
#include "support/error_stops.hpp"

namespace zedar {
namespace {

using testing::BbsTree;

struct MissingCase {
    const char* name;
    const char* dos_name;  // under the tree's root
    const char* missing;   // the directory that is not there, under the tree's root; empty for the file itself
    const char* searched;  // the host path the reason gives beside, under the tree's root; empty for none
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

// What a reason adds for the host path searched. Windows names are native:
// the DOS name is the host's own there.
std::string searched(const std::string& host_path) {
#ifdef _WIN32
    (void)host_path;
    return {};
#else
    return host_path.empty() ? std::string() : " (searched " + host_path + ")";
#endif
}

class MissingPart : public ::testing::TestWithParam<MissingCase> {
protected:
    void SetUp() override {
        tree_.make_directory("Bbs/mWork");
        tree_.write("Bbs/mWork/FAREA.DAT", "");
    }
    BbsTree tree_;
};

// A missing file itself keeps the system's words for it, which differ
// between the hosts. Where a name was found in other letter case, the host
// path searched comes after: that is where the sysop looks.
TEST_P(MissingPart, ReadFileStopSaysWhichDirectoryIsMissing) {
    const std::string dos_name = tree_.base_path() + GetParam().dos_name;
    const std::string reason = testing::stop_reason([&] { open_host_input(dos_name); });
    const std::string host = *GetParam().searched ? tree_.path(GetParam().searched).string() : std::string();
    if (*GetParam().missing) {
        EXPECT_EQ(reason, dos_name + ": the directory " + tree_.base_path() + GetParam().missing + " does not exist" +
                              searched(host));
    } else {
        EXPECT_TRUE(reason.starts_with(dos_name + ": ")) << reason;
        EXPECT_TRUE(reason.ends_with(searched(host))) << reason;
        EXPECT_EQ(reason.find("does not exist"), std::string::npos) << reason;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, MissingPart,
    ::testing::Values(MissingCase{"FileMissing", "BBS\\MWORK\\MCONF.DAT", "", "Bbs/mWork/MCONF.DAT"},
                      MissingCase{"FileMissingAsWritten", "Bbs\\mWork\\MCONF.DAT", "", ""},
                      MissingCase{"DirectoryMissing", "BBS\\DISPLAY\\DIRS10.BBS", "BBS\\DISPLAY\\", "Bbs/DISPLAY"},
                      MissingCase{"DirectoryMissingAsWritten", "Bbs\\DISPLAY\\DIRS10.BBS", "Bbs\\DISPLAY\\", ""},
                      MissingCase{"RootMissing", "NOBBS\\MWORK\\FAREA.DAT", "NOBBS\\", ""},
                      MissingCase{"ForwardSlashes", "BBS/NWORK/DOORS.MNU", "BBS/NWORK/", "Bbs/NWORK"},
                      MissingCase{"DoubledSeparator", "BBS\\\\NWORK\\DOORS.MNU", "BBS\\\\NWORK\\", "Bbs/NWORK"},
                      MissingCase{"DoubledSeparatorAsWritten", "Bbs\\\\NWORK\\DOORS.MNU", "Bbs\\\\NWORK\\", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A drive is no part of a POSIX path: the host path searched says so.
TEST(MissingPart, RelativeAndDriveNames) {
    BbsTree tree;
    tree.make_directory("BBS");
    auto here = tree.enter();
    EXPECT_STOP(open_host_input("BBS\\MWORK\\FAREA.DAT"),
                "BBS\\MWORK\\FAREA.DAT: the directory BBS\\MWORK\\ does not exist");
#ifdef _WIN32
    // Native names: the drive's own current folder, which only cmd keeps.
    EXPECT_STOP(open_host_input("C:BBS\\MWORK\\FAREA.DAT"),
                "C:BBS\\MWORK\\FAREA.DAT: a drive without a backslash after it (C:) means the folder that cmd "
                "last used on that drive, which a run from Task Scheduler does not have: write the whole way from "
                "the drive's root");
#else
    EXPECT_STOP(open_host_input("C:BBS\\MWORK\\FAREA.DAT"),
                "C:BBS\\MWORK\\FAREA.DAT: the directory C:BBS\\MWORK\\ does not exist" + searched("BBS/MWORK"));
#endif
}

TEST(MissingPart, ReadFileGetsTheReasonItsReaderGives) {
    BbsTree tree;
    tree.make_directory("NWORK");
    const std::string base = tree.base_path();
    EXPECT_STOP(open_host_input(base + "NWORK\\DOORS.MNU", "no door list"), base + "NWORK\\DOORS.MNU: no door list");
    EXPECT_STOP(open_host_input(base + "MWORK\\DOORS.MNU", "no door list"),
                base + "MWORK\\DOORS.MNU: the directory " + base + "MWORK\\ does not exist");
}

// A file the run creates names only its directory: the file itself is made.
TEST(MissingPart, CreatedFilesAndMenusNameTheirDirectory) {
    BbsTree tree;
    const std::string base = tree.base_path();
    EXPECT_STOP(open_host_records(base + "MWORK\\FAREA.DAT"),
                base + "MWORK\\FAREA.DAT: the directory " + base + "MWORK\\ does not exist");
    ReplacementDirectory display(base + "DISPLAY");
    EXPECT_STOP(display.replace("DIRS10.BBS"),
                base + "DISPLAY\\DIRS10.BBS: the directory " + base + "DISPLAY\\ does not exist");
}

#ifndef _WIN32
// A file found in other letter case that can't be used: the reason gives
// where it was found, whatever the cause.
TEST(MissingPart, FileFoundInOtherLetterCaseIsShownWhereItWasFound) {
    BbsTree tree;
    tree.make_directory("mwork/farea.dat");
    tree.write("Display/dirs10.bbs", "old");
    ASSERT_EQ(::chmod(tree.path("Display/dirs10.bbs").c_str(), 0444), 0);
    const std::string base = tree.base_path();
    EXPECT_STOP(open_host_input(base + "MWORK\\FAREA.DAT"),
                base + "MWORK\\FAREA.DAT: not a regular file" + searched(tree.path("mwork/farea.dat").string()));
    ReplacementDirectory display(base + "DISPLAY");
    EXPECT_STOP(display.replace("DIRS10.BBS"),
                base + "DISPLAY\\DIRS10.BBS: read-only" + searched(tree.path("Display/dirs10.bbs").string()));
    ASSERT_EQ(::chmod(tree.path("Display/dirs10.bbs").c_str(), 0644), 0);
}
#endif

}  // namespace
}  // namespace zedar
