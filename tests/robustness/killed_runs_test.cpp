// Runs of a large board killed with SIGKILL at random moments, as the
// kernel's out-of-memory killer or a power cut ends them: no handler runs.
// Every menu is then its old or its complete new version, the new ones
// those written first; the only thing a killed run may leave is the
// temporary file of the menu it was renaming at that instant (its content
// has no name until just before the rename), and the next clean run
// removes it, leaving DISPLAY exactly the new menus.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "robustness/large_board.hpp"
#include "robustness/twenty_level_runs.hpp"
#include "support/bbs_tree.hpp"
#include "support/started_program.hpp"

namespace zedar {
namespace {

using Clock = std::chrono::steady_clock;
using testing::StartedProgram;

constexpr int kills = 30;

class KilledRuns : public testing::TwentyLevelRuns<::testing::Test> {
protected:
    // A menu's temporary file: ".<menu>.<process>-<n>.tmp".
    bool is_temporary(const std::string& name) const {
        for (const std::string& menu : files_)
            if (name.starts_with("." + menu + ".") && name.ends_with(".tmp")) return true;
        return false;
    }

    // How many menus, in the order written, are new before the first old
    // one; fails the test where a menu is neither or DISPLAY holds anything
    // but the menus and a temporary file.
    std::size_t menus_written() const {
        std::map<std::string, std::string> display = testing::directory_content(tree_.path("DISPLAY"));
        for (auto entry = display.begin(); entry != display.end();) {
            const bool temporary = is_temporary(entry->first);
            EXPECT_TRUE(old_menus_.count(entry->first) || temporary) << entry->first << " was left in DISPLAY";
            entry = temporary ? display.erase(entry) : std::next(entry);
        }
        return testing::menus_new_before_old(display, files_, old_menus_, new_menus_);
    }
};

TEST_F(KilledRuns, LeaveEveryMenuOldOrNewAndTheNextRunLeavesNoTemporaryFile) {
    // A clean run gives the new menus and how long a run takes here, the
    // span the kills are spread over.
    const Clock::time_point started = Clock::now();
    ASSERT_EQ(start().wait(), 0) << tree_.read("error.txt");
    const auto run_time = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
    new_menus_ = testing::directory_content(tree_.path("DISPLAY"));
    ASSERT_EQ(new_menus_.size(), files_.size());

    const unsigned seed = std::random_device{}();
    RecordProperty("seed", static_cast<int>(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::chrono::microseconds::rep> moment(0, run_time.count());
    int cut_while_writing = 0;
    for (int i = 0; i < kills; ++i) {
        SCOPED_TRACE("kill " + std::to_string(i + 1) + " of seed " + std::to_string(seed));
        testing::write_files(tree_.path("DISPLAY"), old_menus_);
        StartedProgram run = start();
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        run.send(SIGKILL);
        const int status = run.wait();
        EXPECT_TRUE(status == 128 + SIGKILL || status == 0) << status;
        const std::size_t written = menus_written();
        if (written > 0 && written < files_.size()) ++cut_while_writing;
        if (HasFailure()) return;
    }
    // Kills that all came before the first menu or after the last would
    // prove nothing about a menu cut off halfway.
    EXPECT_GT(cut_while_writing, 0);
    RecordProperty("cut_while_writing", cut_while_writing);

    EXPECT_EQ(start().wait(), 0);
    EXPECT_EQ(testing::directory_content(tree_.path("DISPLAY")), new_menus_);
}

}  // namespace
}  // namespace zedar
