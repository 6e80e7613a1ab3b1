// The real zedar-view: its command line, its answers to bad input (one line
// on standard error each, a non-zero exit, the good files still shown), and
// its three outputs as they leave the program.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "pc/cp437.hpp"
#include "pc/terminal_model.hpp"
#include "support/bbs_tree.hpp"
#include "view/ansi_art.hpp"
#include "view/menu_fixtures.hpp"
#include "view/viewer_runs.hpp"

namespace zedar {
namespace {

using testing::BbsTree;
using view_testing::run_viewer;
using view_testing::ViewedScreen;

// --- the command line ------------------------------------------------------

struct UsageCase {
    // Becomes part of the test's name in GoogleTest, so it must be unique in its suite and made of
    // letters and digits.
    const char* name;
    std::vector<std::string> arguments;
    // Only the middle of the line: the test puts the program's name before it and the hint about
    // --help after it.
    std::string errors;
};

// GoogleTest finds this by the parameter's type and prints the case by its name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }

class ViewerUsage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(ViewerUsage, IsAnsweredWithExitCodeTwo) {
    BbsTree tree;
    // The tree is empty, so none of the files in the cases exists. That the usage line is still
    // the only answer shows that the command line is judged before a file is opened.
    const auto run = run_viewer(GetParam().arguments, tree.root());
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, "zedar-view: " + GetParam().errors + " (zedar-view --help shows the usage)\n");
}

// An option counts only as the first word, so --ans after a file is unknown. A value joined by =
// counts as the one file or directory: "--ans=" has none, and "--html=DISPLAY" with another word
// has one too many. The word before the = must match whole, as --answer shows.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ViewerUsage,
    ::testing::Values(UsageCase{"Nothing", {}, "no menu file given"},
                      UsageCase{"OnlyTheEndOfOptions", {"--"}, "no menu file given"},
                      UsageCase{"UnknownOption", {"-x", "DIRS10.BBS"}, "unknown option -x"},
                      UsageCase{"OptionAfterAFile", {"DIRS10.BBS", "--ans"}, "unknown option --ans"},
                      UsageCase{"ControlBytesInAnOptionAreShownSafely", {"--\x1b[2J"}, "unknown option --\\x1B[2J"},
                      UsageCase{"AnsiArtOfTwoFiles", {"--ans", "A.BBS", "B.BBS"}, "--ans takes exactly one file"},
                      UsageCase{"PageOfNothing", {"--html"}, "--html takes exactly one directory"},
                      UsageCase{"JoinedToNothing", {"--ans="}, "--ans takes exactly one file"},
                      UsageCase{"JoinedAndOneMore", {"--html=DISPLAY", "MORE"}, "--html takes exactly one directory"},
                      UsageCase{"JoinedAfterAFile", {"DIRS10.BBS", "--ans=A.BBS"}, "unknown option --ans=A.BBS"},
                      UsageCase{"JoinedToAnOtherWord", {"--answer=A.BBS"}, "unknown option --answer=A.BBS"}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

#ifndef _WIN32
// A name as the viewer was given it, shown by the rule of every reason: from
// 80h up the PC's glyph, a control byte as \xNN. (On Windows a command line
// is wide text, and the bytes a name has in argv are the ANSI code page's.)
TEST(ViewerMessages, NameShowsTheBytesOfTheBbsAsGlyphsAndControlsAsHex) {
    BbsTree tree;
    // 9Ah is Ü and 9Bh is ¢ in the PC's code page, while 1Bh and 07h are control bytes. The
    // literals are split after \x9b because a hex escape takes in every hex digit that follows,
    // and would swallow the 2.
    const auto run = run_viewer({"MEN\x9aS.BBS", "\x9b" "2J.BBS", "\x1b]0;x\a.BBS"}, tree.root());
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.errors,
              "zedar-view: MEN\xC3\x9CS.BBS: cannot open: No such file or directory\n"
              "zedar-view: \xC2\xA2" "2J.BBS: cannot open: No such file or directory\n"
              "zedar-view: \\x1B]0;x\\x07.BBS: cannot open: No such file or directory\n");
}
#endif

TEST(ViewerAnswers, HelpAndVersion) {
    BbsTree tree;
    const auto help = run_viewer({"--help"}, tree.root());
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_TRUE(help.output.starts_with("Usage: zedar-view [--] FILE|DIRECTORY...")) << help.output;
    EXPECT_NE(help.output.find("--html DIRECTORY"), std::string::npos);
    // Read on an 80-column terminal with the prompt below it.
    std::size_t lines = 0;
    // Each pass takes one line up to its newline and counts it, so text after the last newline
    // fails the test instead of going uncounted.
    for (std::size_t start = 0; start < help.output.size(); ++lines) {
        const std::size_t end = help.output.find('\n', start);
        ASSERT_NE(end, std::string::npos) << "the last line has no end";
        EXPECT_LE(end - start, 79u) << help.output.substr(start, end - start);
        start = end + 1;
    }
    EXPECT_LE(lines, 24u);
    // The blank after q keeps a q inside a word from passing for the key.
    for (const char* key : {"Space", "Backspace", "Home", "End", "d, m, o", "Enter", "q "})
        EXPECT_NE(help.output.find(key), std::string::npos) << key;
    const auto version = run_viewer({"--version"}, tree.root());
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_EQ(version.output, "zedar-view (ZEDAR V1.0a)\n");
}

TEST(ViewerAnswers, FileNamedLikeAnOptionAfterTheEndOfOptions) {
    BbsTree tree;
    // One colour code and one character are enough for a menu. Without the "--" before it, the
    // name would be refused as an unknown option.
    tree.write("-P.BBS", "@X1Fx");
    const auto run = run_viewer({"--", "-P.BBS"}, tree.root());
    EXPECT_EQ(run.exit_code, 0) << run.errors;
}

// --- bad input ---------------------------------------------------------------

struct BadCase {
    const char* name;
    const char* file;
    std::string bytes;  // nothing written when empty and file names no made file
    // The reason alone; the tests put the program's name and the file's before it and a newline
    // after it.
    std::string problem;
    std::string terminal_problem = "";  // when the terminal's differs
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadMenuFile : public ::testing::TestWithParam<BadCase> {
protected:
    // GoogleTest builds a new fixture for each test, so every case starts from its own tree. The
    // parameter can already be read in the constructor. DISPLAY is made for every case, since the
    // Directory case names it without having bytes to write.
    BadMenuFile() {
        tree.make_directory("DISPLAY");
        if (!GetParam().bytes.empty()) tree.write(GetParam().file, GetParam().bytes);
    }
    BbsTree tree;
};

TEST_P(BadMenuFile, GivesOneLineAndExitCodeOneAsAnsiArt) {
    const auto run = run_viewer({"--ans", GetParam().file}, tree.root());
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, "zedar-view: " + std::string(GetParam().file) + ": " + GetParam().problem + "\n");
}

// The bad file comes first, so the good one shows that the viewer went on past it. The exit code
// stays 1 although a menu was shown.
TEST_P(BadMenuFile, IsPassedOverOnTheTerminalAndTheNextStillShown) {
    tree.write("GOOD.BBS", "@X1Fgood menu\r\n");
    const auto run = run_viewer({GetParam().file, "GOOD.BBS"}, tree.root());
    EXPECT_EQ(run.exit_code, 1);
    const auto& problem = GetParam().terminal_problem.empty() ? GetParam().problem : GetParam().terminal_problem;
    EXPECT_EQ(run.errors, "zedar-view: " + std::string(GetParam().file) + ": " + problem + "\n");
    EXPECT_NE(run.output.find("good menu"), std::string::npos);
}

// Each file with bytes should fail for one reason only. The binary one also holds @X, so its NUL
// bytes must decide, and its length of 14 is given because a plain literal would end at the first
// NUL. The long line starts with a colour code and runs to 1,048,580 bytes before its line end,
// twice the limit and a little more.
INSTANTIATE_TEST_SUITE_P(
    Files, BadMenuFile,
    ::testing::Values(
        BadCase{"Missing", "DIRS10.BBS", "", "cannot open: No such file or directory"},
        // On the terminal a directory stands for its menus.
        BadCase{"Directory", "DISPLAY", "", "is a directory, not a menu file",
                "no menu files (DIRS*.BBS, MSG*.BBS, DOOR*.BBS) in it"},
        BadCase{"BinaryBytes", "FAREA.DAT", std::string("\x05\0\0\0Games\0\0\0@X", 14),
                "not a menu file: it holds NUL bytes, as binary files do"},
        BadCase{"MegabyteLine", "BIG.BBS", "@X1F" + std::string(1024 * 1024, 'A') + "\r\n",
                "not a menu file: it has a line longer than 524288 bytes"},
        BadCase{"NoColourCode", "README", "Just some text.\r\n", "not a menu file: it holds no @X colour code"},
        BadCase{"Empty", "EMPTY.BBS", "", "cannot open: No such file or directory"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

#ifndef _WIN32
// The viewer, run as root over a board's DISPLAY, follows the board's links
// only as the run does: a link of the board's account to a file it could
// not read itself shows nothing of that file, in any output.
TEST(ViewerAsRoot, LinkOfTheBoardsAccountToARootFileIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root: the rule is for what the account could not read";
    BbsTree tree;
    tree.write("DISPLAY/DIRS10.BBS", "@X1Fthe areas\r\n");
    // It starts with a colour code, so it would be drawn as a menu if the link were followed; only
    // the rule about links can keep it out.
    tree.write("secret", "@X1Froot's own words\r\n");
    ::chmod(tree.path("secret").c_str(), 0600);
    std::filesystem::create_symlink(tree.path("secret"), tree.path("DISPLAY/DIRS30.BBS"));
    // lchown changes the owner of the link itself. chown would follow the link and give the
    // account the secret file, and there would be nothing left to refuse.
    for (const char* name : {"DISPLAY", "DISPLAY/DIRS10.BBS", "DISPLAY/DIRS30.BBS"})
        ASSERT_EQ(::lchown(tree.path(name).c_str(), 65534, 65534), 0);

    const auto art = run_viewer({"--ans", "DISPLAY/DIRS30.BBS"}, tree.root());
    const auto page = run_viewer({"--html", "DISPLAY"}, tree.root());

    EXPECT_EQ(art.exit_code, 1);
    EXPECT_NE(art.errors.find("DISPLAY/DIRS30.BBS: symbolic link not followed"), std::string::npos) << art.errors;
    for (const auto* run : {&art, &page}) EXPECT_EQ(run->output.find("root's own words"), std::string::npos);
    EXPECT_NE(page.output.find("the areas"), std::string::npos);
}
#endif

// Which of the names the last row showed, one after the other: the terminal
// is fed byte by byte and its last row looked at after each. (The renderer
// sends only the cells that change, so a row passes through mixtures of two
// names on its way from one to the other.)
std::vector<std::string> names_shown(const std::string& output, const std::vector<std::string>& names_to_see) {
    testing_terminal::TerminalModel terminal(80, 25);
    std::vector<std::string> names;
    for (const char byte : output) {
        terminal.feed(std::string_view(&byte, 1));
        std::string row;
        for (int column = 1; column <= 80; ++column) row += terminal.cell(25, column).glyph;
        // On a blank row find_last_not_of gives npos, and npos + 1 is 0, so the whole row is
        // erased and the next line works on an empty string.
        row.erase(row.find_last_not_of(' ') + 1);
        row.erase(0, row.find_first_not_of(' '));
        const bool known = std::find(names_to_see.begin(), names_to_see.end(), row) != names_to_see.end();
        // A name stays on the row for many bytes and is noted once, but it would be noted again if
        // it came back after another. Rows that match no name, such as the mixtures, are passed
        // over.
        if (known && (names.empty() || names.back() != row)) names.push_back(row);
    }
    return names;
}

TEST(ViewerOnTerminal, EveryGoodFileShownEveryBadOneNamedInOrder) {
    BbsTree tree;
    view_testing::write_sample_menus(tree, view_testing::sample_lists(), {10});
    // A file of no bytes does exist, so it is opened and refused for its lack of a colour code,
    // unlike NONE.BBS.
    tree.write("EMPTY.BBS", std::string());
    const auto run = run_viewer({"NONE.BBS", "DISPLAY/DIRS10.BBS", "EMPTY.BBS", "DISPLAY/DOOR10.BBS"}, tree.root());
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.errors,
              "zedar-view: NONE.BBS: cannot open: No such file or directory\n"
              "zedar-view: EMPTY.BBS: not a menu file: it holds no @X colour code\n");
    // The bad names are looked for as well, so a bad file that reached the last row would show up
    // in the list and fail the comparison.
    const std::vector<std::string> all = {"NONE.BBS", "DISPLAY/DIRS10.BBS", "EMPTY.BBS", "DISPLAY/DOOR10.BBS"};
    EXPECT_EQ(names_shown(run.output, all), (std::vector<std::string>{"DISPLAY/DIRS10.BBS", "DISPLAY/DOOR10.BBS"}));

    // The terminal ends with the last menu in the text view, its name on the
    // last row, the cursor below the menu: as the emulated screen shows it.
    testing_terminal::TerminalModel terminal(80, 25);
    terminal.feed(run.output);
    ASSERT_TRUE(terminal.faults().empty()) << terminal.faults().front();
    ViewedScreen last(tree.read("DISPLAY/DOOR10.BBS"));
    // Row 25 is left out because the viewer puts the file's name there; it is checked on its own
    // below.
    for (int row = 1; row <= 24; ++row)
        for (int column = 1; column <= 80; ++column)
            ASSERT_EQ(terminal.cell(row, column).glyph, cp437_utf8(last.display.character_at(row, column)))
                << "row " << row << ", column " << column;
    std::string last_row;
    for (int column = 1; column <= 80; ++column) last_row += terminal.cell(25, column).glyph;
    // One blank, 18 characters of name and 61 blanks fill the 80 columns.
    EXPECT_EQ(last_row, " DISPLAY/DOOR10.BBS" + std::string(61, ' '));
    // The numbers are the terminal's own colour codes, 40 to 47 for the background and 30 to 37
    // for the text. Column 2 holds the first letter of the name.
    EXPECT_EQ(terminal.cell(25, 2).background, 47) << "light grey";
    EXPECT_EQ(terminal.cell(25, 2).foreground, 30) << "black";
    EXPECT_EQ(terminal.cursor_row(), last.display.cursor_row());
    EXPECT_EQ(terminal.cursor_column(), 1);
}

TEST(ViewerOnTerminal, DirectoryStandsForItsMenusByLevel) {
    BbsTree tree;
    // Level 20 is written before level 10, so the order expected below cannot come from the order
    // of writing.
    view_testing::write_sample_menus(tree, view_testing::sample_lists(), {20, 10});
    tree.make_directory("EMPTY");
    const auto run = run_viewer({"DISPLAY", "EMPTY"}, tree.root());
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.errors, "zedar-view: EMPTY: no menu files (DIRS*.BBS, MSG*.BBS, DOOR*.BBS) in it\n");
    std::vector<std::string> in_order;
    for (const char* name : {"DIRS10.BBS", "MSG10.BBS", "DOOR10.BBS", "DIRS20.BBS", "MSG20.BBS", "DOOR20.BBS"})
        in_order.push_back(view_testing::shown_name(std::string("DISPLAY/") + name));
    // Equal lists mean that each menu was shown, in this order, and none came back later.
    EXPECT_EQ(names_shown(run.output, in_order), in_order);
}

// --- the outputs ---------------------------------------------------------------

TEST(ViewerAnsiArt, IsTheMenuAsAnsiArtAndNothingElse) {
    BbsTree tree;
    view_testing::write_sample_menus(tree, view_testing::sample_lists(), {10});
    // Both spellings of the option must give the same bytes.
    for (const auto& arguments : {std::vector<std::string>{"--ans", "DISPLAY/MSG10.BBS"},
                                  std::vector<std::string>{"--ans=DISPLAY/MSG10.BBS"}}) {
        const auto run = run_viewer(arguments, tree.root());
        EXPECT_EQ(run.exit_code, 0) << run.errors;
        EXPECT_EQ(run.errors, "");
        // The program's output is compared with ansi_art called here on the same file, so even a
        // newline added on the way out would fail.
        EXPECT_EQ(run.output, ansi_art(tree.read("DISPLAY/MSG10.BBS"))) << arguments.front();
    }
}

TEST(ViewerHtmlPage, DirectoryJoinedByAnEqualsSignGivesTheSamePage) {
    BbsTree tree;
    view_testing::write_sample_menus(tree, view_testing::sample_lists(), {10, 20});
    const auto separate = run_viewer({"--html", "DISPLAY"}, tree.root());
    const auto joined = run_viewer({"--html=DISPLAY"}, tree.root());
    EXPECT_EQ(joined.exit_code, 0) << joined.errors;
    EXPECT_EQ(joined.errors, "");
    // Two empty outputs would be equal too, so a menu's name is looked for before the pages are
    // compared.
    EXPECT_NE(joined.output.find(">DIRS20.BBS<"), std::string::npos);
    EXPECT_EQ(joined.output, separate.output);
}

// A file beside the menus whose name no DOS code page can spell (a sysop's
// note in Greek on Windows, odd bytes on Linux) is no menu, and passed over.
TEST(ViewerHtmlPage, FileNamedOutsideTheDosCodePagePassedOver) {
    BbsTree tree;
    view_testing::write_sample_menus(tree, view_testing::sample_lists(), {10});
    // The page before the note is added, to compare with the page after it.
    const auto plain = run_viewer({"--html", "DISPLAY"}, tree.root());
    const std::filesystem::path note =
        tree.path("DISPLAY") / std::filesystem::path(u8"\u03a9\u03bc\u03ad\u03b3\u03b1.txt");
    // The stream is a temporary that closes at the end of this statement, so the note is written
    // in full before the viewer runs.
    std::ofstream(note, std::ios::binary) << "a note";
    // If the note had not been made, the two pages would be equal without proving anything.
    ASSERT_TRUE(std::filesystem::exists(note));
    const auto run = run_viewer({"--html", "DISPLAY"}, tree.root());
    EXPECT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.output, plain.output);
}

#ifndef _WIN32
// A second menu whose name differs only in letter case is the POSIX host's.
TEST(ViewerHtmlPage, BadMenuNamedTheOthersOnThePage) {
    BbsTree tree;
    view_testing::write_sample_menus(tree, view_testing::sample_lists(), {10, 20});
    // The length of 8 keeps the two leading NULs, which would otherwise end the string at once.
    // The name in small letters must still count as a menu's, or the file would be passed over
    // without a word.
    tree.write("DISPLAY/msg20.bbs", std::string("\0\0binary", 8));
    const auto run = run_viewer({"--html", "DISPLAY"}, tree.root());
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.errors, "zedar-view: DISPLAY/msg20.bbs: not a menu file: it holds NUL bytes, as binary files do\n");
    EXPECT_TRUE(run.output.starts_with("<!DOCTYPE html>"));
    for (const char* name : {"DIRS10.BBS", "MSG10.BBS", "DOOR10.BBS", "DIRS20.BBS", "MSG20.BBS", "DOOR20.BBS"})
        EXPECT_NE(run.output.find(std::string(">") + name + "<"), std::string::npos) << name;
    EXPECT_EQ(run.output.find(">msg20.bbs<"), std::string::npos);
}
#endif

struct PagelessCase {
    const char* name;
    std::string directory;
    // The whole of standard error, with the program's name and the newline, unlike the errors of
    // UsageCase.
    std::string errors;
};

void PrintTo(const PagelessCase& c, std::ostream* os) { *os << c.name; }

class NoHtmlPage : public ::testing::TestWithParam<PagelessCase> {};

TEST_P(NoHtmlPage, OneLineAndExitCodeOne) {
    // Every case gets the same tree, in which NOWHERE is never made. FILE.BBS would do as a menu,
    // so it can only be refused for not being a directory.
    BbsTree tree;
    tree.make_directory("EMPTY");
    tree.write("BAD/DIRS10.BBS", "no colour here");
    tree.write("FILE.BBS", "@X07");
    const auto run = run_viewer({"--html", GetParam().directory}, tree.root());
    EXPECT_EQ(run.exit_code, 1);
    // Even the start of a page must not have been written when no menu is left to put on it.
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, view_testing::shown_name(GetParam().errors));
}

// A directory with only bad menus gets the line of its bad file, without a second one saying that
// it holds no menus.
INSTANTIATE_TEST_SUITE_P(
    Directories, NoHtmlPage,
    ::testing::Values(
        PagelessCase{"Missing", "NOWHERE", "zedar-view: NOWHERE: cannot read the directory: No such file or directory\n"},
        PagelessCase{"AFile", "FILE.BBS", "zedar-view: FILE.BBS: cannot read the directory: Not a directory\n"},
        PagelessCase{"NoMenus", "EMPTY", "zedar-view: EMPTY: no menu files (DIRS*.BBS, MSG*.BBS, DOOR*.BBS) in it\n"},
        PagelessCase{"OnlyBadMenus", "BAD", "zedar-view: BAD/DIRS10.BBS: not a menu file: it holds no @X colour code\n"}),
    [](const ::testing::TestParamInfo<PagelessCase>& info) { return std::string(info.param.name); });

TEST(ViewerOutput, ReaderGoneIsReported) {
    BbsTree tree;
    view_testing::write_sample_menus(tree, view_testing::sample_lists(), {10});
    // The last argument asks for a run whose standard output has lost its reader.
    const auto run = run_viewer({"--html", "DISPLAY"}, tree.root(), true);
    // By default a write to such a pipe kills a POSIX process with SIGPIPE. An exit code of 1 and
    // a message mean that the program outlived the failed write and reported it itself.
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.errors, "zedar-view: cannot write to standard output: Broken pipe\n");
}

}  // namespace
}  // namespace zedar
