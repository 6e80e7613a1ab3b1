// The menu check that the fuzzer and the fault tests rely on: it accepts a
// menu spelled out byte by byte, and it finds every kind of damage a broken
// write could leave.
#include <gtest/gtest.h>

#include <functional>

#include "config/colour_scheme.hpp"
#include "robustness/menu_shape.hpp"

namespace zedar {
namespace {

using testing::menu_fault;

Text blanks(int n) { return Text(static_cast<std::size_t>(n), ' '); }

// Slot 0 is filler because the shape builders ask for positions from 1. Slot i holds i, so cells
// come out in list order, and count must be at least the length of the list shown.
DisplayOrder file_order(std::size_t count) {
    DisplayOrder order(count + 1, 0);
    for (std::size_t i = 1; i <= count; ++i) order[i] = static_cast<std::int16_t>(i);
    return order;
}

class MenuShapeCheck : public ::testing::Test {
protected:
    ColourScheme scheme_ = default_colour_scheme("Sky");
    // At level 10 these cover open, marked, closed and open again: 10 equals the level and still
    // opens, the closed third area shows no mark despite its 1, and -32768 counts as unmarked.
    FileAreaList areas_ = {{0, 0, 0, "Games"},
                           {10, 0, 1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"},
                           {11, 0, 1, ""},
                           {-1, 0, -32768, "Last"}};
    // At level 20 the first can be read but not written (R-P). The second stays closed although
    // its write level is 0, yet still shows its A flag.
    ConferenceList conferences_ = {{10, 30, 0, 5, "Chat", "Local"},
                                   {30, 0, 1, 0, "Closed", "RIVERNET1X"},
                                   {0, 0, 0, 0, "W", "FIDO"}};
    // At level 10 LORD is closed and takes no number, so Chess is 002; a closed area or conference
    // does use up its position.
    DoorList doors_ = {{"Tradewars", 0}, {"LORD", 50}, {"Chess", 10}};

    // The 24-character title gets (77 - 24) / 2 = 26.5, rounded to 26 blanks, and the level stamp
    // covers five, leaving 21. Four areas in rows of three need two pad cells, which take the name
    // colour of the last real cell.
    const std::string area_menu =
        "@CLS@\r\n@X5F[010]" + blanks(21) + "Sky ZEDAR File Area Menu" + blanks(23) + "By QM\r\n" +
        "@X20001@X30 Games" + blanks(17) + "@X20002@X10*ABCDEFGHIJKLMNOPQRSTUV@X20---@X40" + blanks(23) + "@X07\r\n" +
        "@X20004@X30 Last" + blanks(18) + "@X20   @X30" + blanks(23) + "@X20   @X30" + blanks(23) + "@X0F\r\n";
    // Here 21.5 rounds up to 22 blanks, so 17 follow the stamp. The tag field is a blank and seven
    // characters, which cuts RIVERNET1X to RIVERNE.
    const std::string conference_menu =
        "@CLS@\r\n@X5F[020]" + blanks(17) + "Sky ZEDAR Message Conferences Menu" + blanks(17) + "By QM\r\n" +
        "@X20001@X70 Chat" + blanks(20) + "@X20R-P@X50 Local  " + "@X20---@X40 Closed" + blanks(18) +
        "@X20-A-@X50 RIVERNE" + "@X07\r\n" + "@X20003@X30 W" + blanks(23) + "@X20W--@X50 FIDO   " + "@X20   @X30" +
        blanks(25) + "@X20   @X50" + blanks(8) + "@X0F\r\n";
    // Door menus have no @CLS@ line, and their pad cell is a single run of 39 blanks in the number
    // colour.
    const std::string door_menu = "@X5F[010]" + blanks(23) + "Sky ZEDAR Doors Menu" + blanks(25) + "By QM\r\n" +
                                  "@X20     001@X30 Tradewars" + blanks(21) + "@X20     ---@X40 LORD" + blanks(26) +
                                  "@X07\r\n" + "@X20     002@X30 Chess" + blanks(25) + "@X20" + blanks(39) +
                                  "@X0F\r\n";

    testing::MenuShape area_shape() const { return testing::area_menu_shape(areas_, file_order(4), scheme_, 10); }
};

TEST_F(MenuShapeCheck, AcceptsTheMenusSpelledOut) {
    EXPECT_EQ(menu_fault(area_menu, area_shape()), "");
    EXPECT_EQ(menu_fault(conference_menu, testing::conference_menu_shape(conferences_, file_order(3), scheme_, 20)),
              "");
    EXPECT_EQ(menu_fault(door_menu, testing::door_menu_shape(doors_, scheme_, 10)), "");
}

// With no cells there is no row to pad, so @X0F directly follows the title line.
TEST_F(MenuShapeCheck, AcceptsAnEmptyMenu) {
    const std::string empty = "@CLS@\r\n@X5F[007]" + blanks(21) + "Sky ZEDAR File Area Menu" + blanks(23) +
                              "By QM\r\n@X0F\r\n";
    EXPECT_EQ(menu_fault(empty, testing::area_menu_shape({}, file_order(0), scheme_, 7)), "");
}

struct Damage {
    const char* name;
    std::function<void(std::string&)> apply;
    // Lets GoogleTest print the damage by name when a case fails.
    friend void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }
};

class MenuShapeDamage : public MenuShapeCheck, public ::testing::WithParamInterface<Damage> {};

// The damage is done to a copy of a menu that the undamaged check accepts, so a fault can only
// come from the change. Each damage must therefore really alter the bytes.
TEST_P(MenuShapeDamage, IsFound) {
    std::string menu = area_menu;
    GetParam().apply(menu);
    EXPECT_NE(menu_fault(menu, area_shape()), "");
}

// The searches rely on the text of area_menu: the last "@X20   " starts the second pad cell, whose
// length is 7 + 4 + 23 bytes. Bytes added after the end are caught only by the final size
// comparison.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MenuShapeDamage,
    ::testing::Values(Damage{"Empty", [](std::string& m) { m.clear(); }},
                      Damage{"CutShort", [](std::string& m) { m.resize(m.size() / 2); }},
                      Damage{"LastLineEndMissing", [](std::string& m) { m.resize(m.size() - 2); }},
                      Damage{"BytesAfterTheEnd", [](std::string& m) { m += "@X0F\r\n"; }},
                      Damage{"ByteLostInAName", [](std::string& m) { m.erase(m.find("Games"), 1); }},
                      Damage{"ColourCodeChanged", [](std::string& m) { m[m.find("@X10*")+3] = '1'; }},
                      Damage{"RowEndSwapped", [](std::string& m) { m.replace(m.find("@X07"), 4, "@X0F"); }},
                      Damage{"NoClearLine", [](std::string& m) { m.erase(0, 7); }},
                      Damage{"TitleOneColumnShort", [](std::string& m) { m.erase(m.find("By QM") - 1, 1); }},
                      Damage{"PadCellMissing", [](std::string& m) { m.erase(m.rfind("@X20   "), 7 + 4 + 23); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MenuShapeTitle, CentresAsTheMenusDo) {
    // 20 characters: 28.5 blanks round to 28; 14: 31.5 round to 32; 78: none.
    EXPECT_EQ(testing::menu_shape_detail::title_line(std::string(20, 't'), 10),
              "[010]" + blanks(23) + std::string(20, 't') + blanks(25) + "By QM");
    // The level code is the last three characters of "000-5".
    EXPECT_EQ(testing::menu_shape_detail::title_line(std::string(14, 't'), -5),
              "[0-5]" + blanks(27) + std::string(14, 't') + blanks(27) + "By QM");
    // Level 1000 keeps only its last three digits, and both stamps overwrite five title
    // characters, leaving 68.
    EXPECT_EQ(testing::menu_shape_detail::title_line(std::string(78, 't'), 1000),
              "[000]" + std::string(68, 't') + "By QM");
    // One character more gives an empty line, which menu_fault reports as a title too long.
    EXPECT_EQ(testing::menu_shape_detail::title_line(std::string(79, 't'), 10), "");
}

}  // namespace
}  // namespace zedar
