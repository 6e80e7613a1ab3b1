// The menu files of a small board, every byte spelled out.
#include <gtest/gtest.h>

#include "config/colour_scheme.hpp"
#include "menus/write_menus.hpp"
#include "support/error_stops.hpp"
#include "support/bbs_tree.hpp"

namespace zedar {
namespace {

// The cast keeps the constructor from taking a signed count, so n must not be negative: -1 would
// ask for a string of enormous length.
Text blanks(int n) { return Text(static_cast<std::size_t>(n), ' '); }

// The callers choose the blanks so that the line is 78 columns wide without its colour code: for
// "Sky ZEDAR File Area Menu", 5 + 21 + 24 + 23 + 5. Change the system name or a title and both
// counts must change with it.
Text title(const Text& code, int before, const Text& text, int after) {
    return "@X5F[" + code + "]" + blanks(before) + text + blanks(after) + "By QM\r\n";
}

// Position 0 is unused and stays 0, so a count of 0 still gives one element. Entries are numbered
// from 1, as in the menus.
DisplayOrder file_order(std::size_t count) {
    DisplayOrder order(count + 1, 0);
    for (std::size_t i = 1; i <= count; ++i) order[i] = static_cast<std::int16_t>(i);
    return order;
}

class MenuFiles : public ::testing::Test {
protected:
    MenuFiles() : here_(tree_.enter()) {
        // The directory is made in small letters while the writer asks for DISPLAY, so these tests
        // also need the name to be found whatever its case.
        tree_.make_directory("bbs/display");
        config_.base_path = "bbs\\";
        config_.system_name = "Sky";
        config_.security_levels = {10};
        // Seen from level 10, one area of each kind: open, open at exactly its own level and
        // marked by the 1, closed at 11 with an empty name, and open below zero. The -32768 in the
        // last must leave it unmarked, as 0 does.
        lists_.areas = {{0, 0, 0, "Games"},
                        {10, 0, 1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"},
                        {11, 0, 1, ""},
                        {-1, 0, -32768, "Last"}};
        lists_.area_order = file_order(4);
        // At level 20 the first can be read but not written to, the second is closed and the third
        // is open for both. RIVERNET1X is longer than a cell's tag.
        lists_.conferences = {{10, 30, 0, 5, "Chat", "Local"},
                              {30, 0, 1, 0, "Closed", "RIVERNET1X"},
                              {0, 0, 0, 0, "W", "FIDO"}};
        lists_.conference_order = file_order(3);
        lists_.doors = {{"Tradewars", 0}, {"LORD", 50}, {"Chess", 10}};
    }

    void write(bool door_menus) { write_menus(config_, default_colour_scheme("Sky"), lists_, door_menus, nullptr); }

    // Declared before here_, which is initialised from it, and so destroyed after it. Keep this
    // order.
    testing::BbsTree tree_;
    testing::WorkingDirectory here_;
    SystemConfig config_;
    HostLists lists_;
};

// Three cells make a row, each name filling 23 columns with its mark or blank, so the 30-character
// name is cut after V, its 22nd. The fourth area starts a second row, whose two missing cells are
// padded in the colour of the last area listed.
TEST_F(MenuFiles, FileAreaMenu) {
    write(false);
    EXPECT_EQ(tree_.read("bbs/display/DIRS10.BBS"),
              "@CLS@\r\n" + title("010", 21, "Sky ZEDAR File Area Menu", 23) +
                  "@X20001@X30 Games" + blanks(17) + "@X20002@X10*ABCDEFGHIJKLMNOPQRSTUV@X20---@X40" + blanks(23) +
                  "@X07\r\n"
                  "@X20004@X30 Last" + blanks(18) + "@X20   @X30" + blanks(23) + "@X20   @X30" + blanks(23) +
                  "@X0F\r\n");
}

// Two cells make a row. The flags are worked out separately: R stands where W would because
// writing needs 30, and the closed conference still shows its A. Tags keep seven characters, so
// RIVERNET1X ends as RIVERNE.
TEST_F(MenuFiles, ConferenceMenu) {
    config_.security_levels = {20};
    write(false);
    EXPECT_EQ(tree_.read("bbs/display/MSG20.BBS"),
              "@CLS@\r\n" + title("020", 17, "Sky ZEDAR Message Conferences Menu", 17) +
                  "@X20001@X70 Chat" + blanks(20) + "@X20R-P@X50 Local  " +
                  "@X20---@X40 Closed" + blanks(18) + "@X20-A-@X50 RIVERNE" + "@X07\r\n" +
                  "@X20003@X30 W" + blanks(23) + "@X20W--@X50 FIDO   " +
                  "@X20   @X30" + blanks(25) + "@X20   @X50" + blanks(8) + "@X0F\r\n");
}

// Numbers count the doors a level may open, not places in the list: LORD needs 50, so level 10
// sees dashes there and Chess becomes 002, while level 50 gets LORD as 002. At -1 even the door of
// level 0 is closed, so the open colour never appears.
TEST_F(MenuFiles, DoorMenuNumbersUsableDoorsPerLevel) {
    config_.security_levels = {10, 50, -1};
    write(true);
    EXPECT_EQ(tree_.read("bbs/display/DOOR10.BBS"),
              title("010", 23, "Sky ZEDAR Doors Menu", 25) +
                  "@X20     001@X30 Tradewars" + blanks(21) + "@X20     ---@X40 LORD" + blanks(26) + "@X07\r\n" +
                  "@X20     002@X30 Chess" + blanks(25) + "@X20" + blanks(39) + "@X0F\r\n");
    EXPECT_NE(tree_.read("bbs/display/DOOR50.BBS").find("001@X30 Tradewars" + blanks(21) + "@X20     002@X30 LORD"),
              std::string::npos);
    EXPECT_EQ(tree_.read("bbs/display/DOOR-1.BBS").find("@X30"), std::string::npos);
}

// The orders must be set again after the reset, since even an empty list needs its unused position
// 0. The door menu has no @CLS@ line, unlike the area menu.
TEST_F(MenuFiles, EmptyListsGiveFrameOnly) {
    lists_ = HostLists{};
    lists_.area_order = file_order(0);
    lists_.conference_order = file_order(0);
    write(true);
    EXPECT_EQ(tree_.read("bbs/display/DIRS10.BBS"),
              "@CLS@\r\n" + title("010", 21, "Sky ZEDAR File Area Menu", 23) + "@X0F\r\n");
    EXPECT_EQ(tree_.read("bbs/display/DOOR10.BBS"), title("010", 23, "Sky ZEDAR Doors Menu", 25) + "@X0F\r\n");
}

// Three areas fill one row exactly. The row end @X07 belongs between rows, so here it must give
// way to the closing @X0F, with no pads and no empty row.
TEST_F(MenuFiles, FullLastRowEndsWithX0FAlone) {
    lists_.areas.pop_back();
    lists_.area_order = file_order(3);
    write(false);
    Text menu = tree_.read("bbs/display/DIRS10.BBS");
    EXPECT_EQ(menu.find("@X07"), std::string::npos);
    EXPECT_TRUE(menu.ends_with(blanks(23) + "@X0F\r\n"));
}

// Listing order moves the cells but not the numbers: area 4 comes first and is still printed as
// 004, because callers choose by the host's number.
TEST_F(MenuFiles, SortedOrderPrintsHostNumbers) {
    lists_.area_order = {0, 4, 2, 1, 3};
    write(false);
    Text menu = tree_.read("bbs/display/DIRS10.BBS");
    EXPECT_LT(menu.find("004@X30 Last"), menu.find("002@X10*"));
    EXPECT_LT(menu.find("002@X10*"), menu.find("001@X30 Games"));
    // The last area listed is closed, so the pad cells take the closed colour.
    EXPECT_TRUE(menu.ends_with("@X20   @X40" + blanks(23) + "@X20   @X40" + blanks(23) + "@X0F\r\n"));
}

// The whole tree is compared, so a stray temporary file would fail this as surely as a door menu
// would.
TEST_F(MenuFiles, WithoutDoorSwitchNoDoorMenus) {
    write(false);
    EXPECT_EQ(tree_.listing(), (std::vector<std::string>{"bbs", "bbs/display", "bbs/display/DIRS10.BBS",
                                                         "bbs/display/MSG10.BBS"}));
}

// 79 is the shortest title refused. The stop must come before the old file is touched, and it ends
// the run: no MSG10.BBS appears either.
TEST_F(MenuFiles, TitleTooLongStopsAndLeavesTheOldMenu) {
    tree_.write("bbs/display/DIRS10.BBS", "old menu\r\n");
    ColourScheme scheme = default_colour_scheme("Sky");
    scheme.area_menu_title = Text(79, 'x');
    EXPECT_STOP(write_menus(config_, scheme, lists_, false, nullptr),
                "bbs\\DISPLAY\\DIRS10.BBS: the title is 79 characters long, more than the 78 of a title line (the "
                "BBS name in ZEDAR.CFG and the title in ZEDAR.CLR make it)");
    EXPECT_EQ(tree_.read("bbs/display/DIRS10.BBS"), "old menu\r\n");
    EXPECT_EQ(tree_.listing(), (std::vector<std::string>{"bbs", "bbs/display", "bbs/display/DIRS10.BBS"}));
}

// The message names the outermost directory that is missing, first the base path and then, with
// that in place, DISPLAY below it. DIRS10.BBS is named both times because the area menu is written
// first.
TEST_F(MenuFiles, MissingDisplayDirectoryStops) {
    config_.base_path = "elsewhere\\";
    EXPECT_STOP(write(false), "elsewhere\\DISPLAY\\DIRS10.BBS: the directory elsewhere\\ does not exist");
    config_.base_path = "bbs\\";
    std::filesystem::remove_all(tree_.path("bbs/display"));
    EXPECT_STOP(write(false), "bbs\\DISPLAY\\DIRS10.BBS: the directory bbs\\DISPLAY\\ does not exist");
}

}  // namespace
}  // namespace zedar
