#include "menus/write_menus.hpp"

#include "base/error_stop.hpp"
#include "menus/menu_bodies.hpp"
#include "menus/menu_frame.hpp"

namespace zedar {
namespace {

// One menu file written whole; an error stop inside that names no file (a
// title too long to centre) is told against the menu, whose DOS name is
// formed only then.
template <class Body>
void write_menu(const MenuKind& kind, FileDestination& display, std::int16_t level, TitleLine& title,
                const ColourScheme& scheme, Screen* preview, const Body& body) {
    try {
        MenuFile menu = open_menu_file(kind, display, level, title, scheme, preview);
        body.write(menu, level);
    } catch (ErrorStop& stop) {
        if (!stop.file.empty()) throw;
        throw ErrorStop(display.dos_path(menu_file_name(kind.prefix, level)), std::move(stop.cause));
    }
}

}  // namespace

void write_menus(const SystemConfig& config, const ColourScheme& scheme, const HostLists& lists,
                 bool door_menus, Screen* preview) {
    ReplacementDirectory display(display_directory(config.base_path));
    write_menus(config, scheme, lists, door_menus, preview, display);
}

void write_menus(const SystemConfig& config, const ColourScheme& scheme, const HostLists& lists,
                 bool door_menus, Screen* preview, FileDestination& display) {
    const AreaMenuBody area_body(lists.areas, lists.area_order, scheme);
    const ConferenceMenuBody conference_body(lists.conferences, lists.conference_order, scheme);
    const DoorMenuBody door_body(lists.doors, scheme);
    TitleLine area_title(scheme.*area_menu.title);
    TitleLine conference_title(scheme.*conference_menu.title);
    TitleLine door_title(scheme.*door_menu.title);
    for (std::int16_t level : config.security_levels) {
        write_menu(area_menu, display, level, area_title, scheme, preview, area_body);
        write_menu(conference_menu, display, level, conference_title, scheme, preview, conference_body);
        if (door_menus) write_menu(door_menu, display, level, door_title, scheme, preview, door_body);
    }
    // Once, after the last menu: the renames are on the disk too.
    display.flush();
}

}  // namespace zedar
