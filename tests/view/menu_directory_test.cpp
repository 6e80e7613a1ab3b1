// The menu files of a DISPLAY directory: which names are menus, found in any
// letter case, and the order a sysop reads them in.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/bbs_tree.hpp"
#include "view/menu_directory.hpp"

namespace zedar {
namespace {

// Tests two steps of finding menus: menu_file_name judges a single name, and find_menu_files
// applies such a choice to a real directory and sorts the result. The name cases need no file on
// disk, since only the path is passed. The directory tests build a temporary tree and compare the
// whole list, so a wrong name, a lost one or a wrong place all fail.
struct NameCase {
    const char* name;
    bool menu;
    MenuKind kind;
    std::optional<long long> level;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class MenuName : public ::testing::TestWithParam<NameCase> {};

TEST_P(MenuName, KindAndLevel) {
    const auto& c = GetParam();
    const auto menu = menu_file_name(std::filesystem::path("DISPLAY") / c.name);
    // Must be fatal, as the lines below read through the optional. For a name that is no menu the
    // test ends here, so the kind and level in those rows are never compared.
    ASSERT_EQ(menu.has_value(), c.menu);
    if (!menu) return;
    EXPECT_EQ(menu->kind, c.kind);
    EXPECT_EQ(menu->level, c.level);
    EXPECT_EQ(menu->name, c.name);
}

// A name can be a menu without having a level: "1A", a lone "-" and twenty nines, too large for
// long long, all give nullopt. Leading zeros are dropped from the number, so DIRS010 has level 10,
// but the name keeps them.
INSTANTIATE_TEST_SUITE_P(
    Names, MenuName,
    ::testing::Values(NameCase{"DIRS10.BBS", true, MenuKind::file_areas, 10},
                      NameCase{"msg255.bbs", true, MenuKind::conferences, 255},
                      NameCase{"Door7.Bbs", true, MenuKind::doors, 7},
                      NameCase{"DIRS-5.BBS", true, MenuKind::file_areas, -5},
                      NameCase{"DIRS010.BBS", true, MenuKind::file_areas, 10},
                      NameCase{"DIRS.BBS", true, MenuKind::file_areas, std::nullopt},
                      NameCase{"DOORS.BBS", true, MenuKind::doors, std::nullopt},
                      NameCase{"MSG1A.BBS", true, MenuKind::conferences, std::nullopt},
                      NameCase{"DIRS-.BBS", true, MenuKind::file_areas, std::nullopt},
                      NameCase{"DIRS99999999999999999999.BBS", true, MenuKind::file_areas, std::nullopt},
                      NameCase{"DIRS10.TXT", false, MenuKind::file_areas, std::nullopt},
                      NameCase{"DIR10.BBS", false, MenuKind::file_areas, std::nullopt},
                      NameCase{"MSG.BB", false, MenuKind::file_areas, std::nullopt},
                      NameCase{"BULLET1.BBS", false, MenuKind::file_areas, std::nullopt}),
    [](const ::testing::TestParamInfo<NameCase>& info) {
        std::string name;
        // GoogleTest takes only letters, digits and underscores in a case name, so DIRS-5.BBS
        // becomes DIRS_5_BBS. New rows must still differ after this.
        for (const char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(MenuDirectory, FindsMenusInAnyCaseInReadingOrder) {
    testing::BbsTree tree;
    for (const char* name : {"MSG20.BBS", "dirs100.bbs", "DOOR10.BBS", "DIRS10.BBS", "msg10.BBS", "DIRS20.BBS",
                             "DIRS.BBS", "DIRS-5.BBS", "DIRS010.BBS", "NEWS.BBS", "DIRS10.BAK", "MSGA.BBS"})
        tree.write(std::string("DISPLAY/") + name, "@X07");
    tree.make_directory("DISPLAY/DIRS30.BBS");  // a directory is no menu

    std::error_code error;
    std::vector<std::string> names;
    for (const auto& menu : find_menu_files(tree.path("DISPLAY"), error)) names.push_back(menu.name);
    EXPECT_FALSE(error);
    // Levels sort as numbers, so 100 follows 20, and menus without a level come last. Within level
    // 10 come file areas, conferences, then doors; DIRS010.BBS and DIRS10.BBS tie on both and fall
    // back to their names.
    EXPECT_EQ(names, (std::vector<std::string>{"DIRS-5.BBS", "DIRS010.BBS", "DIRS10.BBS", "msg10.BBS", "DOOR10.BBS",
                                               "DIRS20.BBS", "MSG20.BBS", "dirs100.bbs", "DIRS.BBS", "MSGA.BBS"}));
}

TEST(MenuDirectory, MissingDirectoryGivesItsError) {
    testing::BbsTree tree;
    std::error_code error;
    EXPECT_TRUE(find_menu_files(tree.path("NOWHERE"), error).empty());
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}

}  // namespace
}  // namespace zedar
