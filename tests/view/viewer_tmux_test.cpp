// zedar-view in a real terminal: a tmux pane whose terminal is the viewer's
// input and output. What the pane shows while the viewer waits for a key,
// and after it, is compared cell by cell with the emulated screen; the keys
// are typed into the pane; the terminal's settings are read back with stty
// after the viewer has ended, however it ended.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "pc/cp437.hpp"
#include "pc/pc_display.hpp"
#include "support/bbs_tree.hpp"
#include "support/tmux_pane.hpp"
#include "view/menu_fixtures.hpp"
#include "view/menu_screen.hpp"
#include "view/status_row.hpp"
#include "view/viewer_pane.hpp"
#include "view/viewer_runs.hpp"

namespace zedar {
namespace {

using testing::BbsTree;
using testing::PaneCapture;
using view_testing::ViewerPane;

// Runs the viewer in a tmux pane and holds what the pane shows against an Emulated screen drawn
// from the same menu files. The usual course is to start a shell line made by command, wait until
// the bottom row shows the position, type keys, wait for the end, then compare the cells and read
// the saved stty output. The fixtures write the sample menus and skip the tests where tmux is
// missing. Waiting before typing matters, since the keys are meant for a viewer that is already
// up.
constexpr std::array<int, 16> foreground_sgr = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
// Both tables are indexed by the colour bits of a PC attribute, whose order differs from that of
// the SGR codes. Attribute 0x1E has foreground 14, which is 93, and background 1, which is 44.
constexpr std::array<int, 8> background_sgr = {40, 44, 42, 46, 41, 45, 43, 47};

// The emulated screen of the viewer: a menu from a clear, the status row.
struct Emulated {
    // The menu is drawn through screen but read back from display. Members are initialised in the
    // order they are declared, so display has to stay declared before screen.
    Emulated(int columns, int rows, const std::string& menu, const std::string& status)
        : display(columns, rows), screen(display) {
        screen.start_file();
        screen.draw(menu);
        show_status_row(display, status);
    }
    PcDisplay display;
    MenuScreen screen;
};

// The assertions here are fatal only to this function: the first wrong cell ends the comparison,
// so a shifted screen gives one failure rather than up to 2000 in an 80 by 25 pane, and the
// calling test goes on.
void expect_rows_match(const PaneCapture& pane, const PcDisplay& display, int first_row, int last_row) {
    ASSERT_TRUE(pane.faults.empty()) << pane.faults.front();
    for (int row = first_row; row <= last_row; ++row) {
        for (int column = 1; column <= display.columns(); ++column) {
            const auto character = display.character_at(row, column);
            const auto attribute = display.attribute_at(row, column);
            const auto& shown = pane.at(row, column);
            // Adds the cell's place to a failure, which would otherwise give only the two
            // differing values.
            SCOPED_TRACE("row " + std::to_string(row) + ", column " + std::to_string(column));
            ASSERT_EQ(shown.glyph, cp437_utf8(character));
            // The mask keeps three bits of the background and drops the attribute's top bit, so
            // the index stays within the eight entries.
            ASSERT_EQ(shown.background, background_sgr[(attribute >> 4) & 7]);
            // A space has no ink, so a different foreground there cannot be seen and is not held
            // against the viewer; its background still is.
            if (character != ' ') {
                ASSERT_EQ(shown.foreground, foreground_sgr[attribute & 15]);
            }
        }
    }
}

// The same, as a question, for waiting until the pane shows the display.
bool shows_display(const PaneCapture& pane, const PcDisplay& display) {
    // Answers with a plain bool because a mismatch is normal while waiting; an assertion here
    // would fail the test on the first early look. Unlike expect_rows_match it does not look at
    // the capture's faults.
    for (int row = 1; row <= display.rows(); ++row) {
        for (int column = 1; column <= display.columns(); ++column) {
            const auto character = display.character_at(row, column);
            const auto attribute = display.attribute_at(row, column);
            const auto& shown = pane.at(row, column);
            if (shown.glyph != cp437_utf8(character) || shown.background != background_sgr[(attribute >> 4) & 7] ||
                (character != ' ' && shown.foreground != foreground_sgr[attribute & 15]))
                return false;
        }
    }
    return true;
}

std::string row_text(const PaneCapture& pane, int row) {
    std::string text = pane.row_text(row);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is
    // erased. For "ab  " it gives 1, and the erasing starts at 2.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The words of `stty -a`: the terminal is as the shell had it when the line
// discipline edits lines and echoes again.
void expect_terminal_given_back(const std::filesystem::path& stty_output) {
    std::ifstream file(stty_output);
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function. A file that is missing reads as empty, which the next check
    // catches.
    const std::string settings((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(settings.empty()) << "stty did not run";
    std::istringstream words(settings);
    std::vector<std::string> flags;
    for (std::string word; words >> word;) flags.push_back(word);
    // Whole words are compared because stty writes a setting that is off with a minus in front: a
    // search for the text echo would also find -echo and echoe.
    const auto has = [&flags](const char* flag) { return std::find(flags.begin(), flags.end(), flag) != flags.end(); };
    EXPECT_TRUE(has("icanon")) << settings;
    EXPECT_TRUE(has("echo")) << settings;
    EXPECT_FALSE(has("-icanon")) << settings;
    EXPECT_FALSE(has("-echo")) << settings;
}

class ViewerInTmux : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip has to be in SetUp: googletest then leaves out the test's body, which would
        // otherwise run with display_ empty.
        if (!testing::tmux_available()) GTEST_SKIP() << "tmux is not installed";
        display_ = view_testing::write_sample_menus(tree_, view_testing::sample_lists(40), {10});
    }

    // The expected screen comes from the file as written to the tree, so a change to the sample
    // menus needs no change to the tests.
    std::string menu(const char* name) const { return tree_.read(std::string("DISPLAY/") + name); }

    // The viewer on the files, then stty into the pane's scratch directory.
    // A trap keeps the shell alive through a Ctrl-C meant for the viewer.
    std::string command(ViewerPane& pane, const std::vector<std::string>& files) const {
        // The trap runs a command instead of being empty, because a child inherits an ignored
        // signal but gets a trapped one back at its default. An empty trap would make the viewer
        // start with Ctrl-C ignored.
        std::string line = "trap true INT; " + testing::shell_word(view_testing::viewer_binary());
        for (const auto& file : files) line += " " + testing::shell_word(file);
        // The status is saved first because stty sets $? anew; the subshell at the end makes the
        // viewer's status that of the whole line again.
        return line + "; status=$?; stty -a > " + testing::shell_word(pane.scratch_file("stty").string()) +
               "; (exit $status)";
    }

    static auto shows(int row, const std::string& text) {
        // Captures by value, since the predicate is used after shows has returned. It looks for a
        // part of the row, so a position such as "1/3  " is enough without the rest of the status
        // text.
        return [row, text](const PaneCapture& pane) { return pane.row_text(row).find(text) != std::string::npos; };
    }

    BbsTree tree_;
    // The directory the panes start in, which lets the tests pass the menus by their bare names.
    std::filesystem::path display_;
};

struct PaneSize {
    const char* name;
    int columns;
    int rows;
};

void PrintTo(const PaneSize& c, std::ostream* os) { *os << c.name; }

// Takes SetUp and the helpers from ViewerInTmux and adds only GetParam, so the plain and the sized
// tests share one setup.
class ViewerInTmuxSized : public ViewerInTmux, public ::testing::WithParamInterface<PaneSize> {};

TEST_P(ViewerInTmuxSized, WaitsOnEachMenuWithItsNameThenShowsTheNext) {
    const auto [name, columns, rows] = GetParam();
    ViewerPane pane(columns, rows);
    pane.start(command(pane, {"DIRS10.BBS", "MSG10.BBS"}), display_);

    // The status row is the last row of the pane, so it moves with the pane's size. The capture
    // that met the condition is the one compared below, not a later one.
    const auto waiting = pane.wait_until(shows(rows, "1/2  " + std::string(key_legend)));
    ASSERT_TRUE(waiting.has_value()) << "the viewer never waited:\n" << pane.capture().row_text(rows);
    Emulated first(columns, rows, menu("DIRS10.BBS"), status_text("DIRS10.BBS", 1, 2, key_legend));
    expect_rows_match(*waiting, first.display, 1, rows);

    // From the first of two menus Space leads to the last, where the viewer ends without a further
    // key. That is why the end is awaited next and not another status row.
    pane.send_keys({"Space"});
    const auto status = pane.wait_for_end();
    ASSERT_TRUE(status.has_value()) << "the viewer did not end after the last file";
    EXPECT_EQ(*status, 0);
    const auto shown = pane.capture();
    // The last menu's status row has its name and position but an empty prompt, as no key is
    // awaited there.
    Emulated second(columns, rows, menu("MSG10.BBS"), status_text("MSG10.BBS", 2, 2, ""));
    expect_rows_match(shown, second.display, 1, rows);
    // stty writes to a file, so nothing has moved the cursor since the viewer left it. Column 1
    // lets the shell's next output begin at the start of a line.
    EXPECT_EQ(shown.cursor_row, second.display.cursor_row());
    EXPECT_EQ(shown.cursor_column, 1);
    expect_terminal_given_back(pane.scratch_file("stty"));
}

// In the larger pane the cells to the right of an 80 column menu and the rows below it are
// compared as well, and the status row is expected in row 30.
INSTANTIATE_TEST_SUITE_P(Panes, ViewerInTmuxSized,
                         ::testing::Values(PaneSize{"PcScreen", 80, 25}, PaneSize{"LargerTerminal", 100, 30}),
                         [](const ::testing::TestParamInfo<PaneSize>& info) { return std::string(info.param.name); });

TEST_F(ViewerInTmux, QuitsWithQLeavingTheMenuAndClearingTheStatusRow) {
    ViewerPane pane(80, 25);
    pane.start(command(pane, {"DOOR10.BBS", "DIRS10.BBS", "MSG10.BBS"}), display_);
    ASSERT_TRUE(pane.wait_until(shows(25, "1/3  ")).has_value());
    pane.send_keys({"q"});
    const auto status = pane.wait_for_end();
    ASSERT_TRUE(status.has_value()) << "q did not quit";
    EXPECT_EQ(*status, 0);
    Emulated door(80, 25, menu("DOOR10.BBS"), "");
    // After q the menu stays but the status row goes, so the expected screen is cleared with the
    // viewer's own function.
    clear_status_row(door.display);
    const auto shown = pane.capture();
    expect_rows_match(shown, door.display, 1, 25);
    // States the blank row outright, since the comparison above relies on clear_status_row for
    // both sides.
    EXPECT_EQ(row_text(shown, 25), "");
    expect_terminal_given_back(pane.scratch_file("stty"));
}

// The keys that move among the menus of two levels. The keys go to the
// pane together, as a quick typist's do; once the status row shows where
// they lead, q ends the viewer there, and the menu left on the terminal is
// the one they led to.
struct MoveCase {
    const char* name;
    std::vector<std::string> keys;  // tmux key names
    int shown;                      // the menu they lead to, from 1
    std::string prompt;             // the status row's after the position; empty: the viewer has ended
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class ViewerKeysInTmux : public ViewerInTmux, public ::testing::WithParamInterface<MoveCase> {
protected:
    // Replaces the setup of ViewerInTmux without calling it, so the check for tmux is repeated.
    // Levels 10 and 20 give the six menus that two_levels names.
    void SetUp() override {
        if (!testing::tmux_available()) GTEST_SKIP() << "tmux is not installed";
        display_ = view_testing::write_sample_menus(tree_, view_testing::sample_lists(40), {10, 20});
    }
};

// The order fixes the numbers in the cases: MSG20.BBS is the fifth, so a case leading there has
// shown 5. Adding a menu also means changing the total of 6 in the test.
const std::vector<std::string> two_levels = {"DIRS10.BBS", "MSG10.BBS", "DOOR10.BBS",
                                              "DIRS20.BBS", "MSG20.BBS", "DOOR20.BBS"};

TEST_P(ViewerKeysInTmux, LeadToTheirMenu) {
    const auto& c = GetParam();
    ViewerPane pane(80, 25);
    pane.start(command(pane, two_levels), display_);
    ASSERT_TRUE(pane.wait_until(shows(25, "1/6  ")).has_value()) << pane.capture().row_text(25);
    pane.send_keys(c.keys);
    const std::string& name = two_levels[static_cast<std::size_t>(c.shown - 1)];
    // An empty prompt stands for keys that lead to the last menu: the viewer ends by itself, its
    // status row stays, and there is no q to type.
    if (c.prompt.empty()) {
        const auto status = pane.wait_for_end();
        ASSERT_TRUE(status.has_value()) << "the viewer did not end on the last menu";
        EXPECT_EQ(*status, 0);
        const Emulated last(80, 25, menu(name.c_str()), status_text(name, c.shown, 6, ""));
        expect_rows_match(pane.capture(), last.display, 1, 25);
        return;
    }
    const std::string status = status_text(name, c.shown, 6, c.prompt);
    // The row can match before all the keys are taken: Down, Down, Up passes menu 2 on the way to
    // 3 and back to 2. The q typed next comes behind the remaining keys, so the final menu is
    // still the one they all lead to.
    const auto waiting = pane.wait_until(shows(25, status));
    ASSERT_TRUE(waiting.has_value()) << pane.capture().row_text(25);
    // The wait accepts the text anywhere in the row. This compares the whole row, so remains of a
    // longer earlier prompt would fail.
    EXPECT_EQ(row_text(*waiting, 25), status);
    pane.send_keys({"q"});
    const auto ended = pane.wait_for_end();
    ASSERT_TRUE(ended.has_value()) << "q did not quit";
    EXPECT_EQ(*ended, 0);
    Emulated left(80, 25, menu(name.c_str()), "");
    clear_status_row(left.display);
    expect_rows_match(pane.capture(), left.display, 1, 25);
    expect_terminal_given_back(pane.scratch_file("stty"));
}

const std::string legend(key_legend);

// Level keys build on where the earlier ones led. In LevelThenD, 20 and Enter show menu 4, then 10
// and d go back to menu 1. LevelThenO goes from menu 1 straight to 6, the last, so its prompt is
// empty. A level or kind that is not there leaves the menu as it was and says so in the prompt:
// KindNotShown stays on 4.
INSTANTIATE_TEST_SUITE_P(
    Keys, ViewerKeysInTmux,
    ::testing::Values(MoveCase{"DownDownUp", {"Down", "Down", "Up"}, 2, legend},
                      MoveCase{"PageDownPageDownPageUp", {"NPage", "NPage", "PPage"}, 2, legend},
                      MoveCase{"SpaceSpaceBackspace", {"Space", "Space", "BSpace"}, 2, legend},
                      MoveCase{"NThenP", {"n", "n", "p"}, 2, legend},
                      MoveCase{"BackFromTheFirstStays", {"p"}, 1, legend},
                      MoveCase{"HomeIsTheFirst", {"Space", "Space", "Home"}, 1, legend},
                      MoveCase{"SmallGIsTheFirst", {"Space", "Space", "g"}, 1, legend},
                      MoveCase{"EndIsTheLastAndTheEnd", {"End"}, 6, ""},
                      MoveCase{"CapitalGIsTheLastAndTheEnd", {"G"}, 6, ""},
                      MoveCase{"OIsTheDoorsOfTheLevelShown", {"o"}, 3, legend},
                      MoveCase{"MIsTheConferencesOfTheLevelShown", {"2", "0", "Enter", "m"}, 5, legend},
                      MoveCase{"LevelThenEnter", {"2", "0", "Enter"}, 4, legend},
                      MoveCase{"LevelThenD", {"2", "0", "Enter", "1", "0", "d"}, 1, legend},
                      MoveCase{"LevelThenO", {"2", "0", "o"}, 6, ""},
                      MoveCase{"LevelBeingTyped", {"2", "0"}, 1, "level 20: Enter, or d/m/o for DIRS/MSG/DOOR"},
                      MoveCase{"LevelNotShown", {"3", "0", "Enter"}, 1, "no menu of level 30"},
                      MoveCase{"KindNotShown", {"2", "0", "Enter", "3", "0", "m"}, 4, "no MSG menu of level 30"}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// A terminal that cannot place the cursor would show escape sequences, not
// menus: the viewer draws nothing there and names the ways that need none.
struct DumbCase {
    const char* name;
    const char* setting;  // the shell words that give the viewer its TERM
    // The reason as the message gives it in parentheses, which differs from the shell words when
    // TERM is unset.
    const char* term_shown;
};

void PrintTo(const DumbCase& c, std::ostream* os) { *os << c.name; }

class ViewerOnADumbTerminal : public ViewerInTmux, public ::testing::WithParamInterface<DumbCase> {};

TEST_P(ViewerOnADumbTerminal, RefusesToDrawAndPointsToAnsAndHtml) {
    ViewerPane pane(80, 25);
    const auto errors = pane.scratch_file("errors");
    // The setting stands before the command, so it holds for the viewer alone and the pane's shell
    // keeps its own TERM. Standard error goes to a file so that the message does not appear in the
    // pane.
    const auto status = pane.run(std::string(GetParam().setting) + " " +
                                     testing::shell_word(view_testing::viewer_binary()) + " DIRS10.BBS 2> " +
                                     testing::shell_word(errors.string()),
                                 display_);
    ASSERT_TRUE(status.has_value()) << "the viewer did not end";
    EXPECT_EQ(*status, 1);
    std::ifstream file(errors);
    const std::string said((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The whole output is compared, final newline included, so anything more on standard error
    // fails too.
    EXPECT_EQ(said, std::string("zedar-view: the terminal cannot place the cursor to draw menus (") +
                        GetParam().term_shown +
                        "); zedar-view --ans FILE writes a menu as ANSI art, zedar-view --html DIRECTORY every "
                        "menu as a web page\n");
    const auto shown = pane.capture();
    // With the message in the file, blank rows show that the viewer sent no visible text to the
    // terminal.
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(row_text(shown, row), "") << "row " << row;
}

// An assignment can change TERM but not remove it, hence env -u for the second case.
INSTANTIATE_TEST_SUITE_P(Terminals, ViewerOnADumbTerminal,
                         ::testing::Values(DumbCase{"Dumb", "TERM=dumb", "TERM=dumb"},
                                           DumbCase{"Unset", "env -u TERM", "TERM is not set"}),
                         [](const ::testing::TestParamInfo<DumbCase>& info) { return std::string(info.param.name); });

TEST_F(ViewerInTmux, ArrowKeyIsOneKey) {
    ViewerPane pane(80, 25);
    pane.start(command(pane, {"DOOR10.BBS", "DIRS10.BBS", "MSG10.BBS"}), display_);
    ASSERT_TRUE(pane.wait_until(shows(25, "1/3  ")).has_value());
    pane.send_keys({"Down"});
    // Down arrives as three bytes, the first of them Escape. Reaching 2/3 shows that they were
    // taken as one step, not as Escape and two more keys.
    ASSERT_TRUE(pane.wait_until(shows(25, "2/3  ")).has_value()) << pane.capture().row_text(25);
    pane.send_keys({"q"});
    ASSERT_TRUE(pane.wait_for_end().has_value());
}

// Into a file or a pager the keys are not the viewer's to take.
TEST_F(ViewerInTmux, WaitsForNothingWhenItsOutputIsNoTerminal) {
    ViewerPane pane(80, 25);
    const auto output = pane.scratch_file("out");
    // Only the output is redirected; the input is still the pane's terminal, so keys could be
    // read. The output alone has to decide that the viewer does not wait.
    pane.start(testing::shell_word(view_testing::viewer_binary()) + " DIRS10.BBS MSG10.BBS > " +
                   testing::shell_word(output.string()),
               display_);
    const auto status = pane.wait_for_end(std::chrono::seconds(5));
    ASSERT_TRUE(status.has_value()) << "it waited for a key";
    EXPECT_EQ(*status, 0);
    std::ifstream file(output, std::ios::binary);
    const std::string drawn((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // No key was sent, so the second file's name in the output shows that the viewer went past the
    // first menu by itself.
    EXPECT_NE(drawn.find("MSG10.BBS"), std::string::npos);
}

TEST_F(ViewerInTmux, CtrlCEndsItAndGivesTheTerminalBack) {
    ViewerPane pane(80, 25);
    pane.start(command(pane, {"DIRS10.BBS", "MSG10.BBS"}), display_);
    ASSERT_TRUE(pane.wait_until(shows(25, "1/2  ")).has_value());
    pane.send_keys({"C-c"});
    const auto status = pane.wait_for_end();
    ASSERT_TRUE(status.has_value()) << "Ctrl-C did not end the viewer";
    // 128 plus 2, the number of SIGINT: the status a shell gives for a command ended by that
    // signal.
    EXPECT_EQ(*status, 130);
    expect_terminal_given_back(pane.scratch_file("stty"));
}

// Ctrl-Z hands the shell its terminal as it had it; fg draws the menu
// again over what the shell wrote meanwhile, and gives the viewer its keys
// again, one at a time: a single key, without Enter, shows the next menu.
// The shell's job control (set -m) makes the stop and the fg.
TEST_F(ViewerInTmux, CtrlZGivesTheTerminalBackAndFgDrawsTheMenuAgainAndTakesTheKeys) {
    ViewerPane pane(80, 25);
    const auto stopped = pane.scratch_file("stty-stopped");
    const std::string stopped_word = testing::shell_word(stopped.string());
    const auto go = pane.scratch_file("go");  // the shell's fg waits for it
    const std::string go_word = testing::shell_word(go.string());
    // The newlines disturb the menu on the screen, so that drawing it again can be seen. The loop
    // then holds the shell before fg until the test has looked.
    const std::string shell_while_stopped =
        "printf '\\nSTOPPED\\n\\n\\n'; until [ -e " + go_word + " ]; do sleep 0.05; done";
    // stty writes to a .part file that is renamed when complete. The test waits only for the name
    // to exist, and without the rename it could read a file still empty or half written.
    pane.start("set -m; " + testing::shell_word(view_testing::viewer_binary()) +
                   " DIRS10.BBS MSG10.BBS; stty -a > " + stopped_word + ".part && mv " + stopped_word + ".part " +
                   stopped_word + "; " + shell_while_stopped + "; fg; status=$?; stty -a > " +
                   testing::shell_word(pane.scratch_file("stty").string()) + "; (exit $status)",
               display_);
    ASSERT_TRUE(pane.wait_until(shows(25, "1/2  ")).has_value());
    pane.send_keys({"C-z"});
    // The predicate ignores the capture and uses the pane's wait only to watch for the file.
    const bool stop_seen = pane.wait_until([&stopped](const PaneCapture&) { return std::filesystem::exists(stopped); })
                               .has_value();
    ASSERT_TRUE(stop_seen) << "Ctrl-Z did not stop the viewer";
    expect_terminal_given_back(stopped);
    // The go file must not be made before this text is seen: otherwise fg could draw over it
    // between two looks and this wait would fail.
    ASSERT_TRUE(pane.wait_until([](const PaneCapture& shown) {
                        for (int row = 1; row <= shown.rows; ++row)
                            if (shown.row_text(row).starts_with("STOPPED")) return true;
                        return false;
                    }).has_value())
        << "the shell wrote nothing while the viewer was stopped";
    // The unnamed stream creates the empty file and closes it at once, which lets the shell go on
    // to fg.
    std::ofstream{go};

    const Emulated first(80, 25, menu("DIRS10.BBS"), status_text("DIRS10.BBS", 1, 2, key_legend));
    // The whole screen is awaited, since the status row alone would not show that the shell's text
    // above it is gone.
    const auto drawn_again =
        pane.wait_until([&first](const PaneCapture& shown) { return shows_display(shown, first.display); },
                        std::chrono::seconds(5));
    // When the wait runs out, the comparison names the first wrong cell. FAIL is still needed,
    // because the pane may have caught up by the time of this new capture.
    if (!drawn_again) {
        expect_rows_match(pane.capture(), first.display, 1, 25);
        FAIL() << "after fg the menu was not drawn again";
    }
    // No Enter follows: if the terminal were still editing lines, the Space would stay in its
    // buffer and the viewer would not end.
    pane.send_keys({"Space"});
    const auto status = pane.wait_for_end();
    ASSERT_TRUE(status.has_value()) << "after fg the viewer did not take a single key";
    EXPECT_EQ(*status, 0);
    expect_terminal_given_back(pane.scratch_file("stty"));
}

TEST_F(ViewerInTmux, MessageComesBelowTheMenuAtTheEnd) {
    ViewerPane pane(80, 25);
    pane.start(command(pane, {"NONE.BBS", "DOOR10.BBS"}), display_);
    const auto status = pane.wait_for_end();
    ASSERT_TRUE(status.has_value()) << "a single good file needs no key";
    // The menu that could be opened is shown, yet the one that could not still makes the status 1.
    EXPECT_EQ(*status, 1);
    const auto shown = pane.capture();
    // The missing file keeps its place in the count, so DOOR10.BBS is 2 of 2 and not 1 of 1.
    Emulated door(80, 25, menu("DOOR10.BBS"), status_text("DOOR10.BBS", 2, 2, ""));
    // The message is expected in the row where the emulated cursor rests after the menu, so the
    // menu is compared only up to the row above it.
    const int below = door.display.cursor_row();
    expect_rows_match(shown, door.display, 1, below - 1);
    EXPECT_EQ(row_text(shown, below), "zedar-view: NONE.BBS: cannot open: No such file or directory");
    // The status row is compared by itself to show that the message did not scroll or overwrite
    // it.
    expect_rows_match(shown, door.display, 25, 25);
}

}  // namespace
}  // namespace zedar
