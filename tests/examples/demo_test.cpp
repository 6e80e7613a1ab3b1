// The demo of the sample BBS as a sysop starts it: on a terminal its
// preview is drawn on that terminal, sized to it, so that the last menu
// stands on the terminal as the emulated screen of that size holds it;
// with no terminal nothing is drawn, the output says why, and the menus
// are the same.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "run/console.hpp"
#include "run/run.hpp"
#include "screen/emulated_run.hpp"
#include "support/bbs_tree.hpp"
#include "support/tmux_pane.hpp"

namespace zedar {
namespace {

using testing::BbsTree;
using testing::TmuxPane;

#ifdef ZEDAR_SAMPLE_BOARD

// A copy of the built sample, which the demo writes into.
void copy_sample(const BbsTree& tree) {
    std::filesystem::copy(ZEDAR_SAMPLE_BOARD, tree.root(), std::filesystem::copy_options::recursive);
}

std::string demo_command(const BbsTree& tree) {
    return testing::shell_word(ZEDAR_CMAKE_COMMAND) + " -D zedar=" + testing::shell_word(ZEDAR_BINARY) +
           " -D viewer=" + testing::shell_word(ZEDAR_VIEW_BINARY) + " -D sample=" +
           testing::shell_word(tree.root().string()) + " -P " + testing::shell_word(ZEDAR_DEMO_SCRIPT);
}

std::string file_text(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The run of the demo made in this process on a terminal of that size.
class SizedRun {
public:
    SizedRun(const BbsTree& tree, int columns, int rows)
        : discard_(::open("/dev/null", O_WRONLY | O_CLOEXEC)),
          console_(ConsoleSetup{
              .fd = discard_, .terminal = true, .columns = columns, .rows = rows, .preview_on = true}) {
        auto here = tree.enter();
        exit_code_ = run_on_console(parse_switches("/SF /D /P"), console_).exit_code;
    }
    SizedRun(const SizedRun&) = delete;
    SizedRun& operator=(const SizedRun&) = delete;
    ~SizedRun() { ::close(discard_); }

    int exit_code() const { return exit_code_; }
    const PcDisplay& display() const { return console_.display(); }

private:
    int discard_;
    Console console_;
    int exit_code_ = -1;
};

struct PaneSize {
    const char* name;
    int columns;
    int rows;
};

void PrintTo(const PaneSize& c, std::ostream* os) { *os << c.name; }

class DemoOnATerminal : public ::testing::TestWithParam<PaneSize> {};

TEST_P(DemoOnATerminal, LeavesTheLastMenuAsTheScreenOfItsSizeHoldsIt) {
    if (!testing::tmux_available()) GTEST_SKIP() << "tmux is not installed";
    const auto [name, columns, rows] = GetParam();
    BbsTree demo;
    copy_sample(demo);
    TmuxPane pane(columns, rows);
    const auto status = pane.run(demo_command(demo), demo.root(), std::chrono::seconds(60));
    ASSERT_TRUE(status.has_value()) << "the demo did not end";
    ASSERT_EQ(*status, 0);
    const auto shown = pane.capture();
    ASSERT_TRUE(shown.faults.empty()) << shown.faults.front();

    BbsTree here;
    copy_sample(here);
    const SizedRun emulated(here, columns, rows);
    ASSERT_EQ(emulated.exit_code(), 0);
    // The demo's closing words come on the row after the one below the menu.
    const int below = emulated.display().cursor_row();
    ASSERT_LT(below + 1, rows) << "the sample's last menu leaves no room for the closing words";
    EXPECT_EQ(shown.row_text(below + 1).substr(0, 7), "The 12 ") << shown.row_text(below + 1);
    for (int row = 1; row < below; ++row) {
        for (int column = 1; column <= columns; ++column) {
            testing::expect_cell_matches(shown, emulated.display(), row, column);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Panes, DemoOnATerminal,
                         ::testing::Values(PaneSize{"OneRowShortOfThePcScreen", 80, 24},
                                           PaneSize{"PcScreen", 80, 25}, PaneSize{"LargerTerminal", 100, 30}),
                         [](const ::testing::TestParamInfo<PaneSize>& info) { return std::string(info.param.name); });

// setsid starts the demo in a session of its own, which has no terminal.
TEST(DemoWithoutATerminal, DrawsNothingSaysWhyAndWritesTheSameMenus) {
    if (!testing::tmux_available()) GTEST_SKIP() << "tmux is not installed";
    BbsTree demo;
    copy_sample(demo);
    TmuxPane pane(80, 25);
    const auto output = pane.scratch_file("output");
    const auto errors = pane.scratch_file("errors");
    const auto status = pane.run("setsid -w " + demo_command(demo) + " < /dev/null > " +
                                     testing::shell_word(output.string()) + " 2> " +
                                     testing::shell_word(errors.string()),
                                 demo.root(), std::chrono::seconds(60));
    ASSERT_TRUE(status.has_value()) << "the demo did not end";
    ASSERT_EQ(*status, 0) << file_text(errors);
    const std::string said = file_text(output) + file_text(errors);
    EXPECT_EQ(said.find('\x1b'), std::string::npos) << "a drawing went out:\n" << said;
    EXPECT_NE(said.find("There is no terminal to draw the preview on, so the menus are written without it "
                        "(zedar /SF /D).\n"),
              std::string::npos)
        << said;

    BbsTree here;
    copy_sample(here);
    ASSERT_EQ(SizedRun(here, 80, 25).exit_code(), 0);
    const auto display = here.path("BBS/DISPLAY");
    int menus = 0;
    for (const auto& entry : std::filesystem::directory_iterator(display)) {
        ++menus;
        const auto written = demo.path("BBS/DISPLAY") / entry.path().filename();
        EXPECT_EQ(file_text(written), file_text(entry.path())) << entry.path().filename();
    }
    EXPECT_EQ(menus, 12);
}

#endif

}  // namespace
}  // namespace zedar
