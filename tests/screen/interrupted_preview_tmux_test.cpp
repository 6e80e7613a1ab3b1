// Signals while the preview draws a menu in a real terminal. Ctrl-C ends the
// run: the menus' colours must not outlive it, and the shell's next line
// must come below the menu, not over it. Ctrl-Z stops the run: the shell
// gets the terminal in its own colours, with the cursor below the menu;
// when the run is continued it draws the whole screen again, so that what
// the shell wrote meanwhile is gone when the run ends.
//
// However fast the machine, the signal comes in the middle of the drawing:
// the run is stopped (SIGSTOP) after each menu it puts in place until the
// pane shows that the preview has reached the terminal (the preview sends
// large blocks, each ending somewhere in a menu, in that menu's colours);
// then the signal is sent, and the run goes on (SIGCONT) to meet it there.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "robustness/large_board.hpp"
#include "screen/emulated_run.hpp"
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

// Where a word stands: row and column, or row 0.
std::pair<int, int> find_word(const PaneCapture& shown, const std::string& word) {
    for (int row = 1; row <= shown.rows; ++row) {
        const std::string text = shown.row_text(row);
        const auto at = text.find(word);
        if (at != std::string::npos) return {row, static_cast<int>(at) + 1};
    }
    return {0, 0};
}

std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string screen_text(const PaneCapture& shown) {
    std::string rows;
    for (int row = 1; row <= shown.rows; ++row) rows += shown.row_text(row) + "\n";
    return rows;
}

void expect_default_colours(const PaneCapture& shown, int row, int column, std::size_t length) {
    for (int i = 0; i < static_cast<int>(length); ++i) {
        const auto& cell = shown.at(row, column + i);
        EXPECT_EQ(cell.foreground, 39) << "column " << column + i;
        EXPECT_EQ(cell.background, 49) << "column " << column + i;
        EXPECT_FALSE(cell.blink || cell.bold || cell.reverse) << "column " << column + i;
    }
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

// Whether the process is stopped (T in its status), looked at for up to
// a few seconds.
bool becomes_stopped(pid_t pid) {
    for (int look = 0; look < 250; ++look) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string number, name, state;
        if (stat >> number >> name >> state && state == "T") return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// A large board's run with the preview in an 80 by 25 pane, held with
// SIGSTOP at the first menu in place that the pane shows drawn.
class PreviewInThePane : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testing::tmux_available()) GTEST_SKIP() << "tmux is not installed";
        board_.levels = testing::twenty_levels();
        testing::write_large_board(tree_, board_);
    }

    // The run for the pane's shell: it writes its process number first.
    std::string run() const {
        return "sh -c " + testing::shell_word("echo $$ > " + testing::shell_word(pid_file().string()) + "; exec " +
                                              testing::shell_word(ZEDAR_BINARY) + " /D /P");
    }

    // The run as a job of a shell with job control, as at a prompt, so that
    // it can stop: the terminal's foreground, in a process group of its own
    // under the shell. A shell without job control between the two waits
    // for the run, so that the test's pauses go unseen by the shell with it
    // (which would take the terminal back at once).
    std::string run_as_a_job() const { return "set -m; sh -c " + testing::shell_word(run() + "; exit $?"); }

    void start(const std::string& command_line) {
        renames_ = std::make_unique<RenameWatch>(tree_.path("DISPLAY"));
        ASSERT_TRUE(renames_->works());
        pane_.start(command_line, tree_.root());
        zedar_ = written_pid(pid_file());
        ASSERT_GT(zedar_, 0) << "the run never started";
    }

    void hold_where_the_preview_shows() {
        const int menus = static_cast<int>(testing::menu_files_in_order(board_.levels).size());
        for (int written = 1; written < menus; ++written) {
            ASSERT_TRUE(renames_->wait_for(written)) << "the run ended after " << written - 1 << " menus";
            ::kill(zedar_, SIGSTOP);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));  // for tmux to read what came
            if (preview_drawn(pane_.capture())) return;
            ::kill(zedar_, SIGCONT);
        }
        FAIL() << "the preview reached the terminal only at the end of the run";
    }

    std::filesystem::path pid_file() const { return pane_.scratch_file("zedar.pid"); }

    BbsTree tree_;
    testing::LargeBoard board_;
    TmuxPane pane_{80, 25};
    std::unique_ptr<RenameWatch> renames_;
    pid_t zedar_ = 0;
};

TEST_F(PreviewInThePane, AfterCtrlCTheShellPrintsBelowTheMenuInTheTerminalsDefaultColours) {
    // The shell catches the interrupt itself, so that it goes on after the run.
    start("trap true INT; " + run() + "; s=$?; printf '\\n%s\\n' " + word_after + "; (exit $s)");
    hold_where_the_preview_shows();
    pane_.send_keys({"C-c"});
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // for the interrupt to be on its way
    ::kill(zedar_, SIGCONT);
    const auto status = pane_.wait_for_end();
    ASSERT_TRUE(status.has_value()) << "the run did not end";
    EXPECT_EQ(*status, status_of_sigint);

    const PaneCapture shown = pane_.capture();
    const auto [row, column] = find_word(shown, word_after);
    ASSERT_NE(row, 0) << "the shell printed nothing after the run:\n" << screen_text(shown);
    expect_default_colours(shown, row, column, std::string(word_after).size());
    // Below the menu: the word has its row to itself, and nothing of a menu
    // is left under it.
    EXPECT_EQ(trimmed(shown.row_text(row)), word_after) << screen_text(shown);
    for (int below = row + 1; below <= shown.rows; ++below)
        EXPECT_EQ(trimmed(shown.row_text(below)), "") << "row " << below << ":\n" << screen_text(shown);
}

// The test plays the shell's part: it stops the run with the signal Ctrl-Z
// sends, writes on the terminal through the pane's echo of typed keys (a
// line, so that the terminal scrolls), and continues the run as fg does.
TEST_F(PreviewInThePane, CtrlZGivesTheShellItsColoursBelowTheMenuAndTheContinuedRunDrawsTheWholeScreenAgain) {
    start(run_as_a_job());
    hold_where_the_preview_shows();
    // In this order: a continue takes away a stop that waits for the process.
    ::kill(zedar_, SIGCONT);
    ::kill(zedar_, SIGTSTP);
    ASSERT_TRUE(becomes_stopped(zedar_)) << "Ctrl-Z did not stop the run";

    const std::string typed = "STOPPED";
    pane_.send_keys({typed});
    const auto echoed =
        pane_.wait_until([&typed](const PaneCapture& shown) { return find_word(shown, typed).first != 0; });
    ASSERT_TRUE(echoed.has_value()) << "the terminal did not echo the keys";
    const auto [row, column] = find_word(*echoed, typed);
    EXPECT_EQ(row, 25) << "the cursor was not put on the row below the menu:\n" << screen_text(*echoed);
    EXPECT_EQ(column, 1);
    expect_default_colours(*echoed, row, column, typed.size());
    EXPECT_EQ(trimmed(echoed->row_text(row)), typed) << "the row below the menu was not cleared";
    pane_.send_keys({"Enter"});

    ::kill(zedar_, SIGCONT);
    const auto status = pane_.wait_for_end();
    ASSERT_TRUE(status.has_value()) << "the continued run did not end";
    EXPECT_EQ(*status, 0);
    const PaneCapture shown = pane_.capture();
    ASSERT_TRUE(shown.faults.empty()) << shown.faults.front();
    const testing::EmulatedRun emulated(tree_, "/D /P");
    ASSERT_EQ(emulated.exit_code(), 0);
    for (int r = 1; r <= 25; ++r) {
        for (int c = 1; c <= 80; ++c) testing::expect_cell_matches(shown, emulated.display(), r, c);
    }
    EXPECT_EQ(shown.cursor_row, emulated.display().cursor_row());
    EXPECT_EQ(shown.cursor_column, emulated.display().cursor_column());
}

}  // namespace
}  // namespace zedar
