// A level's menu is copied together from bytes made once for every level,
// place by place from the way the level sees each; with the preview every
// cell is described again for the screen. Either way the file must be the
// menu its lists and colours make, as built here independently, whatever the
// level sees: looks that change at every place or in long runs, across row
// ends, up to the last place, with colour codes too long for a cell to be
// copied in one fixed move, and codes of different lengths whose cells
// differ in size within one way of seeing them.
//
// One run writes every level's menus from the same blocks: a level's menus
// must not depend on the levels written before it (unsorted, repeated, at
// the ends of the range, seeing nothing or everything), with the last
// place's look and so the pads changing from level to level, doors numbered
// past 999, and one look's cells of another size than the others.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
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
    bool longer_marked_code = false;   // the marked area's code alone longer: its usable cell of another size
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
    {"LevelsAtTheEnds", 29, [](int p) { return p % 3 == 0 ? -32768 : p % 3 == 1 ? 32767 : p * 7 - 100; }, 4},
    {"LastPlaceTurns", 44, [](int p) { return p == 44 ? 15 : p % 4 * 10; }, 4},
    {"MoreThan999Doors", 1003, [](int p) { return p % 9 == 0 ? 50 : -5; }, 4},
    {"OneMarkedCodeLonger", 40, [](int p) { return p % 6 * 20; }, 4, true},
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
    if (board.longer_marked_code) scheme.area_marked_colour = "@X11E";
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

// The levels of ZEDAR.CFG in the order a run writes their menus.
struct LevelRun {
    const char* name;
    std::vector<std::int16_t> levels;
};

void PrintTo(const LevelRun& run, std::ostream* os) { *os << run.name; }

const LevelRun level_runs[] = {
    {"Rising", {-1, 0, 10, 20, 30, 99, 100}},
    {"Unsorted", {99, -1, 30, 0, 100, 10, 20}},
    {"Repeated", {10, 10, 30, 10, 30, 30}},
    {"NothingEverythingNothing", {-32768, 32767, -32768, 5}},
    {"EveryLevelTheEnds", {32767, 0, -32768, 32767, 0, -32768}},
    {"OneLevel", {20}},
};

class CopiedBodies : public ::testing::TestWithParam<std::tuple<Board, LevelRun>> {
protected:
    CopiedBodies() : here_(tree_.enter()) {
        tree_.make_directory("DISPLAY");
        config_.base_path = tree_.base_path();
        config_.system_name = "Runs";
        config_.security_levels = std::get<1>(GetParam()).levels;
    }

    const Board& board() const { return std::get<0>(GetParam()); }

    // Every menu file of every level, end to end, as one run writes them.
    std::string menus(Screen* preview) {
        write_menus(config_, scheme_for(board()), lists_for(board()), true, preview);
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

// Each level's menus as a run that writes that level alone makes them.
TEST_P(CopiedBodies, SameFilesAsEachLevelWrittenAlone) {
    const std::string together = menus(nullptr);
    std::string alone;
    const std::vector<std::int16_t> levels = config_.security_levels;
    for (std::int16_t level : levels) {
        config_.security_levels = {level};
        alone += menus(nullptr);
    }
    config_.security_levels = levels;
    // A level repeated: its files hold what its last writing made, which is the same.
    EXPECT_EQ(together, alone);
}

TEST_P(CopiedBodies, EveryMenuAsItsListsAndColoursMakeIt) {
    const ColourScheme scheme = scheme_for(board());
    const HostLists lists = lists_for(board());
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

INSTANTIATE_TEST_SUITE_P(Boards, CopiedBodies,
                         ::testing::Combine(::testing::ValuesIn(boards), ::testing::ValuesIn(level_runs)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace zedar
