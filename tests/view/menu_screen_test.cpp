// The viewer draws a menu file on the emulated PC screen as the preview drew
// the menu while ZEDAR wrote it: the menus are written here with the preview
// on, the screen kept as each menu left it, and the files then drawn by the
// viewer on a screen of their own, cell for cell the same.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "pc/pc_display.hpp"
#include "screen/text_screen.hpp"
#include "support/bbs_tree.hpp"
#include "view/menu_fixtures.hpp"
#include "view/menu_screen.hpp"

namespace zedar {
namespace {

using testing::BbsTree;
using view_testing::ViewedScreen;

using Cells = std::vector<std::uint16_t>;

Cells cells_of(const PcDisplay& display) {
    Cells cells;
    for (int row = 1; row <= display.rows(); ++row)
        for (int column = 1; column <= display.columns(); ++column) cells.push_back(display.cell(row, column));
    return cells;
}

// The preview's screen, kept as each menu left it: just before the clear
// that starts the next menu, and at the end.
class KeptPreview final : public Screen {
public:
    void clear_screen() override {
        if (started_) kept.push_back(cells_of(display_));
        started_ = true;
        screen_.clear_screen();
    }
    void set_screen_colour(std::string_view code) override { screen_.set_screen_colour(code); }
    void show_text(std::string_view text) override { screen_.show_text(text); }
    void show_line(std::string_view text) override { screen_.show_line(text); }
    int cursor_row() const override { return screen_.cursor_row(); }
    void end() { kept.push_back(cells_of(display_)); }

    std::vector<Cells> kept;

private:
    PcDisplay display_{80, 25};
    TextScreen screen_{display_};
    bool started_ = false;
};

// The same glyph and background everywhere, and the same foreground where
// it can be seen: the preview clears in the colour the menu before it left.
void expect_same_screen(const Cells& viewed, const Cells& previewed) {
    ASSERT_EQ(viewed.size(), previewed.size());
    for (std::size_t i = 0; i < viewed.size(); ++i) {
        const auto character = viewed[i] & 0xFF;
        SCOPED_TRACE("row " + std::to_string(i / 80 + 1) + ", column " + std::to_string(i % 80 + 1));
        ASSERT_EQ(character, previewed[i] & 0xFF);
        ASSERT_EQ((viewed[i] >> 12) & 7, (previewed[i] >> 12) & 7) << "background";
        if (character != ' ') {
            ASSERT_EQ(viewed[i] >> 8, previewed[i] >> 8) << "attribute";
        }
    }
}

struct BoardCase {
    const char* name;
    int areas;
    std::int16_t level;
};

void PrintTo(const BoardCase& c, std::ostream* os) { *os << c.name; }

class ViewerLikePreview : public ::testing::TestWithParam<BoardCase> {};

TEST_P(ViewerLikePreview, EveryMenuCellForCell) {
    const auto& c = GetParam();
    BbsTree tree;
    const HostLists lists = view_testing::sample_lists(c.areas);
    tree.make_directory("DISPLAY");
    KeptPreview preview;
    {
        auto here = tree.enter();
        SystemConfig config{.base_path = tree.base_path(), .system_name = "Skyline", .security_levels = {c.level}};
        write_menus(config, default_colour_scheme("Skyline"), lists, true, &preview);
        preview.end();
    }
    const std::string level = std::to_string(c.level);
    const std::vector<std::string> files = {"DIRS" + level + ".BBS", "MSG" + level + ".BBS", "DOOR" + level + ".BBS"};
    ASSERT_EQ(preview.kept.size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        ViewedScreen viewed(tree.read("DISPLAY/" + files[i]));
        expect_same_screen(cells_of(viewed.display), preview.kept[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, ViewerLikePreview,
                         ::testing::Values(BoardCase{"SevenAreas", 7, 10}, BoardCase{"NoAreas", 0, 0},
                                           BoardCase{"FullRowsOnly", 9, 20},
                                           // 40 rows of cells: the title scrolls away.
                                           BoardCase{"ScrollingMenu", 120, 20}),
                         [](const ::testing::TestParamInfo<BoardCase>& info) { return std::string(info.param.name); });

// --- the file's own bytes ----------------------------------------------------

std::string row_text(const PcDisplay& display, int row, int first, int last) {
    std::string text;
    for (int column = first; column <= last; ++column) text += static_cast<char>(display.character_at(row, column));
    return text;
}

// The preview shows one name character fewer than the file holds; the
// viewer shows the file.
TEST(ViewerScreen, ShowsTheFilesFullAreaName) {
    BbsTree tree;
    HostLists lists;
    lists.areas = {{0, 0, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}};
    lists.area_order = {0, 1};
    lists.conference_order = {0};
    tree.make_directory("DISPLAY");
    KeptPreview preview;
    {
        auto here = tree.enter();
        SystemConfig config{.base_path = tree.base_path(), .system_name = "S", .security_levels = {10}};
        write_menus(config, default_colour_scheme("S"), lists, false, &preview);
        preview.end();
    }
    ViewedScreen viewed(tree.read("DISPLAY/DIRS10.BBS"));
    EXPECT_EQ(row_text(viewed.display, 2, 1, 27), "001 ABCDEFGHIJKLMNOPQRSTUV ");
    Cells previewed = preview.kept.front();
    EXPECT_EQ(previewed[80 + 25] & 0xFF, ' ');
    previewed[80 + 25] = (previewed[80 + 25] & 0xFF00) | 'V';
    expect_same_screen(cells_of(viewed.display), previewed);
}

TEST(ViewerScreen, ControlBytesShowAsGlyphsInOneCellEach) {
    const std::string name = std::string("a\tb\x1b[5m\a\x0b\x0c\x1c\x1d\x1e\x1f\rc\nd\0e", 19);
    ViewedScreen viewed("@X1E" + name + "|\r\nnext");
    EXPECT_EQ(row_text(viewed.display, 1, 1, 20), name + "|");
    EXPECT_EQ(viewed.display.attribute_at(1, 2), 0x1E);
    EXPECT_EQ(row_text(viewed.display, 2, 1, 4), "next");
    EXPECT_EQ(viewed.display.character_at(1, 21), ' ');
}

TEST(ViewerScreen, PieceThatDoesNotFitStartsTheNextRow) {
    ViewedScreen viewed("@X07" + std::string(75, 'a') + "@X1F" + std::string(6, 'b') + "@X2E" + "cc");
    EXPECT_EQ(row_text(viewed.display, 1, 1, 80), std::string(75, 'a') + "     ");
    EXPECT_EQ(row_text(viewed.display, 2, 1, 8), "bbbbbbcc");
    EXPECT_EQ(viewed.display.attribute_at(2, 7), 0x2E);
}

TEST(ViewerScreen, LongPieceWrapsAtTheRowsEndControlBytesToo) {
    ViewedScreen viewed("@X07" + std::string(80, 'x') + "\t" + std::string(5, 'y') + "\r\nz");
    EXPECT_EQ(row_text(viewed.display, 1, 1, 80), std::string(80, 'x'));
    EXPECT_EQ(row_text(viewed.display, 2, 1, 7), "\tyyyyy ");
    EXPECT_EQ(row_text(viewed.display, 3, 1, 1), "z");
}

TEST(ViewerScreen, LineEndAfterAFullRowMakesOneRowOnly) {
    ViewedScreen viewed("@X07" + std::string(80, 'x') + "\r\nz");
    EXPECT_EQ(row_text(viewed.display, 2, 1, 1), "z");
}

TEST(ViewerScreen, ClearInTheMiddleStartsAgainAtTheTop) {
    ViewedScreen viewed("@X07one\r\ntwo\r\n@X1F@CLS@\r\nthree");
    EXPECT_EQ(row_text(viewed.display, 1, 1, 6), "three ");
    EXPECT_EQ(viewed.display.cell(2, 1), 0x1F20) << "a blank in the colour of the clear";
    EXPECT_EQ(viewed.display.cell(25, 80), 0x1F20);
}

TEST(ViewerScreen, EachFileStartsInLightGreyOnBlack) {
    PcDisplay display(80, 25);
    MenuScreen screen(display);
    screen.start_file();
    screen.draw("@X4Ered");
    screen.start_file();
    screen.draw("grey");
    EXPECT_EQ(display.cell(1, 1), 0x0700 | 'g');
    EXPECT_EQ(display.cell(25, 1), 0x0720);
}

}  // namespace
}  // namespace zedar
