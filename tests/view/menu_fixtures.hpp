#pragma once
// Menus for the viewer's tests, written by the program's own menu writer
// into a temporary BBS tree, so that the viewer is tried on exactly what
// ZEDAR writes; and the emulated screen of a menu file as the viewer draws it.
#include <cstdint>
#include <string>
#include <vector>

#include "config/colour_scheme.hpp"
#include "config/system_config.hpp"
#include "menus/write_menus.hpp"
#include "pc/pc_display.hpp"
#include "support/bbs_tree.hpp"
#include "view/menu_screen.hpp"

namespace zedar::view_testing {

// A board with every kind of cell: open, marked and closed areas; write,
// read and closed conferences with flags; open and closed doors.
inline HostLists sample_lists(int area_count = 7) {
    HostLists lists;
    for (int i = 1; i <= area_count; ++i) {
        const auto access = static_cast<std::int16_t>((i % 3) * 10);
        const auto mark = static_cast<std::int16_t>(i % 4 == 0 ? 1 : 0);
        lists.areas.push_back({access, 0, mark, "Area number " + std::to_string(i)});
    }
    lists.area_order.push_back(0);
    for (int i = 1; i <= area_count; ++i) lists.area_order.push_back(static_cast<std::int16_t>(i));
    lists.conferences = {{0, 0, 1, 0, "Main Board", "Local"},
                         {0, 30, 0, 1, "Announcements", "FidoNet"},
                         {50, 0, 1, 1, "Sysops", "RIME"}};
    lists.conference_order = {0, 1, 2, 3};
    lists.doors = {{"Legend of the Red Dragon", 0}, {"Chess", 50}, {"Trade Wars 2002", 10}};
    return lists;
}

// Writes DISPLAY\DIRS<level>.BBS, MSG<level>.BBS and DOOR<level>.BBS for
// each level into the tree, and gives the tree's DISPLAY directory.
inline std::filesystem::path write_sample_menus(const testing::BbsTree& tree, const HostLists& lists,
                                                std::vector<std::int16_t> levels,
                                                const ColourScheme& scheme = default_colour_scheme("Skyline")) {
    tree.make_directory("DISPLAY");
    auto here = tree.enter();
    SystemConfig config;
    config.base_path = tree.base_path();
    config.system_name = "Skyline";
    config.security_levels = std::move(levels);
    write_menus(config, scheme, lists, true, nullptr);
    return tree.path("DISPLAY");
}

// The viewer's screen after drawing the bytes from a clear.
struct ViewedScreen {
    PcDisplay display{80, 25};
    MenuScreen screen{display};

    explicit ViewedScreen(std::string_view bytes) {
        screen.start_file();
        screen.draw(bytes);
    }
};

}  // namespace zedar::view_testing
