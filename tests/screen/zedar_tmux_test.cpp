// The real program in a real terminal: zedar runs in an 80 by 25 tmux pane,
// and what the pane shows is compared, cell by cell, with what the emulated
// PC screen holds when the same run is made here, in this process.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "screen/emulated_run.hpp"
#include "support/bbs_tree.hpp"
#include "support/record_builders.hpp"
#include "support/tmux_pane.hpp"

namespace zedar {
namespace {

using testing::BbsTree;
using testing::ConferenceRecord;
using testing::EmulatedRun;
using testing::expect_cell_matches;
using testing::FileAreaRecord;
using testing::PaneCapture;
using testing::TmuxPane;

std::string zedar_command(const std::string& switches) { return testing::shell_word(ZEDAR_BINARY) + switches; }

// --- the banner ---------------------------------------------------------

struct BannerCase {
    const char* name;
    const char* before;  // what the shell shows before zedar starts
    int row;             // where the cursor then stands
    int column;
};

void PrintTo(const BannerCase& c, std::ostream* os) { *os << c.name; }

class BannerInTmux : public ::testing::TestWithParam<BannerCase> {};

TEST_P(BannerInTmux, StandsOnTheCursorsRowInGreenWithTheMessagesBelow) {
    if (!testing::tmux_available()) GTEST_SKIP() << "tmux is not installed";
    const auto& c = GetParam();
    BbsTree empty;  // no ZEDAR.CFG
    TmuxPane pane(80, 25);
    const auto status = pane.run(std::string(c.before) + zedar_command(""), empty.root());
    ASSERT_TRUE(status.has_value()) << "zedar did not end in time";
    EXPECT_EQ(*status, 2);
    const auto shown = pane.capture();
    ASSERT_TRUE(shown.faults.empty()) << shown.faults.front();

    // The run here begins on the first row; in the pane on the cursor's.
    const EmulatedRun emulated(empty, "");
    EXPECT_EQ(emulated.exit_code(), 2);
    const int shift = c.row - 1;
    for (int column = 1; column <= 11; ++column) expect_cell_matches(shown, emulated.display(), 1, column, shift);
    for (int column = 1; column <= 49; ++column) expect_cell_matches(shown, emulated.display(), 2, column, shift);
    EXPECT_EQ(shown.at(c.row, 1).foreground, 32) << "green";
    // Standard error, on the same terminal, says it once more below.
    const std::string reason = "zedar: ZEDAR.CFG: not in the current directory";
    const int reason_row = emulated.display().cursor_row() + shift;
    EXPECT_EQ(shown.row_text(reason_row).substr(0, reason.size()), reason);
    EXPECT_EQ(shown.cursor_row, reason_row + 1);
    EXPECT_EQ(shown.cursor_column, 1);
}

INSTANTIATE_TEST_SUITE_P(Cursor, BannerInTmux,
                         ::testing::Values(BannerCase{"FreshPane", "", 1, 1},
                                           BannerCase{"FourLinesDown", "printf '\\n\\n\\n\\n'; ", 5, 1},
                                           BannerCase{"AfterAPrompt", "printf '\\n\\nsysop> '; ", 3, 8}),
                         [](const ::testing::TestParamInfo<BannerCase>& info) { return std::string(info.param.name); });

// --- the preview --------------------------------------------------------

// A small board whose names hold what a terminal must never see raw: an
// escape sequence, a bell, a tab and bytes above 127.
class PreviewBoard {
public:
    PreviewBoard() {
        tree.write("ZEDAR.CFG", "\"" + tree.base_path() + "\"\r\n\"Test Board\"\r\n10\r\n20\r\n");
        std::string areas;
        areas += FileAreaRecord{}.access(0).name("Games").bytes();
        areas += FileAreaRecord{}.access(10).name("Red\x1b[31mAlert").bytes();
        areas += FileAreaRecord{}.access(10).mark(1).name("Bell\aRing").bytes();
        areas += FileAreaRecord{}.access(20).name("Tab\tStop").bytes();
        areas += FileAreaRecord{}.access(50).name("Caf\x82 \xb0\xb1\xb2\xdb \xff\x9b").bytes();
        tree.write("MWORK\\FAREA.DAT", areas);
        std::string conferences;
        conferences += ConferenceRecord{}.read_level(0).write_level(10).name("Main").tag("Local").bytes();
        conferences += ConferenceRecord{}.read_level(10).write_level(20).name("\x1b]0;title\a\x01\x02").tag("Fido\x1b").bytes();
        conferences += ConferenceRecord{}.read_level(30).name("Sysops \xc9\xcd\xbb").bytes();
        tree.write("MWORK\\MCONF.DAT", conferences);
        tree.write("NWORK\\DOORS.MNU",
                   "doors\r\nLORD,Legend \x1b[5mof\x07 the\tDragon,C:\\LORD.BAT,10\r\nCHESS,Ch\x8as,C:\\C.BAT,0\r\n");
        tree.make_directory("DISPLAY");
    }

    BbsTree tree;
};

struct PreviewCase {
    const char* name;
    const char* command_after;  // what follows zedar on the command line
};

void PrintTo(const PreviewCase& c, std::ostream* os) { *os << c.name; }

class PreviewInTmux : public ::testing::TestWithParam<PreviewCase> {};

TEST_P(PreviewInTmux, LastMenuStaysOnTheTerminalCellForCell) {
    if (!testing::tmux_available()) GTEST_SKIP() << "tmux is not installed";
    PreviewBoard board;
    TmuxPane pane(80, 25);
    const auto status = pane.run(zedar_command(" /P /D") + GetParam().command_after, board.tree.root());
    ASSERT_TRUE(status.has_value()) << "zedar did not end in time";
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(board.tree.exists("DISPLAY\\DOOR20.BBS"));
    const auto shown = pane.capture();
    ASSERT_TRUE(shown.faults.empty()) << shown.faults.front();

    const EmulatedRun emulated(board.tree, "/P /D");
    EXPECT_EQ(emulated.exit_code(), 0);
    ASSERT_NE(shown.row_text(2).find("Legend"), std::string::npos) << "the last menu is the door menu of level 20";
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) expect_cell_matches(shown, emulated.display(), row, column);
    }
    // No line end after the menu: the prompt comes right below it.
    EXPECT_EQ(shown.cursor_row, emulated.display().cursor_row());
    EXPECT_EQ(shown.cursor_column, emulated.display().cursor_column());
}

INSTANTIATE_TEST_SUITE_P(Output, PreviewInTmux,
                         ::testing::Values(PreviewCase{"Terminal", ""}, PreviewCase{"Pipe", " | cat"}),
                         [](const ::testing::TestParamInfo<PreviewCase>& info) { return std::string(info.param.name); });

TEST(WithoutPreviewInTmux, OnlyTheBannerIsShown) {
    if (!testing::tmux_available()) GTEST_SKIP() << "tmux is not installed";
    PreviewBoard board;
    TmuxPane pane(80, 25);
    const auto status = pane.run(zedar_command(" /D"), board.tree.root());
    ASSERT_TRUE(status.has_value()) << "zedar did not end in time";
    EXPECT_EQ(*status, 0);
    const auto shown = pane.capture();
    const EmulatedRun emulated(board.tree, "/D");
    EXPECT_EQ(emulated.exit_code(), 0);
    for (int column = 1; column <= 11; ++column) expect_cell_matches(shown, emulated.display(), 1, column);
    for (int row = 2; row <= 25; ++row) EXPECT_EQ(shown.row_text(row), std::string(80, ' ')) << row;
    EXPECT_EQ(shown.cursor_row, 2);
    EXPECT_EQ(shown.cursor_column, 1);
}

}  // namespace
}  // namespace zedar
