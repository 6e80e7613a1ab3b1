#include "menus/write_menus.hpp"

#include "menus/menu_bodies.hpp"
#include "menus/menu_frame.hpp"

namespace zedar {

void write_menus(const SystemConfig& config, const ColourScheme& scheme, const HostLists& lists,
                 bool door_menus, Screen* preview) {
    AreaMenuBody area_body(lists.areas, lists.area_order, scheme);
    ConferenceMenuBody conference_body(lists.conferences, lists.conference_order, scheme);
    const DoorMenuBody door_body(lists.doors, scheme);
    ReplacementDirectory display(display_directory(config.base_path));
    for (std::int16_t level : config.security_levels) {
        MenuFile areas = open_menu_file(area_menu, display, level, scheme.area_menu_title, scheme, preview);
        area_body.write(areas, level);
        MenuFile conferences =
            open_menu_file(conference_menu, display, level, scheme.conf_menu_title, scheme, preview);
        conference_body.write(conferences, level);
        if (door_menus) {
            MenuFile door_file =
                open_menu_file(door_menu, display, level, scheme.door_menu_title, scheme, preview);
            door_body.write(door_file, level);
        }
    }
    // Once, after the last menu: the renames are on the disk too.
    display.flush();
}

}  // namespace zedar
