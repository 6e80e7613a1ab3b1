// The real program in a real terminal: zedar runs in an 80 by 25 tmux pane,
// and what the pane shows is compared, cell by cell, with what the emulated
// PC screen holds for the same run, computed here with the same library.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "config/colour_scheme.hpp"
#include "config/system_config.hpp"
#include "hostdata/host_lists.hpp"
#include "menus/write_menus.hpp"
#include "order/display_order.hpp"
#include "platform/cp437.hpp"
#include "platform/pc_display.hpp"
#include "screen/direct_screen_write.hpp"
#include "screen/text_screen.hpp"
#include "support/bbs_tree.hpp"
#include "support/record_builders.hpp"
#include "support/tmux_pane.hpp"

namespace zedar {
namespace {

using testing::BbsTree;
using testing::ConferenceRecord;
using testing::FileAreaRecord;
using testing::PaneCapture;
using testing::TmuxPane;

// PC colour number to the SGR number of the same colour on the terminal.
constexpr std::array<int, 16> foreground_sgr = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
constexpr std::array<int, 8> background_sgr = {40, 44, 42, 46, 41, 45, 43, 47};

const char* const no_configuration = "I can not find the ZEDAR.CFG, Configuration file!";

struct Emulation {
    PcDisplay display{80, 25};
    TextScreen screen{display};

    // Step 2 of the run: the banner on the cursor's row, then a line end.
    void banner() {
        DirectScreenWrite(display, ZEDAR_VERSION_TEXT, static_cast<std::int16_t>(screen.cursor_row()), 1, 2, 0, 0);
        screen.show_line("");
    }
};

// The cells the emulation wrote must look the same on the terminal: the same
// glyph, the same background, and for a visible character the same foreground.
void expect_cell_matches(const PaneCapture& pane, const PcDisplay& display, int row, int column) {
    const auto character = display.character_at(row, column);
    const auto attribute = display.attribute_at(row, column);
    const auto& shown = pane.at(row, column);
    SCOPED_TRACE("row " + std::to_string(row) + ", column " + std::to_string(column));
    EXPECT_EQ(shown.glyph, cp437_utf8(character));
    EXPECT_EQ(shown.background, background_sgr[(attribute >> 4) & 7]);
    if (character != ' ' && character != 0) {
        EXPECT_EQ(shown.foreground, foreground_sgr[attribute & 15]);
        EXPECT_EQ(shown.blink, (attribute & 0x80) != 0);
    }
}

std::string zedar_command(const std::string& switches) { return testing::shell_word(ZEDAR_BINARY) + switches; }

// --- the banner ---------------------------------------------------------

struct BannerCase {
    const char* name;
    const char* before;  // what the shell shows before zedar starts
    int row;             // where the cursor then stands
    int column;
};

void PrintTo(const BannerCase& c, std::ostream* os) { *os << c.name; }

class BannerInTmux : public ::testing::TestWithParam<BannerCase> {};

TEST_P(BannerInTmux, StandsOnTheCursorsRowInGreenWithTheMessageBelow) {
    if (!testing::tmux_available()) GTEST_SKIP() << "tmux is not installed";
    const auto& c = GetParam();
    BbsTree empty;  // no ZEDAR.CFG
    TmuxPane pane(80, 25);
    const auto status = pane.run(std::string(c.before) + zedar_command(""), empty.root());
    ASSERT_TRUE(status.has_value()) << "zedar did not end in time";
    EXPECT_EQ(*status, 2);
    const auto shown = pane.capture();
    ASSERT_TRUE(shown.faults.empty()) << shown.faults.front();

    Emulation emulated;
    emulated.screen.place_cursor(c.row, c.column);
    emulated.banner();
    emulated.screen.show_line(no_configuration);

    for (int column = 1; column <= 11; ++column) expect_cell_matches(shown, emulated.display, c.row, column);
    for (int column = 1; column <= 49; ++column) expect_cell_matches(shown, emulated.display, c.row + 1, column);
    EXPECT_EQ(shown.at(c.row, 1).foreground, 32) << "green";
    EXPECT_EQ(shown.cursor_row, emulated.display.cursor_row());
    EXPECT_EQ(shown.cursor_column, 1);
}

INSTANTIATE_TEST_SUITE_P(Cursor, BannerInTmux,
                         ::testing::Values(BannerCase{"FreshPane", "", 1, 1},
                                           BannerCase{"FourLinesDown", "printf '\\n\\n\\n\\n'; ", 5, 1},
                                           BannerCase{"AfterAPrompt", "printf '\\n\\nsysop> '; ", 3, 8}),
                         [](const ::testing::TestParamInfo<BannerCase>& info) { return std::string(info.param.name); });

// --- the preview --------------------------------------------------------

// A small board whose names hold what a terminal must never see raw: an
// escape sequence, a bell, a tab and bytes above 127.
class PreviewBoard {
public:
    PreviewBoard() {
        tree.write("ZEDAR.CFG", "\"" + tree.base_path() + "\"\r\n\"Test Board\"\r\n10\r\n20\r\n");
        std::string areas;
        areas += FileAreaRecord{}.access(0).name("Games").bytes();
        areas += FileAreaRecord{}.access(10).name("Red\x1b[31mAlert").bytes();
        areas += FileAreaRecord{}.access(10).mark(1).name("Bell\aRing").bytes();
        areas += FileAreaRecord{}.access(20).name("Tab\tStop").bytes();
        areas += FileAreaRecord{}.access(50).name("Caf\x82 \xb0\xb1\xb2\xdb \xff\x9b").bytes();
        tree.write("MWORK\\FAREA.DAT", areas);
        std::string conferences;
        conferences += ConferenceRecord{}.read_level(0).write_level(10).name("Main").tag("Local").bytes();
        conferences += ConferenceRecord{}.read_level(10).write_level(20).name("\x1b]0;title\a\x01\x02").tag("Fido\x1b").bytes();
        conferences += ConferenceRecord{}.read_level(30).name("Sysops \xc9\xcd\xbb").bytes();
        tree.write("MWORK\\MCONF.DAT", conferences);
        tree.write("NWORK\\DOORS.MNU",
                   "doors\r\nLORD,Legend \x1b[5mof\x07 the\tDragon,C:\\LORD.BAT,10\r\nCHESS,Ch\x8as,C:\\C.BAT,0\r\n");
        tree.make_directory("DISPLAY");
    }

    // The whole run with "/P /D", as the program's own steps make it.
    void preview_in_process(Emulation& emulated) const {
        auto here = tree.enter();
        emulated.banner();
        const auto config = read_system_config();
        ASSERT_TRUE(config.has_value());
        const auto scheme = read_colour_scheme(config->system_name);
        HostLists lists;
        lists.areas = read_file_areas(config->base_path);
        lists.area_order = make_area_order(lists.areas, AreaSort::file_order);
        lists.conferences = read_conferences(config->base_path);
        lists.conference_order = make_conference_order(lists.conferences, ConferenceSort::file_order);
        lists.doors = read_doors(config->base_path);
        write_menus(*config, scheme, lists, true, &emulated.screen);
    }

    BbsTree tree;
};

struct PreviewCase {
    const char* name;
    const char* command_after;  // what follows zedar on the command line
};

void PrintTo(const PreviewCase& c, std::ostream* os) { *os << c.name; }

class PreviewInTmux : public ::testing::TestWithParam<PreviewCase> {};

TEST_P(PreviewInTmux, LastMenuStaysOnTheTerminalCellForCell) {
    if (!testing::tmux_available()) GTEST_SKIP() << "tmux is not installed";
    PreviewBoard board;
    TmuxPane pane(80, 25);
    const auto status = pane.run(zedar_command(" /P /D") + GetParam().command_after, board.tree.root());
    ASSERT_TRUE(status.has_value()) << "zedar did not end in time";
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(board.tree.exists("DISPLAY\\DOOR20.BBS"));
    const auto shown = pane.capture();
    ASSERT_TRUE(shown.faults.empty()) << shown.faults.front();

    Emulation emulated;
    ASSERT_NO_FATAL_FAILURE(board.preview_in_process(emulated));
    ASSERT_NE(shown.row_text(2).find("Legend"), std::string::npos) << "the last menu is the door menu of level 20";
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) expect_cell_matches(shown, emulated.display, row, column);
    }
    // No line end after the menu: the prompt comes right below it.
    EXPECT_EQ(shown.cursor_row, emulated.display.cursor_row());
    EXPECT_EQ(shown.cursor_column, emulated.display.cursor_column());
}

INSTANTIATE_TEST_SUITE_P(Output, PreviewInTmux,
                         ::testing::Values(PreviewCase{"Terminal", ""}, PreviewCase{"Pipe", " | cat"}),
                         [](const ::testing::TestParamInfo<PreviewCase>& info) { return std::string(info.param.name); });

TEST(WithoutPreviewInTmux, OnlyTheBannerIsShown) {
    if (!testing::tmux_available()) GTEST_SKIP() << "tmux is not installed";
    PreviewBoard board;
    TmuxPane pane(80, 25);
    const auto status = pane.run(zedar_command(" /D"), board.tree.root());
    ASSERT_TRUE(status.has_value()) << "zedar did not end in time";
    EXPECT_EQ(*status, 0);
    const auto shown = pane.capture();
    Emulation emulated;
    emulated.banner();
    for (int column = 1; column <= 11; ++column) expect_cell_matches(shown, emulated.display, 1, column);
    for (int row = 2; row <= 25; ++row) EXPECT_EQ(shown.row_text(row), std::string(80, ' ')) << row;
    EXPECT_EQ(shown.cursor_row, 2);
    EXPECT_EQ(shown.cursor_column, 1);
}

}  // namespace
}  // namespace zedar
