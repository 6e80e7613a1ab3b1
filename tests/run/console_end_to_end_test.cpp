// The program's screen output when standard output is a pipe: plain lines
// without "/P", an ANSI stream of the preview with it.
#include <gtest/gtest.h>

#include <string>

#include "pc/terminal_model.hpp"
#include "support/bbs_tree.hpp"

namespace zedar {
namespace {

using testing::BbsTree;

class ScreenOutputTest : public ::testing::Test {
protected:
    ScreenOutputTest() {
        tree.write("ZEDAR.CFG", "\"" + tree.base_path() + "\"\r\n\"Pipe BBS\"\r\n10\r\n");
        tree.make_directory("MWORK");
        tree.make_directory("DISPLAY");
    }
    BbsTree tree;
};

TEST_F(ScreenOutputTest, WithoutPreviewAPipeGetsTheBannerAsAPlainLine) {
    const auto run = tree.run({});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.output, "ZEDAR V1.0a\n");
}

TEST_F(ScreenOutputTest, MessagesArePlainLinesToo) {
    BbsTree empty;
    const auto missing = empty.run({});
    EXPECT_EQ(missing.output, "ZEDAR V1.0a\nI can not find the ZEDAR.CFG, Configuration file!\n");

    tree.write("ZEDAR.CFG", "\"" + tree.base_path() + "NOWHERE\\\"\r\n\"Pipe BBS\"\r\n10\r\n");
    const auto stopped = tree.run({});
    EXPECT_EQ(stopped.output, "ZEDAR V1.0a\nError! Exiting program!\n");
}

TEST_F(ScreenOutputTest, PreviewIntoAPipeIsAnAnsiStreamOfAnOrdinaryScreen) {
    const auto run = tree.run({"/P"});
    EXPECT_EQ(run.exit_code, 0);
    ASSERT_NE(run.output.find('\x1b'), std::string::npos);
    testing_terminal::TerminalModel terminal(80, 25);
    terminal.feed(run.output);
    EXPECT_TRUE(terminal.faults().empty()) << terminal.faults().front();
    EXPECT_EQ(terminal.cell(1, 2).glyph, "0");  // the title line's [010]
    // The stream ends with the colours reset, not with a line end.
    EXPECT_EQ(run.output.substr(run.output.size() - 4), "\x1b[0m");
}

TEST_F(ScreenOutputTest, PreviewGoesOnWhenTheReaderLeaves) {
    // The reader of the pipe is gone before the first menu: the menus are
    // still written and the run ends normally.
    const testing::ProgramRun run = testing::run_program(ZEDAR_BINARY, {"/P"}, tree.root(), true);
    EXPECT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_TRUE(tree.exists("DISPLAY\\DIRS10.BBS"));
    EXPECT_TRUE(tree.exists("DISPLAY\\MSG10.BBS"));
}

}  // namespace
}  // namespace zedar
