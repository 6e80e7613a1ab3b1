#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/dos_names.hpp"
#include "support/bbs_tree.hpp"

namespace zedar {
namespace {

using testing::BbsTree;

class DosNames : public ::testing::Test {
protected:
    DosNames() : here_(tree_.enter()) {
        tree_.write("Bbs/MWork/farea.dat", "");
        tree_.write("Bbs/MWork/FAREA.DAT.bak", "");
        tree_.make_directory("bbs");  // an exact-case twin of Bbs
        tree_.write("bbs/readme", "");
    }
    BbsTree tree_;
    testing::WorkingDirectory here_;
};

TEST_F(DosNames, ComponentsFoundWithoutRegardToCase) {
    EXPECT_EQ(host_path("BBS\\MWORK\\FAREA.DAT"), "Bbs/MWork/farea.dat");
    EXPECT_EQ(host_path("bbs\\readme"), "bbs/readme");
    EXPECT_EQ(host_path("Bbs/mwork/Farea.Dat"), "Bbs/MWork/farea.dat");
}

TEST_F(DosNames, ExactCaseWinsThenFirstInByteOrder) {
    EXPECT_EQ(host_path("bbs"), "bbs");
    EXPECT_EQ(host_path("Bbs"), "Bbs");
    EXPECT_EQ(host_path("BBS"), "Bbs");  // "Bbs" comes before "bbs" in byte order
}

TEST_F(DosNames, MissingComponentsKeepTheirCase) {
    EXPECT_EQ(host_path("BBS\\MWORK\\MCONF.DAT"), "Bbs/MWork/MCONF.DAT");
    EXPECT_EQ(host_path("NoSuch\\Dir\\X"), "NoSuch/Dir/X");
}

TEST_F(DosNames, DriveDroppedRootAbsoluteDotsKept) {
    std::string root = tree_.root().string();
    EXPECT_EQ(host_path("C:" + root + "\\BBS\\"), root + "/Bbs");
    EXPECT_EQ(host_path("C:BBS\\MWORK"), "Bbs/MWork");
    EXPECT_EQ(host_path("\\"), "/");
    EXPECT_EQ(host_path(".\\BBS\\..\\bbs\\README"), "./Bbs/../bbs/readme");
    EXPECT_EQ(host_path("BBS\\\\MWORK"), "Bbs/MWork");
    EXPECT_EQ(host_path(""), ".");
}

// Every component as written is what the lookup gives when each of them is
// there in that case: the way the walk tries first.
TEST_F(DosNames, AsWrittenIsTheLookupOfNamesThereAsWritten) {
    const std::string root = tree_.root().string();
    const std::vector<std::string> names = {"Bbs\\MWork\\farea.dat", "C:Bbs/MWork//farea.dat",
                                            ".\\Bbs\\..\\bbs\\readme", "bbs\\", "C:" + root + "\\Bbs\\MWork\\",
                                            root + "//bbs/readme", "\\", "C:", ""};
    for (const std::string& name : names)
        EXPECT_EQ(host_path_as_written(name), host_path(name)) << name;
    EXPECT_EQ(host_path_as_written("BBS\\MWORK\\FAREA.DAT"), "BBS/MWORK/FAREA.DAT");
    EXPECT_EQ(host_path_as_written("C:\\BBS\\"), "/BBS");
}

TEST_F(DosNames, FindFileSeesOrdinaryFilesOnly) {
    tree_.write("zedar.cfg", "");
    tree_.write(".hidden", "");
    tree_.make_directory("ZEDAR.CLR");
    EXPECT_EQ(find_host_file("ZEDAR.CFG"), "zedar.cfg");
    EXPECT_EQ(find_host_file("ZEDAR.CLR"), "");
    EXPECT_EQ(find_host_file(".hidden"), "");
    EXPECT_EQ(find_host_file("*.CFG"), "zedar.cfg");
    EXPECT_EQ(find_host_file("BBS\\MWORK\\FAREA.?AT"), "farea.dat");
    EXPECT_EQ(find_host_file("BBS\\MWORK\\*.BAK"), "FAREA.DAT.bak");
    EXPECT_EQ(find_host_file("NOSUCH.CFG"), "");
}

TEST_F(DosNames, FindFileFollowsLinksToOrdinaryFiles) {
    tree_.write("real.cfg", "");
    std::filesystem::create_symlink("real.cfg", tree_.path("ZEDAR.CFG"));
    std::filesystem::create_symlink("Bbs", tree_.path("ZEDAR.CLR"));
    EXPECT_EQ(find_host_file("ZEDAR.CFG"), "ZEDAR.CFG");
    EXPECT_EQ(find_host_file("ZEDAR.CLR"), "");
}

TEST(DosPatterns, WildcardsIgnoreCase) {
    EXPECT_TRUE(matches_pattern("DIRS10.BBS", "dirs*.bbs"));
    EXPECT_TRUE(matches_pattern("A", "?"));
    EXPECT_FALSE(matches_pattern("", "?"));
    EXPECT_TRUE(matches_pattern("", "*"));
    EXPECT_FALSE(matches_pattern("MSG1.BBS", "DIRS*"));
    EXPECT_TRUE(same_name_ignoring_case("Farea.Dat", "FAREA.DAT"));
    EXPECT_FALSE(same_name_ignoring_case("\xE4", "\xC4"));  // only a-z fold
}

}  // namespace
}  // namespace zedar
