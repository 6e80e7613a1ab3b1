#pragma once
// The fixture of the tests that stop runs part-way (signals, SIGKILL): the
// largest board with twenty levels, every menu already there in an old
// version, and the real program started on it in the background.
#include <map>
#include <string>
#include <vector>

#include "robustness/large_board.hpp"
#include "support/bbs_tree.hpp"
#include "support/started_program.hpp"

namespace zedar::testing {

template <class GoogleTest>
class TwentyLevelRuns : public GoogleTest {
protected:
    void SetUp() override {
        board_.levels = twenty_levels();
        files_ = menu_files_in_order(board_.levels);
        old_menus_ = old_menus(files_);
        write_large_board(tree_, board_);
    }

    StartedProgram start() const {
        return StartedProgram(ZEDAR_BINARY, {"/D"}, tree_.root(), tree_.path("output.txt"), tree_.path("error.txt"));
    }

    BbsTree tree_;
    LargeBoard board_;
    std::vector<std::string> files_;
    std::map<std::string, std::string> old_menus_;
    std::map<std::string, std::string> new_menus_;
};

}  // namespace zedar::testing
