#include "menus/menu_bodies.hpp"

#include "menus/menu_frame.hpp"

namespace zedar {
namespace {

const Text no_number = "---";
const Text three_blanks = "   ";

}  // namespace

Text cell_field(std::string_view lead, std::string_view text, int width) {
    Text field(lead);
    append_text(field, left_part(text, width - text_length(lead)));
    append_text(field, repeat_char(width - text_length(field), ' '));
    return field;
}

Text entry_number(int position) { return right_part("00" + number_text(position), 3); }

void write_area_body(MenuFile& menu, const FileAreaList& areas, const DisplayOrder& order, std::int16_t level,
                     const ColourScheme& scheme) {
    const int count = static_cast<int>(areas.size());
    const ColourCode* name_colour = &scheme.area_closed_colour;
    for (int i = 1; i <= count; ++i) {
        const int p = order[static_cast<std::size_t>(i)];
        const FileAreaEntry& area = areas[static_cast<std::size_t>(p - 1)];
        const bool usable = area.access_level <= level;
        const bool marked = usable && area.mark_value >= 1;
        name_colour = marked ? &scheme.area_marked_colour
                             : (usable ? &scheme.area_open_colour : &scheme.area_closed_colour);
        const std::string_view mark = marked ? "*" : " ";
        menu.piece(scheme.area_number_colour, usable ? entry_number(p) : no_number);
        // The screen shows one name character fewer than the file.
        menu.colour(*name_colour);
        menu.write(cell_field(mark, area.name, 23));
        menu.show(cell_field(mark, left_part(area.name, 21), 23));
        end_cell(menu, i, count, area_menu.cells_per_row);
    }
    close_menu(menu, count, area_menu.cells_per_row, [&](MenuFile& pad) {
        pad.piece(scheme.area_number_colour, three_blanks);
        pad.piece(*name_colour, repeat_char(23, ' '));
    });
}

void write_conference_body(MenuFile& menu, const ConferenceList& conferences, const DisplayOrder& order,
                           std::int16_t level, const ColourScheme& scheme) {
    const int count = static_cast<int>(conferences.size());
    const ColourCode* name_colour = &scheme.conf_closed_colour;
    for (int i = 1; i <= count; ++i) {
        const int p = order[static_cast<std::size_t>(i)];
        const ConferenceEntry& conference = conferences[static_cast<std::size_t>(p - 1)];
        const bool readable = conference.read_level <= level;
        const bool writable = readable && conference.write_level <= level;
        name_colour = writable ? &scheme.conf_write_colour
                               : (readable ? &scheme.conf_read_colour : &scheme.conf_closed_colour);
        const std::string_view access = writable ? "W" : (readable ? "R" : "-");
        const std::string_view a_flag = conference.a_value >= 1 ? "A" : "-";
        const std::string_view p_flag = conference.p_value >= 1 ? "P" : "-";
        menu.piece(scheme.conf_number_colour, readable ? entry_number(p) : no_number);
        menu.piece(*name_colour, cell_field(" ", conference.name, 25));
        menu.colour(scheme.conf_flags_colour);
        menu.write(Text(access) + Text(a_flag) + Text(p_flag));
        menu.show(access);
        menu.show(a_flag);
        menu.show(p_flag);
        menu.piece(scheme.conf_tag_colour, cell_field(" ", conference.network_tag, 8));
        end_cell(menu, i, count, conference_menu.cells_per_row);
    }
    close_menu(menu, count, conference_menu.cells_per_row, [&](MenuFile& pad) {
        pad.piece(scheme.conf_number_colour, three_blanks);
        pad.piece(*name_colour, repeat_char(25, ' '));
        pad.piece(scheme.conf_flags_colour, three_blanks);
        pad.piece(scheme.conf_tag_colour, repeat_char(8, ' '));
    });
}

void write_door_body(MenuFile& menu, const DoorList& doors, std::int16_t level, const ColourScheme& scheme) {
    const int count = static_cast<int>(doors.size());
    const Text indent = repeat_char(5, ' ');
    int door_number = 0;
    for (int i = 1; i <= count; ++i) {
        const DoorEntry& door = doors[static_cast<std::size_t>(i - 1)];
        const bool usable = door.door_level <= level;
        const Text number = usable ? entry_number(++door_number) : no_number;
        const Text name_field = cell_field(" ", door.name, 30);
        menu.colour(scheme.door_number_colour);
        menu.write(indent + number);
        menu.show(indent);
        menu.show(number);
        menu.colour(usable ? scheme.door_open_colour : scheme.door_closed_colour);
        menu.write(name_field + " ");
        menu.show(name_field);
        menu.show(" ");
        end_cell(menu, i, count, door_menu.cells_per_row);
    }
    close_menu(menu, count, door_menu.cells_per_row,
               [&](MenuFile& pad) { pad.piece(scheme.door_number_colour, repeat_char(39, ' ')); });
}

}  // namespace zedar
