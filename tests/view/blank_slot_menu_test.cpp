// A blank slot of FAREA.DAT (a record of zero bytes, common in record files)
// has a name of one NUL byte, which zedar writes into the file-area menus as
// it stands. zedar-view must read those menus like any other, and show the
// NUL byte as the PC does: as a blank.
#include <gtest/gtest.h>

#include <string>

#include "support/bbs_tree.hpp"
#include "support/record_builders.hpp"
#include "view/viewer_runs.hpp"

namespace zedar {
namespace {

using testing::BbsTree;
using testing::FileAreaRecord;
using view_testing::run_viewer;

class BlankSlotMenu : public ::testing::Test {
protected:
    void SetUp() override {
        tree_.write("ZEDAR.CFG", "\"" + tree_.base_path() + "\"\r\n\"Test Board\"\r\n10\r\n20\r\n");
        tree_.write("MWORK/FAREA.DAT", FileAreaRecord{}.bytes() + FileAreaRecord{}.access(10).name("Games").bytes() +
                                           FileAreaRecord{}.bytes());
        tree_.make_directory("DISPLAY");
        const auto run = tree_.run({});
        ASSERT_EQ(run.exit_code, 0) << run.output;
        menu_ = tree_.read("DISPLAY/DIRS10.BBS");
        // The name of one NUL byte stands in the menu, after the cell's mark.
        ASSERT_NE(menu_.find(std::string(" \0 ", 3)), std::string::npos);
    }

    BbsTree tree_;
    std::string menu_;
};

TEST_F(BlankSlotMenu, IsAnsiArtWithABlankForTheNulByte) {
    const auto run = run_viewer({"--ans", "DISPLAY/DIRS10.BBS"}, tree_.root());
    EXPECT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.output.find('\0'), std::string::npos);
    // The cells of the blank slots: their number, then the mark and the NUL
    // byte as two blanks, then the name field's blanks.
    for (const char* number : {"001", "003"}) {
        const auto at = run.output.find(number);
        ASSERT_NE(at, std::string::npos) << number;
        const auto name_field = run.output.find('m', at) + 1;  // after the name colour's sequence
        EXPECT_EQ(run.output.substr(name_field, 23), std::string(23, ' ')) << number;
    }
    EXPECT_NE(run.output.find("Games"), std::string::npos);
}

TEST_F(BlankSlotMenu, IsOnTheHtmlPageWithEveryOtherMenu) {
    const auto run = run_viewer({"--html", "DISPLAY"}, tree_.root());
    EXPECT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.output.find('\0'), std::string::npos);
    for (const char* name : {"DIRS10.BBS", "MSG10.BBS", "DIRS20.BBS", "MSG20.BBS"})
        EXPECT_NE(run.output.find(std::string(">") + name + "<"), std::string::npos) << name;
    EXPECT_NE(run.output.find("Games"), std::string::npos);
}

}  // namespace
}  // namespace zedar
