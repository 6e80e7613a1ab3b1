/*
 * Checks two path helpers: one tells which temporary folder, /tmp or /var/tmp, a path lies in, the
 * other follows symbolic links. The first is tested on plain strings from a table, the second on a
 * real directory tree that is built before the test and removed after it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "units/private_tmp.hpp"

namespace zedar {
namespace {

struct FolderCase {
    const char* name;
    const char* path;
    const char* folder;
};

class PrivateTmpFolder : public testing::TestWithParam<FolderCase> {};

TEST_P(PrivateTmpFolder, IsTheOneThePathLiesIn) { EXPECT_EQ(private_tmp_folder(GetParam().path), GetParam().folder); }

// The match must end at a whole component and start at the root: /tmpfs/bbs and /srv/tmp/bbs both
// give an empty string, which stands for neither folder.
INSTANTIATE_TEST_SUITE_P(Paths, PrivateTmpFolder,
                         testing::Values(FolderCase{"Tmp", "/tmp", "/tmp"}, FolderCase{"InTmp", "/tmp/bbs/DISPLAY", "/tmp"},
                                         FolderCase{"VarTmp", "/var/tmp", "/var/tmp"},
                                         FolderCase{"InVarTmp", "/var/tmp/zedar", "/var/tmp"},
                                         FolderCase{"Srv", "/srv/bbs", ""}, FolderCase{"NameBeginningSo", "/tmpfs/bbs", ""},
                                         FolderCase{"VarTmpLike", "/var/tmp2/bbs", ""}, FolderCase{"VarLib", "/var/lib/bbs", ""},
                                         FolderCase{"TmpFurtherDown", "/srv/tmp/bbs", ""}, FolderCase{"Root", "/", ""}),
                         [](const testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

class ResolvedPath : public testing::Test {
protected:
    void SetUp() override {
        // A string of its own, because mkdtemp writes the chosen name over the X's in place.
        std::string pattern = (std::filesystem::temp_directory_path() / "zedar-resolved-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // The temporary directory may itself lie behind a link; without this the expected paths
        // would differ from the resolved ones.
        directory_ = std::filesystem::canonical(pattern);
        std::filesystem::create_directories(directory_ / "real" / "DISPLAY");
        std::filesystem::create_directory_symlink(directory_ / "real", directory_ / "link");
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    std::filesystem::path directory_;
};

TEST_F(ResolvedPath, FollowsLinksAsFarAsThePathExists) {
    EXPECT_EQ(resolved_path((directory_ / "link" / "DISPLAY").string()), (directory_ / "real" / "DISPLAY").string());
    // MWORK doesn't exist: the link before it is still followed, and the rest is appended
    // unchanged.
    EXPECT_EQ(resolved_path((directory_ / "link" / "MWORK" / "FAREA.DAT").string()),
              (directory_ / "real" / "MWORK" / "FAREA.DAT").string());
    EXPECT_EQ(resolved_path("/nowhere-at-all/DISPLAY"), "/nowhere-at-all/DISPLAY");
}

}  // namespace
}  // namespace zedar
