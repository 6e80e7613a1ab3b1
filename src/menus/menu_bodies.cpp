#include "menus/menu_bodies.hpp"

#include <algorithm>
#include <cstring>

#include "menus/menu_frame.hpp"

namespace zedar {
namespace {

constexpr std::size_t cell_bytes_guess = 64;  // what a block reserves a cell; it grows past it when needed

// The entry at a position of the host file, counted from 1.
template <class Entry>
const Entry& entry_at(const std::vector<Entry>& entries, int position) {
    return entries[static_cast<std::size_t>(position - 1)];
}

const ColourCode& area_name_colour(const FileAreaEntry& area, bool usable, const ColourScheme& scheme) {
    if (!usable) return scheme.area_closed_colour;
    return area.mark_value >= 1 ? scheme.area_marked_colour : scheme.area_open_colour;
}

// How a level sees a conference: 0 closed, 1 read, 2 write.
int conference_access(std::int16_t read_level, std::int16_t write_level, std::int16_t level) {
    if (read_level > level) return 0;
    return write_level <= level ? 2 : 1;
}

const ColourCode& conference_name_colour(int access, const ColourScheme& scheme) {
    const std::array<const ColourCode*, 3> colours{&scheme.conf_closed_colour, &scheme.conf_read_colour,
                                                   &scheme.conf_write_colour};
    return *colours[static_cast<std::size_t>(access)];
}

// The largest of a place's cells: what a level's menu may take for it.
template <std::size_t looks>
std::size_t widest(const std::array<CellSpan, looks>& cells) {
    std::uint32_t size = 0;
    for (const CellSpan& cell : cells) size = std::max(size, cell.size);
    return size;
}

}  // namespace

AreaMenuBody::AreaMenuBody(const FileAreaList& areas, const DisplayOrder& order, const ColourScheme& scheme)
    : areas_(areas), scheme_(scheme) {
    places_.reserve(areas.size());
    block_.reserve(areas.size() * 2 * cell_bytes_guess);
    for (std::size_t i = 1; i <= areas.size(); ++i) {
        const int p = order[i];
        Place& place = places_.emplace_back(Place{entry_at(areas, p).access_level, p, {}});
        for (bool usable : {false, true}) place.cells[usable] = block_.add(cell(p, usable));
        most_bytes_ += widest(place.cells);
    }
}

MenuCell AreaMenuBody::cell(int position, bool usable) const {
    const FileAreaEntry& area = entry_at(areas_, position);
    const bool marked = usable && area.mark_value >= 1;
    MenuCell cell;
    cell.add(&scheme_.area_number_colour, usable ? entry_number_text(position) : no_number);
    // The screen shows one name character fewer than the file.
    cell.add_field(&area_name_colour(area, usable, scheme_), marked ? "*" : " ", area.name, area_menu.name_width,
                   area_menu.name_width - 2);
    return cell;
}

MenuCell AreaMenuBody::pad_cell(const ColourCode& name_colour) const {
    MenuCell pad;
    pad.add_blanks(&scheme_.area_number_colour, number_width);
    pad.add_blanks(&name_colour, area_menu.name_width);
    return pad;
}

void AreaMenuBody::write(MenuFile& menu, std::int16_t level) const {
    const int count = static_cast<int>(places_.size());
    const auto usable = [level](const Place& place) { return place.access_level <= level; };
    const auto place_at = [this](int i) -> const Place& { return places_[static_cast<std::size_t>(i - 1)]; };
    write_cells(
        menu, area_menu, count, most_bytes_,
        [&](int i, char* out) { return block_.put(out, place_at(i).cells[usable(place_at(i))]); },
        [&](int i) { return cell(place_at(i).position, usable(place_at(i))); });
    // A pad cell takes the name colour of the last cell listed.
    const ColourCode* name_colour = &scheme_.area_closed_colour;
    if (count > 0) name_colour = &area_name_colour(entry_at(areas_, place_at(count).position), usable(place_at(count)), scheme_);
    close_menu(menu, count, area_menu.cells_per_row, pad_cell(*name_colour));
}

ConferenceMenuBody::ConferenceMenuBody(const ConferenceList& conferences, const DisplayOrder& order,
                                       const ColourScheme& scheme)
    : conferences_(conferences), scheme_(scheme) {
    places_.reserve(conferences.size());
    block_.reserve(conferences.size() * 3 * cell_bytes_guess);
    for (std::size_t i = 1; i <= conferences.size(); ++i) {
        const int p = order[i];
        const ConferenceEntry& conference = entry_at(conferences, p);
        Place& place = places_.emplace_back(Place{conference.read_level, conference.write_level, p, {}});
        for (int access = 0; access < 3; ++access)
            place.cells[static_cast<std::size_t>(access)] = block_.add(cell(p, access));
        most_bytes_ += widest(place.cells);
    }
}

MenuCell ConferenceMenuBody::cell(int position, int access) const {
    const ConferenceEntry& conference = entry_at(conferences_, position);
    MenuCell cell;
    cell.add(&scheme_.conf_number_colour, access > 0 ? entry_number_text(position) : no_number);
    cell.add_field(&conference_name_colour(access, scheme_), " ", conference.name, conference_menu.name_width);
    // The three letters go to the screen one at a time.
    cell.add(&scheme_.conf_flags_colour, std::string_view("-RW").substr(static_cast<std::size_t>(access), 1));
    cell.add(nullptr, conference.a_value >= 1 ? "A" : "-");
    cell.add(nullptr, conference.p_value >= 1 ? "P" : "-");
    cell.add_field(&scheme_.conf_tag_colour, " ", conference.network_tag, conference_tag_width);
    return cell;
}

MenuCell ConferenceMenuBody::pad_cell(const ColourCode& name_colour) const {
    MenuCell pad;
    pad.add_blanks(&scheme_.conf_number_colour, number_width);
    pad.add_blanks(&name_colour, conference_menu.name_width);
    pad.add_blanks(&scheme_.conf_flags_colour, conference_flags_width);
    pad.add_blanks(&scheme_.conf_tag_colour, conference_tag_width);
    return pad;
}

void ConferenceMenuBody::write(MenuFile& menu, std::int16_t level) const {
    const int count = static_cast<int>(places_.size());
    const auto access = [level](const Place& place) {
        return conference_access(place.read_level, place.write_level, level);
    };
    const auto place_at = [this](int i) -> const Place& { return places_[static_cast<std::size_t>(i - 1)]; };
    write_cells(
        menu, conference_menu, count, most_bytes_,
        [&](int i, char* out) {
            return block_.put(out, place_at(i).cells[static_cast<std::size_t>(access(place_at(i)))]);
        },
        [&](int i) { return cell(place_at(i).position, access(place_at(i))); });
    // A pad cell takes the name colour of the last cell listed.
    const ColourCode* name_colour = &scheme_.conf_closed_colour;
    if (count > 0) name_colour = &conference_name_colour(access(place_at(count)), scheme_);
    close_menu(menu, count, conference_menu.cells_per_row, pad_cell(*name_colour));
}

DoorMenuBody::DoorMenuBody(const DoorList& doors, const ColourScheme& scheme)
    : doors_(doors), scheme_(scheme), number_offset_(scheme.door_number_colour.size() + door_indent_width) {
    places_.reserve(doors.size());
    block_.reserve(doors.size() * 2 * cell_bytes_guess);
    for (std::size_t i = 1; i <= doors.size(); ++i) {
        const int position = static_cast<int>(i);
        Place& place = places_.emplace_back(Place{entry_at(doors, position).door_level, {}});
        // The usable cell's number differs from level to level; it is put in as the cell is copied.
        for (bool usable : {false, true}) place.cells[usable] = block_.add(cell(position, usable, 0));
        most_bytes_ += widest(place.cells);
    }
}

MenuCell DoorMenuBody::cell(int position, bool usable, int door_number) const {
    const DoorEntry& door = entry_at(doors_, position);
    MenuCell cell;
    cell.add_blanks(&scheme_.door_number_colour, door_indent_width);
    cell.add(nullptr, usable ? entry_number_text(door_number) : no_number);
    cell.add_field(usable ? &scheme_.door_open_colour : &scheme_.door_closed_colour, " ", door.name,
                   door_menu.name_width);
    cell.add_blanks(nullptr, door_gap_width);
    return cell;
}

void DoorMenuBody::write(MenuFile& menu, std::int16_t level) const {
    const int count = static_cast<int>(places_.size());
    int door_number = 0;  // counts the doors this level may use
    const auto usable = [level](const Place& place) { return place.door_level <= level; };
    const auto place_at = [this](int i) -> const Place& { return places_[static_cast<std::size_t>(i - 1)]; };
    write_cells(
        menu, door_menu, count, most_bytes_,
        [&](int i, char* out) {
            const Place& place = place_at(i);
            if (!usable(place)) return block_.put(out, place.cells[false]);
            char* const end = block_.put(out, place.cells[true]);
            std::memcpy(out + number_offset_, entry_number_text(++door_number).data(), number_width);
            return end;
        },
        [&](int i) {
            const bool can_use = usable(place_at(i));
            return cell(i, can_use, can_use ? ++door_number : 0);
        });
    MenuCell pad;
    pad.add_blanks(&scheme_.door_number_colour, door_menu.cell_width);
    close_menu(menu, count, door_menu.cells_per_row, pad);
}

}  // namespace zedar
