// Ctrl-C while the preview draws a menu in a real terminal: the menus'
// colours must not outlive the run. The shell in the pane catches the
// interrupt itself (so that it goes on after the run) and then prints a
// word on a line of its own; that word must show in the terminal's default
// colours.
//
// However fast the machine, the Ctrl-C comes in the middle of the drawing:
// the run is stopped (SIGSTOP) after each menu it puts in place until the
// pane shows that the preview has reached the terminal (the preview sends
// large blocks, each ending somewhere in a menu, in that menu's colours);
// then Ctrl-C is typed in the pane, and the run goes on (SIGCONT) to meet
// the interrupt there.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "robustness/large_board.hpp"
#include "support/bbs_tree.hpp"
#include "support/rename_watch.hpp"
#include "support/tmux_pane.hpp"

namespace zedar {
namespace {

using testing::BbsTree;
using testing::PaneCapture;
using testing::RenameWatch;
using testing::TmuxPane;

constexpr int status_of_sigint = 128 + 2;
constexpr const char* word_after = "AFTERWARDS";

// The preview took the terminal over: its first clear painted every row,
// the last one included, in a menu's black.
bool preview_drawn(const PaneCapture& shown) { return shown.at(shown.rows, shown.columns).background != 49; }

// Where the shell's word stands: row and column, or row 0.
std::pair<int, int> find_word(const PaneCapture& shown, const std::string& word) {
    for (int row = 1; row <= shown.rows; ++row) {
        const std::string text = shown.row_text(row);
        const auto at = text.find(word);
        if (at != std::string::npos) return {row, static_cast<int>(at) + 1};
    }
    return {0, 0};
}

// The process the pane's command line wrote down, once it has.
pid_t written_pid(const std::filesystem::path& file) {
    for (int look = 0; look < 500; ++look) {
        std::ifstream in(file);
        long pid = 0;
        if (in >> pid && pid > 0) return static_cast<pid_t>(pid);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}

TEST(InterruptedPreviewInTmux, TheShellPrintsInTheTerminalsDefaultColoursAfterCtrlC) {
    if (!testing::tmux_available()) GTEST_SKIP() << "tmux is not installed";
    BbsTree tree;
    testing::LargeBoard board;
    board.levels = testing::twenty_levels();
    testing::write_large_board(tree, board);
    RenameWatch renames(tree.path("DISPLAY"));
    ASSERT_TRUE(renames.works());

    TmuxPane pane(80, 25);
    const auto pid_file = pane.scratch_file("zedar.pid");
    const std::string run = "echo $$ > " + testing::shell_word(pid_file.string()) + "; exec " +
                            testing::shell_word(ZEDAR_BINARY) + " /D /P";
    pane.start("trap true INT; sh -c " + testing::shell_word(run) + "; s=$?; printf '\\n%s\\n' " + word_after +
                   "; (exit $s)",
               tree.root());
    const pid_t zedar = written_pid(pid_file);
    ASSERT_GT(zedar, 0) << "the run never started";
    const int menus = static_cast<int>(testing::menu_files_in_order(board.levels).size());
    bool drawn = false;
    for (int written = 1; written < menus && !drawn; ++written) {
        ASSERT_TRUE(renames.wait_for(written)) << "the run ended after " << written - 1 << " menus";
        ::kill(zedar, SIGSTOP);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // for tmux to read what came
        drawn = preview_drawn(pane.capture());
        if (!drawn) ::kill(zedar, SIGCONT);
    }
    ASSERT_TRUE(drawn) << "the preview reached the terminal only at the end of the run";
    pane.send_keys({"C-c"});
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // for the interrupt to be on its way
    ::kill(zedar, SIGCONT);
    const auto status = pane.wait_for_end();
    ASSERT_TRUE(status.has_value()) << "the run did not end";
    EXPECT_EQ(*status, status_of_sigint);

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

}  // namespace
}  // namespace zedar
