// Ctrl-C while the preview draws a menu in a real terminal: the menus'
// colours must not outlive the run. The shell in the pane catches the
// interrupt itself (so that it goes on after the run) and then prints a
// word on a line of its own; that word must show in the terminal's default
// colours.
#include <gtest/gtest.h>

#include <string>

#include "robustness/large_board.hpp"
#include "support/bbs_tree.hpp"
#include "support/tmux_pane.hpp"

namespace zedar {
namespace {

using testing::BbsTree;
using testing::PaneCapture;
using testing::TmuxPane;

constexpr int attempts = 5;
constexpr int status_of_sigint = 128 + 2;
constexpr const char* word_after = "AFTERWARDS";

// The preview took the terminal over: its first clear painted every row,
// the last one included, in the menu's black.
bool preview_drawing(const PaneCapture& shown) { return shown.at(shown.rows, shown.columns).background != 49; }

// Where the shell's word stands: row and column, or row 0.
std::pair<int, int> find_word(const PaneCapture& shown, const std::string& word) {
    for (int row = 1; row <= shown.rows; ++row) {
        const std::string text = shown.row_text(row);
        const auto at = text.find(word);
        if (at != std::string::npos) return {row, static_cast<int>(at) + 1};
    }
    return {0, 0};
}

TEST(InterruptedPreviewInTmux, TheShellPrintsInTheTerminalsDefaultColoursAfterCtrlC) {
    if (!testing::tmux_available()) GTEST_SKIP() << "tmux is not installed";
    BbsTree tree;
    testing::LargeBoard board;
    board.levels.clear();
    for (int level = 5; level <= 100; level += 5) board.levels.push_back(level);
    testing::write_large_board(tree, board);
    const std::string command = "trap true INT; " + testing::shell_word(ZEDAR_BINARY) +
                                " /D /P; s=$?; printf '\\n%s\\n' " + word_after + "; (exit $s)";

    int interrupted = 0;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        TmuxPane pane(80, 25);
        pane.start(command, tree.root());
        ASSERT_TRUE(pane.wait_until(preview_drawing).has_value()) << "the preview never started";
        pane.send_keys({"C-c"});
        const auto status = pane.wait_for_end();
        ASSERT_TRUE(status.has_value()) << "the run did not end";
        if (*status != status_of_sigint) {
            EXPECT_EQ(*status, 0);  // it ended before the interrupt came
            continue;
        }
        ++interrupted;
        const PaneCapture shown = pane.capture();
        const auto [row, column] = find_word(shown, word_after);
        std::string rows;
        for (int r = 1; r <= shown.rows; ++r) rows += shown.row_text(r) + "\n";
        ASSERT_NE(row, 0) << "the shell printed nothing after the run:\n" << rows;
        for (int i = 0; i < static_cast<int>(std::string(word_after).size()); ++i) {
            const auto& cell = shown.at(row, column + i);
            EXPECT_EQ(cell.foreground, 39) << "column " << column + i;
            EXPECT_EQ(cell.background, 49) << "column " << column + i;
            EXPECT_FALSE(cell.blink || cell.bold || cell.reverse) << "column " << column + i;
        }
    }
    EXPECT_GT(interrupted, 0) << "every run ended before its Ctrl-C";
    RecordProperty("interrupted", interrupted);
}

}  // namespace
}  // namespace zedar
