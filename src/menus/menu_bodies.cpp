#include "menus/menu_bodies.hpp"

#include "menus/menu_frame.hpp"

namespace zedar {
namespace {

constexpr std::string_view no_number = "---";
constexpr std::string_view indent = "     ";

// The entry at a position of the host file, counted from 1.
template <class Entry>
const Entry& entry_at(const std::vector<Entry>& entries, int position) {
    return entries[static_cast<std::size_t>(position - 1)];
}

}  // namespace

Text entry_number(int position) {
    const int last_three = position % 1000;
    return {static_cast<char>('0' + last_three / 100), static_cast<char>('0' + last_three / 10 % 10),
            static_cast<char>('0' + last_three % 10)};
}

void write_area_body(MenuFile& menu, const FileAreaList& areas, const DisplayOrder& order, std::int16_t level,
                     const ColourScheme& scheme) {
    const int count = static_cast<int>(areas.size());
    const ColourCode* name_colour = &scheme.area_closed_colour;
    for (int i = 1; i <= count; ++i) {
        const int p = order[static_cast<std::size_t>(i)];
        const FileAreaEntry& area = entry_at(areas, p);
        const bool usable = area.access_level <= level;
        const bool marked = usable && area.mark_value >= 1;
        name_colour = marked ? &scheme.area_marked_colour
                             : (usable ? &scheme.area_open_colour : &scheme.area_closed_colour);
        const std::string_view mark = marked ? "*" : " ";
        menu.piece(scheme.area_number_colour, usable ? entry_number(p) : Text(no_number));
        // The screen shows one name character fewer than the file.
        menu.colour(*name_colour);
        menu.write_field(mark, area.name, 23);
        if (menu.previewing()) menu.show(field_text(mark, std::string_view(area.name).substr(0, 21), 23));
        end_cell(menu, i, count, area_menu.cells_per_row);
    }
    close_menu(menu, count, area_menu.cells_per_row, [&](MenuFile& pad) {
        pad.blank_piece(scheme.area_number_colour, 3);
        pad.blank_piece(*name_colour, 23);
    });
}

void write_conference_body(MenuFile& menu, const ConferenceList& conferences, const DisplayOrder& order,
                           std::int16_t level, const ColourScheme& scheme) {
    const int count = static_cast<int>(conferences.size());
    const ColourCode* name_colour = &scheme.conf_closed_colour;
    for (int i = 1; i <= count; ++i) {
        const int p = order[static_cast<std::size_t>(i)];
        const ConferenceEntry& conference = entry_at(conferences, p);
        const bool readable = conference.read_level <= level;
        const bool writable = readable && conference.write_level <= level;
        name_colour = writable ? &scheme.conf_write_colour
                               : (readable ? &scheme.conf_read_colour : &scheme.conf_closed_colour);
        const char flags[3] = {writable ? 'W' : (readable ? 'R' : '-'), conference.a_value >= 1 ? 'A' : '-',
                               conference.p_value >= 1 ? 'P' : '-'};
        menu.piece(scheme.conf_number_colour, readable ? entry_number(p) : Text(no_number));
        menu.field_piece(*name_colour, " ", conference.name, 25);
        menu.colour(scheme.conf_flags_colour);
        menu.write(std::string_view(flags, 3));
        for (char flag : flags) menu.show(std::string_view(&flag, 1));
        menu.field_piece(scheme.conf_tag_colour, " ", conference.network_tag, 8);
        end_cell(menu, i, count, conference_menu.cells_per_row);
    }
    close_menu(menu, count, conference_menu.cells_per_row, [&](MenuFile& pad) {
        pad.blank_piece(scheme.conf_number_colour, 3);
        pad.blank_piece(*name_colour, 25);
        pad.blank_piece(scheme.conf_flags_colour, 3);
        pad.blank_piece(scheme.conf_tag_colour, 8);
    });
}

void write_door_body(MenuFile& menu, const DoorList& doors, std::int16_t level, const ColourScheme& scheme) {
    const int count = static_cast<int>(doors.size());
    int door_number = 0;
    for (int i = 1; i <= count; ++i) {
        const DoorEntry& door = entry_at(doors, i);
        const bool usable = door.door_level <= level;
        const Text number = usable ? entry_number(++door_number) : Text(no_number);
        menu.colour(scheme.door_number_colour);
        menu.write(indent);
        menu.write(number);
        menu.show(indent);
        menu.show(number);
        menu.colour(usable ? scheme.door_open_colour : scheme.door_closed_colour);
        menu.write_field(" ", door.name, 30);
        menu.write(" ");
        if (menu.previewing()) {
            menu.show(field_text(" ", door.name, 30));
            menu.show(" ");
        }
        end_cell(menu, i, count, door_menu.cells_per_row);
    }
    close_menu(menu, count, door_menu.cells_per_row,
               [&](MenuFile& pad) { pad.blank_piece(scheme.door_number_colour, 39); });
}

}  // namespace zedar
