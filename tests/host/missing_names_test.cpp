// Which part of a DOS name is missing on the host, for the reason of a file
// that could not be opened: the first directory on the way that is not
// there, or the file itself.
#include <gtest/gtest.h>

#include <string>

#include "host/missing_names.hpp"
#include "support/bbs_tree.hpp"
#include "support/error_stops.hpp"

namespace zedar {
namespace {

using testing::BbsTree;

struct MissingCase {
    const char* name;
    const char* dos_name;  // under the tree's root
    const char* missing;   // under the tree's root; empty when nothing is
};

class FirstMissingPart : public ::testing::TestWithParam<MissingCase> {
protected:
    void SetUp() override {
        tree_.make_directory("Bbs/mWork");
        tree_.write("Bbs/mWork/FAREA.DAT", "");
    }
    BbsTree tree_;
};

TEST_P(FirstMissingPart, IsTheFirstDirectoryOrFileThatIsNotThere) {
    const std::string root = tree_.base_path();
    const std::string missing = *GetParam().missing ? root + GetParam().missing : "";
    EXPECT_EQ(first_missing_part(root + GetParam().dos_name), missing);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FirstMissingPart,
    ::testing::Values(MissingCase{"AllThere", "BBS\\MWORK\\FAREA.DAT", ""},
                      MissingCase{"FileMissing", "BBS\\MWORK\\MCONF.DAT", "BBS\\MWORK\\MCONF.DAT"},
                      MissingCase{"DirectoryMissing", "BBS\\DISPLAY\\DIRS10.BBS", "BBS\\DISPLAY\\"},
                      MissingCase{"RootMissing", "NOBBS\\MWORK\\FAREA.DAT", "NOBBS\\"},
                      MissingCase{"ForwardSlashes", "BBS/NWORK/DOORS.MNU", "BBS/NWORK/"},
                      MissingCase{"FileWhereADirectoryShouldBe", "BBS\\MWORK\\FAREA.DAT\\X", "BBS\\MWORK\\FAREA.DAT\\X"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FirstMissingPart, RelativeAndDriveNames) {
    BbsTree tree;
    tree.make_directory("BBS");
    auto here = tree.enter();
    EXPECT_EQ(first_missing_part("BBS\\MWORK\\FAREA.DAT"), "BBS\\MWORK\\");
    EXPECT_EQ(first_missing_part("C:BBS\\MWORK\\FAREA.DAT"), "C:BBS\\MWORK\\");
    EXPECT_EQ(first_missing_part("C:\\"), "");
}

TEST(Opening, MissingDirectoryOrReadFileGetsItsOwnReason) {
    BbsTree tree;
    tree.make_directory("NWORK");
    const std::string base = tree.base_path();
    const auto fails = [] { error_stop("whatever", "No such file or directory"); };
    EXPECT_STOP(opening(base + "MWORK\\FAREA.DAT", fails),
                base + "MWORK\\FAREA.DAT: the directory " + base + "MWORK\\ does not exist");
    EXPECT_STOP(opening(base + "NWORK\\DOORS.MNU", fails, "no door list"), base + "NWORK\\DOORS.MNU: no door list");
    // A file that is created keeps the system's reason: it may be missing for
    // another cause (a directory it may not write).
    EXPECT_STOP(opening(base + "NWORK\\DOORS.MNU", fails), "whatever: No such file or directory");
}

}  // namespace
}  // namespace zedar
