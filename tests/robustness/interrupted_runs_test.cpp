// Runs of a large board ended by a signal at a random moment, as a
// scheduler's time-out, a shutdown, a hang-up or an impatient Ctrl-C end
// them. Each run ends with the signal's own status; DISPLAY then holds
// every menu in its old or its complete new version (the new ones those
// written first) and no temporary file; one clean run afterwards leaves
// nothing else either. The moments are drawn by progress, not by time, so
// that the signal falls while the run goes on however fast the disk is: a
// random number of menus renamed into place (watched with inotify), then a
// random pause shorter than the writing of a menu or two.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "robustness/large_board.hpp"
#include "robustness/twenty_level_runs.hpp"
#include "support/bbs_tree.hpp"
#include "support/rename_watch.hpp"
#include "support/started_program.hpp"
#include "support/tmux_pane.hpp"

namespace zedar {
namespace {

using testing::BbsTree;
using testing::RenameWatch;
using testing::StartedProgram;

constexpr int runs_per_signal = 20;
// Menus the run still has to write after the last moment drawn, so that the
// signal comes before its end (a run that ended first must have completed,
// and may be a few of the runs, no more).
constexpr int menus_left_at_least = 10;
constexpr int late_signals_at_most = runs_per_signal / 4;


struct SignalCase {
    const char* name;
    int signal_number;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class InterruptedRuns : public testing::TwentyLevelRuns<::testing::TestWithParam<SignalCase>> {
protected:
    // A clean run leaves the new menus behind.
    void make_new_menus() {
        StartedProgram run = start();
        EXPECT_EQ(run.wait(), 0) << tree_.read("error.txt");
        new_menus_ = testing::directory_content(tree_.path("DISPLAY"));
    }

    // How many menus, in the order written, are new before the first old
    // one; fails the test where DISPLAY holds anything else.
    std::size_t menus_written(const std::map<std::string, std::string>& display) const {
        for (const auto& [name, bytes] : display)
            EXPECT_TRUE(old_menus_.count(name)) << name << " was left in DISPLAY";
        return testing::menus_new_before_old(display, files_, old_menus_, new_menus_);
    }
};

TEST_P(InterruptedRuns, EndWithTheSignalsStatusAndLeaveOldOrNewMenusAndNoTemporaryFile) {
    const SignalCase& c = GetParam();
    make_new_menus();
    ASSERT_EQ(new_menus_.size(), files_.size());

    const unsigned seed = std::random_device{}();
    RecordProperty("seed", static_cast<int>(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> menus_before(0, static_cast<int>(files_.size()) - menus_left_at_least);
    std::uniform_int_distribution<int> pause_microseconds(0, 1000);
    int cut_while_writing = 0;
    int late = 0;
    for (int i = 0; i < runs_per_signal; ++i) {
        SCOPED_TRACE("run " + std::to_string(i + 1));
        testing::write_files(tree_.path("DISPLAY"), old_menus_);
        RenameWatch renames(tree_.path("DISPLAY"));
        ASSERT_TRUE(renames.works());
        StartedProgram run = start();
        ASSERT_TRUE(renames.wait_for(menus_before(random))) << "the run wrote no more menus";
        std::this_thread::sleep_for(std::chrono::microseconds(pause_microseconds(random)));
        run.send(c.signal_number);
        const int status = run.wait();
        const std::size_t written = menus_written(testing::directory_content(tree_.path("DISPLAY")));
        if (status == 0 && written == files_.size()) ++late;
        else EXPECT_EQ(status, 128 + c.signal_number);
        if (written > 0 && written < files_.size()) ++cut_while_writing;
        if (HasFailure()) return;
    }
    // Signals that all came before the first menu or after the last would
    // prove nothing about a menu cut off halfway.
    EXPECT_GT(cut_while_writing, 0);
    EXPECT_LE(late, late_signals_at_most) << "runs that ended before their signal";
    RecordProperty("cut_while_writing", cut_while_writing);

    StartedProgram clean = start();
    EXPECT_EQ(clean.wait(), 0);
    EXPECT_EQ(testing::directory_content(tree_.path("DISPLAY")), new_menus_);
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptedRuns,
                         ::testing::Values(SignalCase{"Interrupt", SIGINT}, SignalCase{"Terminate", SIGTERM},
                                           SignalCase{"HangUp", SIGHUP}, SignalCase{"Quit", SIGQUIT}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

// Signals the caller chose to ignore (nohup, a shell's trap '') stay
// ignored: the run goes on through them and writes every menu.
class IgnoredSignals : public testing::TwentyLevelRuns<::testing::Test> {};

TEST_F(IgnoredSignals, LeaveTheRunToWriteEveryMenu) {
    EXPECT_EQ(start().wait(), 0);
    new_menus_ = testing::directory_content(tree_.path("DISPLAY"));
    testing::write_files(tree_.path("DISPLAY"), old_menus_);

    RenameWatch renames(tree_.path("DISPLAY"));
    ASSERT_TRUE(renames.works());
    StartedProgram run("/bin/sh", {"-c", "trap '' INT TERM HUP QUIT; exec " + testing::shell_word(ZEDAR_BINARY) + " /D"},
                       tree_.root(), tree_.path("output.txt"), tree_.path("error.txt"));
    ASSERT_TRUE(renames.wait_for(1)) << "the run wrote no menu";
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) run.send(signal_number);
    EXPECT_EQ(run.wait(), 0) << tree_.read("error.txt");
    EXPECT_EQ(testing::directory_content(tree_.path("DISPLAY")), new_menus_);
}

}  // namespace
}  // namespace zedar
