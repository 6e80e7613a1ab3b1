// Both ways a menu's new content reaches its name: an unnamed temporary
// file given a name just before the rename, and, where the file system has
// no unnamed files, a named one from the start. Either way a finished menu
// replaces the old one with its mode kept, a menu cut short leaves the old
// one as it was, and nothing else is left in the directory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "base/error_stop.hpp"
#include "host/host_files.hpp"
#include "support/bbs_tree.hpp"
#include "support/preloaded_run.hpp"
#include "support/small_board.hpp"

namespace zedar {
namespace {

struct Way {
    const char* name;
    bool unnamed;
};

class ReplacementWay : public ::testing::TestWithParam<Way> {
protected:
    ReplacementWay() : here_(tree_.enter()) {
        tree_.write("DISPLAY/DIRS10.BBS", "old");
        ::chmod(tree_.path("DISPLAY/DIRS10.BBS").c_str(), 0640);
    }
    ReplacementDirectory::Temporaries temporaries() const {
        return GetParam().unnamed ? ReplacementDirectory::Temporaries::unnamed_where_possible
                                  : ReplacementDirectory::Temporaries::named;
    }

    unsigned mode() const {
        struct stat status {};
        ::stat(tree_.path("DISPLAY/DIRS10.BBS").c_str(), &status);
        return status.st_mode & 07777u;
    }

    testing::BbsTree tree_;
    testing::WorkingDirectory here_;
};

TEST_P(ReplacementWay, FinishedFileReplacesTheOldOneAndLeavesNothingElse) {
    {
        ReplacementDirectory display("DISPLAY", temporaries());
        std::unique_ptr<ByteSink> menu = display.replace("DIRS10.BBS");
        menu->write_bytes("new", 3);
        menu->commit();
        display.flush();
    }
    EXPECT_EQ(tree_.read("DISPLAY/DIRS10.BBS"), "new");
    EXPECT_EQ(mode(), 0640u);
    EXPECT_EQ(tree_.listing(), (std::vector<std::string>{"DISPLAY", "DISPLAY/DIRS10.BBS"}));
}

TEST_P(ReplacementWay, FileCutShortLeavesTheOldOneAndNothingElse) {
    {
        ReplacementDirectory display("DISPLAY", temporaries());
        std::unique_ptr<ByteSink> menu = display.replace("DIRS10.BBS");
        menu->write_bytes("half", 4);
        // While it is written, the unnamed file is nowhere to be seen; the
        // named one lies beside the menu.
        EXPECT_EQ(tree_.listing().size(), GetParam().unnamed ? 2u : 3u);
    }
    EXPECT_EQ(tree_.read("DISPLAY/DIRS10.BBS"), "old");
    EXPECT_EQ(tree_.listing(), (std::vector<std::string>{"DISPLAY", "DISPLAY/DIRS10.BBS"}));
}

#ifdef ZEDAR_FAILING_FCHMOD
// The program on a file system without unnamed files, where the new menu
// cannot be given the old one's mode: the named temporary file made for it
// goes with the error stop, and the old menu stays. The old menu's mode has
// bits no new file is made with (execute), so it must be set.
TEST(NamedTemporaryWithoutItsMode, GoesWithTheErrorStop) {
#ifdef ZEDAR_UNDER_EMULATOR
    // The preload reaches the emulator and the shell before the program,
    // whose loaders each complain of it on standard error.
    GTEST_SKIP() << "a library preloaded into the program under an emulator";
#endif
    testing::BbsTree tree;
    testing::make_flat_board(tree);
    tree.write("DISPLAY/DIRS10.BBS", "old");
    ASSERT_EQ(::chmod(tree.path("DISPLAY/DIRS10.BBS").c_str(), 0700), 0);
    const std::vector<std::string> before = tree.listing();

    testing::ProgramRun run = testing::run_with_preloaded(tree, ZEDAR_FAILING_FCHMOD);

    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.errors, "zedar: " + tree.base_path() + "DISPLAY\\DIRS10.BBS: " + std::strerror(EIO) + "\n");
    EXPECT_EQ(tree.listing(), before);
    EXPECT_EQ(tree.read("DISPLAY/DIRS10.BBS"), "old");
}
#endif

INSTANTIATE_TEST_SUITE_P(Ways, ReplacementWay,
                         ::testing::Values(Way{"UnnamedTemporary", true}, Way{"NamedTemporary", false}),
                         [](const ::testing::TestParamInfo<Way>& info) { return info.param.name; });

}  // namespace
}  // namespace zedar
