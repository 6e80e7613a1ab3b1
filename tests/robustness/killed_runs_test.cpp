// Runs of a large board killed with SIGKILL at random moments, as the
// kernel's out-of-memory killer or a power cut ends them: no handler runs.
// Every menu is then its old or its complete new version, the new ones
// those written first; the only thing a killed run may leave is the
// temporary file of the menu it was renaming at that instant (its content
// has no name until just before the rename), and the next clean run
// removes it, leaving DISPLAY exactly the new menus.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "robustness/large_board.hpp"
#include "support/bbs_tree.hpp"

namespace zedar {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kills = 30;

// The program started in the tree with no input or output; its process id.
pid_t start_run(const testing::BbsTree& tree) {
    const std::string directory = tree.root().string();
    std::string binary = ZEDAR_BINARY;
    std::string doors = "/D";
    char* argv[] = {binary.data(), doors.data(), nullptr};
    pid_t child = ::fork();
    if (child == 0) {
        int nothing = ::open("/dev/null", O_RDWR);
        if (nothing < 0 || ::dup2(nothing, 0) < 0 || ::dup2(nothing, 1) < 0 || ::dup2(nothing, 2) < 0 ||
            ::chdir(directory.c_str()) != 0)
            ::_exit(126);
        ::execv(argv[0], argv);
        ::_exit(127);
    }
    return child;
}

int wait_for(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class KilledRuns : public ::testing::Test {
protected:
    void SetUp() override {
        board_.levels.clear();
        for (int level = 5; level <= 100; level += 5) board_.levels.push_back(level);
        files_ = testing::menu_files_in_order(board_.levels);
        old_menus_ = testing::old_menus(files_);
        testing::write_large_board(tree_, board_);
    }

    // How many menus, in the order written, are new before the first old
    // one; fails the test where a menu is neither or DISPLAY holds anything
    // but the menus and the temporary file of the killed run.
    std::size_t menus_written(pid_t killed) const {
        const std::string temporary_mark = "." + std::to_string(killed) + "-";
        std::map<std::string, std::string> display = testing::directory_content(tree_.path("DISPLAY"));
        for (auto entry = display.begin(); entry != display.end();) {
            const bool temporary = entry->first.front() == '.' && entry->first.find(temporary_mark) != std::string::npos &&
                                   entry->first.ends_with(".tmp");
            EXPECT_TRUE(old_menus_.count(entry->first) || temporary) << entry->first << " was left in DISPLAY";
            entry = temporary ? display.erase(entry) : std::next(entry);
        }
        std::size_t written = 0;
        while (written < files_.size() && display.count(files_[written]) &&
               display.at(files_[written]) == new_menus_.at(files_[written]))
            ++written;
        for (std::size_t i = written; i < files_.size(); ++i) {
            EXPECT_TRUE(display.count(files_[i])) << files_[i] << " is missing";
            if (display.count(files_[i])) {
                EXPECT_EQ(display.at(files_[i]), old_menus_.at(files_[i])) << files_[i] << " is neither old nor new";
            }
        }
        return written;
    }

    testing::BbsTree tree_;
    testing::LargeBoard board_;
    std::vector<std::string> files_;
    std::map<std::string, std::string> old_menus_;
    std::map<std::string, std::string> new_menus_;
};

TEST_F(KilledRuns, LeaveEveryMenuOldOrNewAndTheNextRunLeavesNoTemporaryFile) {
    // A clean run gives the new menus and how long a run takes here, the
    // span the kills are spread over.
    const Clock::time_point started = Clock::now();
    ASSERT_EQ(wait_for(start_run(tree_)), 0);
    const auto run_time = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
    new_menus_ = testing::directory_content(tree_.path("DISPLAY"));
    ASSERT_EQ(new_menus_.size(), files_.size());

    const unsigned seed = std::random_device{}();
    RecordProperty("seed", static_cast<int>(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> moment(0, run_time.count());
    int cut_while_writing = 0;
    for (int i = 0; i < kills; ++i) {
        SCOPED_TRACE("kill " + std::to_string(i + 1) + " of seed " + std::to_string(seed));
        testing::write_files(tree_.path("DISPLAY"), old_menus_);
        const pid_t run = start_run(tree_);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(run, SIGKILL);
        const int status = wait_for(run);
        EXPECT_TRUE(status == 128 + SIGKILL || status == 0) << status;
        const std::size_t written = menus_written(run);
        if (written > 0 && written < files_.size()) ++cut_while_writing;
        if (HasFailure()) return;
    }
    // Kills that all came before the first menu or after the last would
    // prove nothing about a menu cut off halfway.
    EXPECT_GT(cut_while_writing, 0);
    RecordProperty("cut_while_writing", cut_while_writing);

    EXPECT_EQ(wait_for(start_run(tree_)), 0);
    EXPECT_EQ(testing::directory_content(tree_.path("DISPLAY")), new_menus_);
}

}  // namespace
}  // namespace zedar
