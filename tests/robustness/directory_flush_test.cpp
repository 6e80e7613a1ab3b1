// The renames of a run are flushed to the disk with DISPLAY itself, once,
// after the last one: a menu the run reported written survives a power cut.
// The same holds when the error stop ends the run after some menus. Shown
// with a trace of the run's system calls.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "robustness/large_board.hpp"
#include "support/bbs_tree.hpp"

namespace zedar {
namespace {

struct FlushCase {
    const char* name;
    std::function<void(const testing::BbsTree&)> prepare;
    int exit_code;
    int renames;
};

const std::vector<FlushCase> flush_cases = {
    {"CompleteRun", [](const testing::BbsTree&) {}, 0, 6},
    {"ErrorStopAfterSomeMenus",
     [](const testing::BbsTree& tree) { ::mkfifo(tree.path("DISPLAY/MSG20.BBS").c_str(), 0666); }, 1, 4},
};

class DirectoryFlush : public ::testing::TestWithParam<FlushCase> {};

TEST_P(DirectoryFlush, OnceAfterTheLastRename) {
    if (::access("/usr/bin/strace", X_OK) != 0) GTEST_SKIP() << "no strace to trace the run with";
    testing::BbsTree tree;
    testing::write_large_board(tree, {.areas = 5, .conferences = 5, .doors = 2, .levels = {10, 20}});
    GetParam().prepare(tree);

    testing::ProgramRun run = tree.run_binary(
        "/usr/bin/strace", {"-f", "-y", "-qq", "-e", "trace=fsync,fdatasync,renameat,renameat2,rename", "-o",
                            tree.path("trace").string(),
                            // A sanitized build's leak check cannot work under a tracer.
                            "-E", "ASAN_OPTIONS=detect_leaks=0", ZEDAR_BINARY, "/D"});
    if (run.exit_code != GetParam().exit_code && run.errors.find("ptrace") != std::string::npos)
        GTEST_SKIP() << "strace may not trace here: " << run.errors;

    ASSERT_EQ(run.exit_code, GetParam().exit_code) << run.errors;
    const std::string display = tree.path("DISPLAY").string() + ">";
    std::istringstream trace(tree.read("trace"));
    int renames = 0;
    int flushes_after_last_rename = 0;
    for (std::string line; std::getline(trace, line);) {
        if (line.find("rename") != std::string::npos && line.find(" = 0") != std::string::npos) {
            ++renames;
            flushes_after_last_rename = 0;
        }
        if (line.find("fsync(") != std::string::npos && line.find(display + ")") != std::string::npos) {
            EXPECT_NE(line.find(") = 0"), std::string::npos) << line;
            ++flushes_after_last_rename;
        }
    }
    EXPECT_EQ(renames, GetParam().renames);
    EXPECT_EQ(flushes_after_last_rename, 1) << tree.read("trace");
}

INSTANTIATE_TEST_SUITE_P(Runs, DirectoryFlush, ::testing::ValuesIn(flush_cases),
                         [](const ::testing::TestParamInfo<FlushCase>& info) { return info.param.name; });

}  // namespace
}  // namespace zedar
