// The preview's calls, in the order the menu writer makes them: a clear
// before each menu, the colour before every piece, line ends where the file
// ends a line, and the file-area name one character shorter on the screen.
#include <gtest/gtest.h>

#include "menus/menu_frame.hpp"
#include "menus/write_menus.hpp"
#include "support/bbs_tree.hpp"

namespace zedar {
namespace {

// Each call ends in a bar and texts are quoted, so the log shows where one piece stops and the
// next begins, and trailing blanks count. Two calls joined into one would change the log even if
// the screen looked the same.
class RecordingScreen final : public Screen {
public:
    void clear_screen() override { log += "clear|"; }
    void set_screen_colour(std::string_view code) override { log += "colour " + Text(code) + "|"; }
    void show_text(std::string_view text) override { log += "text '" + Text(text) + "'|"; }
    void show_line(std::string_view text) override { log += "line '" + Text(text) + "'|"; }
    int cursor_row() const override { return 1; }
    std::string log;
};

class MenuPreview : public ::testing::Test {
protected:
    MenuPreview() : here_(tree_.enter()) {
        tree_.make_directory("DISPLAY");
        config_.base_path = tree_.base_path();
        config_.system_name = "S";
        config_.security_levels = {10};
    }
    // The log covers the whole run: for the one level, the area menu, then the conferences, then
    // the doors if asked for.
    std::string preview(const HostLists& lists, bool door_menus) {
        RecordingScreen screen;
        write_menus(config_, default_colour_scheme("S"), lists, door_menus, &screen);
        return screen.log;
    }
    testing::BbsTree tree_;
    testing::WorkingDirectory here_;
    SystemConfig config_;
};

// The line comes from build_title_line itself, so these tests check when and in what colour it is
// shown; its contents are checked by the title line's own tests.
std::string title_calls(const char* title) {
    Text line = build_title_line(title, 10);
    return "colour @X5F|line '" + line + "'|";
}

// The cell keeps its 23 columns but the name stops at U, with a blank in place of the V that the
// file holds. The single area is marked, so both pads take its colour @X10.
TEST_F(MenuPreview, FileAreaCellsAndPads) {
    HostLists lists;
    lists.areas = {{0, 0, 1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}};
    lists.area_order = {0, 1};
    // No conferences, yet position 0 must be there. Their menu is then just the title and the
    // closing empty line, compared in full below.
    lists.conference_order = {0};
    std::string log = preview(lists, false);
    std::string expected_area_menu = "clear|" + title_calls("S ZEDAR File Area Menu") +
                                     "colour @X20|text '001'|colour @X10|text '*ABCDEFGHIJKLMNOPQRSTU '|"
                                     "colour @X20|text '   '|colour @X10|text '" + std::string(23, ' ') + "'|"
                                     "colour @X20|text '   '|colour @X10|text '" + std::string(23, ' ') + "'|"
                                     "colour @X0F|line ''|";
    EXPECT_TRUE(log.starts_with(expected_area_menu)) << log;
    EXPECT_EQ(log.substr(expected_area_menu.size()),
              "clear|" + title_calls("S ZEDAR Message Conferences Menu") + "colour @X0F|line ''|");
}

// The colour is set once for the three flags, which then follow as separate texts. Chat needs 30
// for writing, so level 10 gets R and the @X70 name. The second search checks the row's end: after
// two cells an empty line in @X07, then the closed third conference.
TEST_F(MenuPreview, ConferenceFlagsShownOneLetterAtATime) {
    HostLists lists;
    lists.area_order = {0};
    lists.conferences = {{0, 30, 1, 0, "Chat", "FidoNet"}, {0, 0, 0, 0, "Two", "X"}, {30, 0, 0, 0, "Three", "Y"}};
    lists.conference_order = {0, 1, 2, 3};
    std::string log = preview(lists, false);
    EXPECT_NE(log.find("colour @X20|text '001'|colour @X70|text ' Chat" + std::string(20, ' ') +
                       "'|colour @X20|text 'R'|text 'A'|text '-'|colour @X50|text ' FidoNet'|"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("text ' X      '|colour @X07|line ''|colour @X20|text '---'"), std::string::npos) << log;
}

// The name is shown in 30 columns and the gap as a text of its own, where the file has 31 in one
// piece; 5 + 3 + 30 + 1 make the 39 of the pad, which is shown as a single text. The door menu
// comes last, hence the comparison with the log's end.
TEST_F(MenuPreview, DoorCellIndentNumberNameGapEachShown) {
    HostLists lists;
    lists.area_order = {0};
    lists.conference_order = {0};
    lists.doors = {{"LORD", 0}};
    std::string log = preview(lists, true);
    std::string door_menu = "clear|" + title_calls("S ZEDAR Doors Menu") +
                            "colour @X20|text '     '|text '001'|colour @X30|text ' LORD" + std::string(25, ' ') +
                            "'|text ' '|colour @X20|text '" + std::string(39, ' ') + "'|colour @X0F|line ''|";
    EXPECT_TRUE(log.ends_with(door_menu)) << log;
}

}  // namespace
}  // namespace zedar
