#include "menus/write_menus.hpp"

#include "menus/menu_bodies.hpp"
#include "menus/menu_frame.hpp"
#include "run/switches.hpp"

namespace zedar {

void write_menus(const SystemConfig& config, const ColourScheme& scheme, const HostLists& lists,
                 std::string_view switches, Screen* preview) {
    const bool doors = switch_present(switches, "/D");
    for (std::int16_t level : config.security_levels) {
        MenuFile areas = open_menu_file(area_menu, config.base_path, level, scheme.area_menu_title, scheme, preview);
        write_area_body(areas, lists.areas, lists.area_order, level, scheme);
        MenuFile conferences =
            open_menu_file(conference_menu, config.base_path, level, scheme.conf_menu_title, scheme, preview);
        write_conference_body(conferences, lists.conferences, lists.conference_order, level, scheme);
        if (doors) {
            MenuFile door_file =
                open_menu_file(door_menu, config.base_path, level, scheme.door_menu_title, scheme, preview);
            write_door_body(door_file, lists.doors, level, scheme);
        }
    }
}

}  // namespace zedar
