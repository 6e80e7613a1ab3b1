// A level's menu is copied together from bytes made once for every level,
// place by place from the way the level sees each; with the preview every
// cell is described again for the screen. Either way the file must be the
// menu its lists and colours make, as built here independently, whatever the
// level sees: looks that change at every place or in long runs, across row
// ends, up to the last place, with colour codes too long for a cell to be
// copied in one fixed move, and codes of different lengths whose cells
// differ in size within one way of seeing them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/colour_scheme.hpp"
#include "menus/write_menus.hpp"
#include "robustness/menu_shape.hpp"
#include "support/bbs_tree.hpp"

namespace zedar {
namespace {

class SilentScreen final : public Screen {
public:
    void clear_screen() override {}
    void set_screen_colour(std::string_view) override {}
    void show_text(std::string_view) override {}
    void show_line(std::string_view) override {}
    int cursor_row() const override { return 1; }
};

struct Board {
    const char* name;
    int count;
    std::function<int(int)> level_of;  // the entry's level at its position, from 1
    std::size_t code_length;           // every colour code's length, 4 as the BBS has them; 0: each its own
};

void PrintTo(const Board& board, std::ostream* os) { *os << board.name; }

// Runs of 1, 2, 3 ... places at a level, then as many at another.
int runs_of_every_length(int position) {
    int run = 1;
    for (int left = position - 1; left >= run; ++run) left -= run;
    return run % 2 == 0 ? 100 : 0;
}

const Board boards[] = {
    {"EmptyLists", 0, [](int) { return 0; }, 4},
    {"OnePlace", 1, [](int) { return 10; }, 4},
    {"EveryPlaceTurns", 41, [](int p) { return p % 2 == 0 ? 0 : 100; }, 4},
    {"RunsOfEveryLength", 90, runs_of_every_length, 4},
    {"LongRunsAcrossRowEnds", 77, [](int p) { return (p - 1) / 13 * 10; }, 4},
    {"LastRunOfOne", 25, [](int p) { return p == 25 ? 100 : 0; }, 4},
    {"LongColourCodes", 31, [](int p) { return p % 7 < 3 ? 0 : 20 + p % 3 * 10; }, 40},
    {"MixedColourCodes", 47, [](int p) { return p % 5 * 25 - 1; }, 0},
};

ColourScheme scheme_for(const Board& board) {
    ColourScheme scheme = default_colour_scheme("Runs");
    char digit = '0';
    std::size_t k = 0;
    for (ColourCode* code : scheme.codes_in_file_order()) {
        const std::size_t length = board.code_length != 0 ? board.code_length : 3 + k++ * 7 % 30;
        *code = "@X" + std::string(length - 3, '1') + digit;
        digit = digit == '9' ? '0' : static_cast<char>(digit + 1);
    }
    return scheme;
}

HostLists lists_for(const Board& board) {
    HostLists lists;
    lists.area_order.push_back(0);
    lists.conference_order.push_back(0);
    for (int p = 1; p <= board.count; ++p) {
        const auto level = static_cast<std::int16_t>(board.level_of(p));
        const std::string name = "Entry " + std::to_string(p) + std::string(static_cast<std::size_t>(p % 35), 'x');
        lists.areas.push_back({level, 0, static_cast<std::int16_t>(p % 3 - 1), name});
        lists.conferences.push_back({level, static_cast<std::int16_t>(level + p % 3 * 10),
                                     static_cast<std::int16_t>(p % 2), static_cast<std::int16_t>(p % 5 - 2), name,
                                     p % 4 == 0 ? "Local" : "NET" + std::to_string(p * 7919)});
        lists.doors.push_back({name, level});
    }
    // The listing runs backwards through the file, so its runs are not the file's.
    for (int p = board.count; p >= 1; --p) {
        lists.area_order.push_back(static_cast<std::int16_t>(p));
        lists.conference_order.push_back(static_cast<std::int16_t>(p));
    }
    return lists;
}

class CopiedBodies : public ::testing::TestWithParam<Board> {
protected:
    CopiedBodies() : here_(tree_.enter()) {
        tree_.make_directory("DISPLAY");
        config_.base_path = tree_.base_path();
        config_.system_name = "Runs";
        config_.security_levels = {-1, 0, 10, 20, 30, 99, 100};
    }

    // Every menu file of every level, end to end, as one run writes them.
    std::string menus(Screen* preview) {
        write_menus(config_, scheme_for(GetParam()), lists_for(GetParam()), true, preview);
        std::string all;
        for (std::int16_t level : config_.security_levels)
            for (const char* prefix : {"DIRS", "MSG", "DOOR"})
                all += tree_.read("DISPLAY/" + std::string(prefix) + std::to_string(level) + ".BBS");
        return all;
    }

    testing::BbsTree tree_;
    testing::WorkingDirectory here_;
    SystemConfig config_;
};

TEST_P(CopiedBodies, SameFilesAsCellsWrittenPieceByPiece) {
    const std::string copied = menus(nullptr);
    SilentScreen screen;
    EXPECT_EQ(copied, menus(&screen));
}

TEST_P(CopiedBodies, EveryMenuAsItsListsAndColoursMakeIt) {
    const ColourScheme scheme = scheme_for(GetParam());
    const HostLists lists = lists_for(GetParam());
    write_menus(config_, scheme, lists, true, nullptr);
    for (std::int16_t level : config_.security_levels) {
        const std::string number = std::to_string(level);
        EXPECT_EQ(testing::menu_fault(tree_.read("DISPLAY/DIRS" + number + ".BBS"),
                                      testing::area_menu_shape(lists.areas, lists.area_order, scheme, level)),
                  "")
            << "DIRS" << number;
        EXPECT_EQ(testing::menu_fault(tree_.read("DISPLAY/MSG" + number + ".BBS"),
                                      testing::conference_menu_shape(lists.conferences, lists.conference_order,
                                                                     scheme, level)),
                  "")
            << "MSG" << number;
        EXPECT_EQ(testing::menu_fault(tree_.read("DISPLAY/DOOR" + number + ".BBS"),
                                      testing::door_menu_shape(lists.doors, scheme, level)),
                  "")
            << "DOOR" << number;
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, CopiedBodies, ::testing::ValuesIn(boards),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zedar
