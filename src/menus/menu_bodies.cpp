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

Text joined(std::initializer_list<std::string_view> pieces) {
    std::size_t size = 0;
    for (std::string_view piece : pieces) size += piece.size();
    Text text;
    text.reserve(size);
    for (std::string_view piece : pieces) text.append(piece);
    return text;
}

// How a level sees a file area.
struct AreaLook {
    Text number;
    const ColourCode* name_colour;
    std::string_view mark;
};

const ColourCode* area_name_colour(const FileAreaEntry& area, bool usable, const ColourScheme& scheme) {
    if (!usable) return &scheme.area_closed_colour;
    return area.mark_value >= 1 ? &scheme.area_marked_colour : &scheme.area_open_colour;
}

AreaLook area_look(const FileAreaEntry& area, int position, bool usable, const ColourScheme& scheme) {
    const bool marked = usable && area.mark_value >= 1;
    return {usable ? entry_number(position) : Text(no_number), area_name_colour(area, usable, scheme),
            marked ? "*" : " "};
}

// How a level sees a conference; the class is 0 closed, 1 read, 2 write.
struct ConferenceLook {
    Text number;
    const ColourCode* name_colour;
    std::array<char, 3> flags;
};

int conference_class(const ConferenceEntry& conference, std::int16_t level) {
    if (conference.read_level > level) return 0;
    return conference.write_level <= level ? 2 : 1;
}

const ColourCode* conference_name_colour(int access, const ColourScheme& scheme) {
    const std::array<const ColourCode*, 3> colours{&scheme.conf_closed_colour, &scheme.conf_read_colour,
                                                   &scheme.conf_write_colour};
    return colours[static_cast<std::size_t>(access)];
}

ConferenceLook conference_look(const ConferenceEntry& conference, int position, int access,
                               const ColourScheme& scheme) {
    const char letter = "-RW"[access];
    return {access > 0 ? entry_number(position) : Text(no_number), conference_name_colour(access, scheme),
            {letter, conference.a_value >= 1 ? 'A' : '-', conference.p_value >= 1 ? 'P' : '-'}};
}

}  // namespace

Text entry_number(int position) {
    const int last_three = position % 1000;
    return {static_cast<char>('0' + last_three / 100), static_cast<char>('0' + last_three / 10 % 10),
            static_cast<char>('0' + last_three % 10)};
}

AreaMenuBody::AreaMenuBody(const FileAreaList& areas, const DisplayOrder& order, const ColourScheme& scheme)
    : areas_(areas), order_(order), scheme_(scheme), cells_(areas.size()) {}

const Text& AreaMenuBody::cell(int position, bool usable) {
    Text& cell = cells_[static_cast<std::size_t>(position - 1)][usable];
    if (cell.empty()) {
        const FileAreaEntry& area = entry_at(areas_, position);
        const AreaLook look = area_look(area, position, usable, scheme_);
        cell = joined({scheme_.area_number_colour, look.number, *look.name_colour});
        append_field(cell, look.mark, area.name, 23);
    }
    return cell;
}

void AreaMenuBody::write(MenuFile& menu, std::int16_t level) {
    const int count = static_cast<int>(areas_.size());
    const ColourCode* name_colour = &scheme_.area_closed_colour;
    for (int i = 1; i <= count; ++i) {
        const int p = order_[static_cast<std::size_t>(i)];
        const FileAreaEntry& area = entry_at(areas_, p);
        const bool usable = area.access_level <= level;
        menu.write(cell(p, usable));
        name_colour = area_name_colour(area, usable, scheme_);
        if (Screen* screen = menu.preview()) {
            const AreaLook look = area_look(area, p, usable, scheme_);
            screen->set_screen_colour(scheme_.area_number_colour);
            screen->show_text(look.number);
            screen->set_screen_colour(*look.name_colour);
            // The screen shows one name character fewer than the file.
            screen->show_text(field_text(look.mark, std::string_view(area.name).substr(0, 21), 23));
        }
        end_cell(menu, i, count, area_menu.cells_per_row);
    }
    close_menu(menu, count, area_menu.cells_per_row, [&](MenuFile& pad) {
        pad.blank_piece(scheme_.area_number_colour, 3);
        pad.blank_piece(*name_colour, 23);
    });
}

ConferenceMenuBody::ConferenceMenuBody(const ConferenceList& conferences, const DisplayOrder& order,
                                       const ColourScheme& scheme)
    : conferences_(conferences), order_(order), scheme_(scheme), cells_(conferences.size()) {}

const Text& ConferenceMenuBody::cell(int position, int access) {
    Text& cell = cells_[static_cast<std::size_t>(position - 1)][static_cast<std::size_t>(access)];
    if (cell.empty()) {
        const ConferenceEntry& conference = entry_at(conferences_, position);
        const ConferenceLook look = conference_look(conference, position, access, scheme_);
        cell = joined({scheme_.conf_number_colour, look.number, *look.name_colour});
        append_field(cell, " ", conference.name, 25);
        cell.append(scheme_.conf_flags_colour).append(look.flags.data(), 3).append(scheme_.conf_tag_colour);
        append_field(cell, " ", conference.network_tag, 8);
    }
    return cell;
}

void ConferenceMenuBody::write(MenuFile& menu, std::int16_t level) {
    const int count = static_cast<int>(conferences_.size());
    const ColourCode* name_colour = &scheme_.conf_closed_colour;
    for (int i = 1; i <= count; ++i) {
        const int p = order_[static_cast<std::size_t>(i)];
        const ConferenceEntry& conference = entry_at(conferences_, p);
        const int access = conference_class(conference, level);
        menu.write(cell(p, access));
        name_colour = conference_name_colour(access, scheme_);
        if (Screen* screen = menu.preview()) {
            const ConferenceLook look = conference_look(conference, p, access, scheme_);
            screen->set_screen_colour(scheme_.conf_number_colour);
            screen->show_text(look.number);
            screen->set_screen_colour(*look.name_colour);
            screen->show_text(field_text(" ", conference.name, 25));
            screen->set_screen_colour(scheme_.conf_flags_colour);
            for (char flag : look.flags) screen->show_text(Text(1, flag));
            screen->set_screen_colour(scheme_.conf_tag_colour);
            screen->show_text(field_text(" ", conference.network_tag, 8));
        }
        end_cell(menu, i, count, conference_menu.cells_per_row);
    }
    close_menu(menu, count, conference_menu.cells_per_row, [&](MenuFile& pad) {
        pad.blank_piece(scheme_.conf_number_colour, 3);
        pad.blank_piece(*name_colour, 25);
        pad.blank_piece(scheme_.conf_flags_colour, 3);
        pad.blank_piece(scheme_.conf_tag_colour, 8);
    });
}

DoorMenuBody::DoorMenuBody(const DoorList& doors, const ColourScheme& scheme)
    : doors_(doors), scheme_(scheme), head_(joined({scheme.door_number_colour, indent})) {
    tails_.reserve(doors.size());
    for (const DoorEntry& door : doors) {
        auto& tail = tails_.emplace_back();
        for (bool usable : {false, true}) {
            tail[usable] = usable ? scheme.door_open_colour : scheme.door_closed_colour;
            append_field(tail[usable], " ", door.name, 30);
            tail[usable].push_back(' ');
        }
    }
}

void DoorMenuBody::write(MenuFile& menu, std::int16_t level) const {
    const int count = static_cast<int>(doors_.size());
    int door_number = 0;
    for (int i = 1; i <= count; ++i) {
        const DoorEntry& door = entry_at(doors_, i);
        const bool usable = door.door_level <= level;
        const Text number = usable ? entry_number(++door_number) : Text(no_number);
        menu.write(head_);
        menu.write(number);
        menu.write(tails_[static_cast<std::size_t>(i - 1)][usable]);
        if (Screen* screen = menu.preview()) {
            screen->set_screen_colour(scheme_.door_number_colour);
            screen->show_text(Text(indent));
            screen->show_text(number);
            screen->set_screen_colour(usable ? scheme_.door_open_colour : scheme_.door_closed_colour);
            screen->show_text(field_text(" ", door.name, 30));
            screen->show_text(" ");
        }
        end_cell(menu, i, count, door_menu.cells_per_row);
    }
    close_menu(menu, count, door_menu.cells_per_row,
               [&](MenuFile& pad) { pad.blank_piece(scheme_.door_number_colour, 39); });
}

}  // namespace zedar
