/*
 * Tries the lookup of DOS names against a real directory tree, and the comparison of names,
 * patterns and paths on given strings. Each DosNames test builds a fresh tree, makes it the
 * working directory and then adds what it needs, so the relative names passed to host_path and
 * open_found_input start at the tree's root. The DosPatterns and SearchedPath tests build no tree.
 * The expected results need a host file system that tells upper case from lower, since some
 * entries differ in nothing else.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/dos_names.hpp"
#include "host/host_files.hpp"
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
    // Declared before here_, because here_ is made from tree_.enter(): members are built in the
    // order of declaration and destroyed in reverse.
    BbsTree tree_;
    testing::WorkingDirectory here_;
};

TEST_F(DosNames, ComponentsFoundWithoutRegardToCase) {
    // No entry is spelled BBS, so the lookup goes into Bbs and matches MWORK and FAREA.DAT there
    // in the same way. FAREA.DAT.bak is no match, being longer.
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
    // Bbs and MWork exist and take their stored spelling; MCONF.DAT does not and stays as written.
    // In the next name nothing exists from the first component on, so just the separators change.
    EXPECT_EQ(host_path("BBS\\MWORK\\MCONF.DAT"), "Bbs/MWork/MCONF.DAT");
    EXPECT_EQ(host_path("NoSuch\\Dir\\X"), "NoSuch/Dir/X");
}

TEST_F(DosNames, DriveDroppedRootAbsoluteDotsKept) {
    std::string root = tree_.root().string();
    // The root is already absolute, so dropping C: leaves an absolute path; with no separator
    // after the drive, as in C:BBS, the result stays relative.
    EXPECT_EQ(host_path("C:" + root + "\\BBS\\"), root + "/Bbs");
    EXPECT_EQ(host_path("C:BBS\\MWORK"), "Bbs/MWork");
    EXPECT_EQ(host_path("\\"), "/");
    // After the two dots the lookup goes on in the directory above, where bbs matches exactly and
    // its readme is found for README.
    EXPECT_EQ(host_path(".\\BBS\\..\\bbs\\README"), "./Bbs/../bbs/readme");
    EXPECT_EQ(host_path("BBS\\\\MWORK"), "Bbs/MWork");
    EXPECT_EQ(host_path(""), ".");
}

// The name a search for an ordinary file finds, as its directory stores
// it; empty when it finds none.
std::string found(std::string_view dos_name) {
    std::optional<FoundInput> input = open_found_input(dos_name);
    return input ? input->name : std::string();
}

TEST_F(DosNames, FindFileSeesOrdinaryFilesOnly) {
    tree_.write("zedar.cfg", "");
    tree_.write(".hidden", "");
    tree_.make_directory("ZEDAR.CLR");
    tree_.make_directory("Z.DIR");
    tree_.write("z.dir", "");
    EXPECT_EQ(found("ZEDAR.CFG"), "zedar.cfg");
    EXPECT_EQ(found("ZEDAR.CLR"), "");
    // A name that begins with a dot is not found even when it is spelled exactly.
    EXPECT_EQ(found(".hidden"), "");
    EXPECT_EQ(found("*.CFG"), "zedar.cfg");
    EXPECT_EQ(found("Z.DIR"), "z.dir");  // the exact name is a directory: the file in other case is found
    EXPECT_EQ(found("BBS\\MWORK\\FAREA.?AT"), "farea.dat");
    // The star runs across dots and takes the FAREA.DAT of FAREA.DAT.bak. The pattern before this
    // one must cover the whole name, so it passes over that file.
    EXPECT_EQ(found("BBS\\MWORK\\*.BAK"), "FAREA.DAT.bak");
    EXPECT_EQ(found("NOSUCH.CFG"), "");
    EXPECT_EQ(found("NOSUCH\\ZEDAR.CFG"), "");
}

TEST_F(DosNames, FindFileFollowsLinksToOrdinaryFiles) {
    tree_.write("real.cfg", "");
    std::filesystem::create_symlink("real.cfg", tree_.path("ZEDAR.CFG"));
    std::filesystem::create_symlink("Bbs", tree_.path("ZEDAR.CLR"));
    std::filesystem::create_symlink("nothing", tree_.path("ZEDAR.INI"));
    // The link's own name is reported, not real.cfg. The other two links lead to a directory and
    // to nothing, so neither counts as an ordinary file.
    EXPECT_EQ(found("ZEDAR.CFG"), "ZEDAR.CFG");
    EXPECT_EQ(found("ZEDAR.CLR"), "");
    EXPECT_EQ(found("ZEDAR.INI"), "");
}

TEST(DosPatterns, WildcardsIgnoreCase) {
    EXPECT_TRUE(matches_pattern("DIRS10.BBS", "dirs*.bbs"));
    EXPECT_TRUE(matches_pattern("A", "?"));
    EXPECT_FALSE(matches_pattern("", "?"));
    EXPECT_TRUE(matches_pattern("", "*"));
    EXPECT_FALSE(matches_pattern("MSG1.BBS", "DIRS*"));
    EXPECT_TRUE(same_name_ignoring_case("Farea.Dat", "FAREA.DAT"));
    // The two bytes differ by 0x20, just as a and A do, yet they must stay distinct.
    EXPECT_FALSE(same_name_ignoring_case("\xE4", "\xC4"));  // only a-z fold
}

struct SearchedCase {
    const char* name;
    const char* dos_name;
    const char* host_path;
    const char* given;  // beside the DOS name in a reason; empty: nothing
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure;
// without it the struct would be shown as raw bytes.
void PrintTo(const SearchedCase& c, std::ostream* os) { *os << c.name; }

class SearchedPath : public ::testing::TestWithParam<SearchedCase> {};

// The host path is given where it tells the sysop more than the DOS name:
// not for separators alone, nor for a directory the DOS name leads through.
TEST_P(SearchedPath, IsGivenWhereTheDosNameDoesNotSayIt) {
    EXPECT_EQ(searched_path(GetParam().dos_name, GetParam().host_path), GetParam().given);
}

// /srv/bbs/DISPLAY is a prefix of the text /srv/bbs/DISPLAY2/X but ends inside a component, so the
// host path is still given. In DirectoryOnTheWay the same host path ends at a separator, and
// nothing is given.
INSTANTIATE_TEST_SUITE_P(
    Names, SearchedPath,
    ::testing::Values(SearchedCase{"Drive", "C:\\BBS\\", "/BBS", "/BBS"},
                      SearchedCase{"DriveRelative", "C:BBS\\MWORK\\", "BBS/MWORK", "BBS/MWORK"},
                      SearchedCase{"OtherLetterCase", "BBS\\MWORK\\FAREA.DAT", "bbs/mwork/FAREA.DAT", "bbs/mwork/FAREA.DAT"},
                      SearchedCase{"LinkTarget", "/srv/bbs\\MWORK\\FAREA.DAT", "/data/bbs/MWORK/FAREA.DAT",
                                   "/data/bbs/MWORK/FAREA.DAT"},
                      SearchedCase{"AsWritten", "BBS\\MWORK\\FAREA.DAT", "BBS/MWORK/FAREA.DAT", ""},
                      SearchedCase{"SlashesAsWritten", "/srv/bbs/MWORK/", "/srv/bbs/MWORK", ""},
                      SearchedCase{"DoubledAndDotSeparators", "/srv//bbs\\.\\MWORK\\", "/srv/bbs/MWORK", ""},
                      SearchedCase{"DirectoryOnTheWay", "/srv/bbs\\DISPLAY\\DIRS10.BBS", "/srv/bbs/DISPLAY", ""},
                      SearchedCase{"PartOfAComponentIsNoDirectoryOnTheWay", "/srv/bbs\\DISPLAY2\\X", "/srv/bbs/DISPLAY",
                                   "/srv/bbs/DISPLAY"},
                      SearchedCase{"CurrentDirectory", ".", "", ""},
                      SearchedCase{"RelativeIsNotAbsolute", "BBS\\", "/BBS", "/BBS"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zedar
