// The temporary BBS tree that the end-to-end tests are built on.
#include "support/bbs_tree.hpp"

#include <gtest/gtest.h>

namespace zedar::testing {
namespace {

// The path is copied out of the inner block because the tree is gone by the time its removal is
// checked. Writing to MWORK\FAREA.DAT creates the missing MWORK, and the same file is then read
// back with a forward slash.
TEST(BbsTree, RemovesItselfWithEverythingInIt) {
    std::filesystem::path root;
    {
        BbsTree tree;
        root = tree.root();
        tree.write("MWORK\\FAREA.DAT", "abc");
        tree.make_directory("display");
        ASSERT_EQ(tree.read("MWORK/FAREA.DAT"), "abc");
        EXPECT_EQ(tree.listing(), (std::vector<std::string>{"MWORK", "MWORK/FAREA.DAT", "display"}));
    }
    EXPECT_FALSE(std::filesystem::exists(root));
}

TEST(BbsTree, EnterLeavesTheDirectoryAtTheEnd) {
    std::filesystem::path before = std::filesystem::current_path();
    BbsTree tree;
    tree.make_directory("BBS");
    {
        // The returned object must be kept in a named variable: the old directory comes back when
        // it is destroyed, here at the closing brace.
        auto inside = tree.enter("BBS");
        EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(tree.path("BBS")));
    }
    EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST(BbsTree, RunsTheProgramInTheTree) {
    BbsTree tree;
    ProgramRun run = tree.run({});
    // A fresh tree holds no ZEDAR.CFG, so the program stops with code 2.
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_NE(run.output.find("I can not find the ZEDAR.CFG, Configuration file!\n"), std::string::npos);

    ProgramRun missing = tree.run_binary("/nonexistent/zedar", {});
    EXPECT_EQ(missing.exit_code, 127);
    EXPECT_EQ(missing.output, "");
}

}  // namespace
}  // namespace zedar::testing
