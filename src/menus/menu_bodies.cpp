#include "menus/menu_bodies.hpp"

#include <algorithm>
#include <cstring>

#include "menus/menu_frame.hpp"

namespace zedar {
namespace {

// The entry at a position of the host file, counted from 1.
template <class List>
auto entry_at(const List& entries, int position) {
    return entries[static_cast<std::size_t>(position - 1)];
}

// What a cell of the kind may take in the file at most: a code before each
// of its pieces, its width, and the blanks the writer may run past it.
std::size_t cell_bound(const MenuKind& kind, const ColourScheme& scheme) {
    std::size_t longest_code = 0;
    for (const ColourCode* code : scheme.codes_in_file_order()) longest_code = std::max(longest_code, code->size());
    return MenuCell::max_pieces * longest_code + kind.cell_width + CellWriter::blank_run;
}

// A cell as the preview writes it: its pieces.
template <class Describe>
MenuCell pieces(Describe describe) {
    MenuCell cell;
    describe(cell);
    return cell;
}

// A level's menu of file areas or conferences: the body copied from the
// block in the look the level sees each place in; with the preview, each
// cell described again for the screen, and the pad cells in the look of the
// last place.
template <std::size_t looks, class LookAt, class DescribeAt, class DescribePad>
void write_looks(MenuFile& menu, const MenuKind& kind, const CellBlock<looks>& block, std::size_t count,
                 LookAt look_at, DescribeAt describe_at, DescribePad describe_pad) {
    put_body(menu, block, look_at);
    if (menu.preview()) {
        const std::size_t last_look = count > 0 ? look_at(count - 1) : 0;
        show_body(
            menu, kind, static_cast<int>(count),
            [&](int i) {
                const auto k = static_cast<std::size_t>(i - 1);
                return pieces([&](MenuCell& cell) { describe_at(cell, k, look_at(k)); });
            },
            pieces([&](MenuCell& pad) { describe_pad(pad, last_look); }));
    }
    menu.close();
}

const ColourCode& area_name_colour(const FileAreaEntry& area, bool usable, const ColourScheme& scheme) {
    if (!usable) return scheme.area_closed_colour;
    return area.mark_value >= 1 ? scheme.area_marked_colour : scheme.area_open_colour;
}

// How a level sees a conference: 0 closed, 1 read, 2 write.
std::size_t conference_access(std::int16_t read_level, std::int16_t write_level, std::int16_t level) {
    // Both compared alike, no branch: the looks of neighbours follow no pattern.
    const auto reads = static_cast<std::size_t>(read_level <= level);
    return reads + (reads & static_cast<std::size_t>(write_level <= level));
}

const ColourCode& conference_name_colour(std::size_t access, const ColourScheme& scheme) {
    const std::array<const ColourCode*, 3> colours{&scheme.conf_closed_colour, &scheme.conf_read_colour,
                                                   &scheme.conf_write_colour};
    return *colours[access];
}

}  // namespace

AreaMenuBody::AreaMenuBody(const FileAreaList& areas, const DisplayOrder& order, const ColourScheme& scheme)
    : areas_(areas), scheme_(scheme), block_(areas.size(), area_menu.cells_per_row, cell_bound(area_menu, scheme)) {
    positions_.reserve(areas.size());
    access_levels_.reserve(areas.size());
    for (std::size_t i = 1; i <= areas.size(); ++i) {
        const int p = order[i];
        positions_.push_back(p);
        access_levels_.push_back(entry_at(areas, p).access_level);
        block_.add_place([&](CellWriter& cell, std::size_t look) { describe(cell, p, look == 1); });
    }
    block_.end_places([&](CellWriter& cell, std::size_t look) { describe_pad(cell, look); });
}

template <class Cell>
void AreaMenuBody::describe(Cell& cell, int position, bool usable) const {
    const FileAreaEntry& area = entry_at(areas_, position);
    const bool marked = usable && area.mark_value >= 1;
    cell.add(&scheme_.area_number_colour, usable ? entry_number_text(position) : no_number);
    // The screen shows one name character fewer than the file.
    cell.add_field(&area_name_colour(area, usable, scheme_), marked ? "*" : " ", area.name, area_menu.name_width,
                   area_menu.name_width - 2);
}

// A pad cell takes the name colour of the last cell listed.
template <class Cell>
void AreaMenuBody::describe_pad(Cell& pad, std::size_t last_look) const {
    const ColourCode& name_colour =
        positions_.empty() ? scheme_.area_closed_colour
                           : area_name_colour(entry_at(areas_, positions_.back()), last_look == 1, scheme_);
    pad.add_blanks(&scheme_.area_number_colour, number_width);
    pad.add_blanks(&name_colour, area_menu.name_width);
}

void AreaMenuBody::write(MenuFile& menu, std::int16_t level) const {
    const std::int16_t* const access_levels = access_levels_.data();
    write_looks(
        menu, area_menu, block_, positions_.size(),
        [=](std::size_t i) -> std::size_t { return access_levels[i] <= level; },
        [&](MenuCell& cell, std::size_t k, std::size_t look) { describe(cell, positions_[k], look == 1); },
        [&](MenuCell& pad, std::size_t last_look) { describe_pad(pad, last_look); });
}

ConferenceMenuBody::ConferenceMenuBody(const ConferenceList& conferences, const DisplayOrder& order,
                                       const ColourScheme& scheme)
    : conferences_(conferences),
      scheme_(scheme),
      block_(conferences.size(), conference_menu.cells_per_row, cell_bound(conference_menu, scheme)) {
    positions_.reserve(conferences.size());
    read_levels_.reserve(conferences.size());
    write_levels_.reserve(conferences.size());
    for (std::size_t i = 1; i <= conferences.size(); ++i) {
        const int p = order[i];
        const ConferenceEntry& conference = entry_at(conferences, p);
        positions_.push_back(p);
        read_levels_.push_back(conference.read_level);
        write_levels_.push_back(conference.write_level);
        block_.add_place([&](CellWriter& cell, std::size_t access) { describe(cell, p, access); });
    }
    block_.end_places([&](CellWriter& cell, std::size_t access) { describe_pad(cell, access); });
}

template <class Cell>
void ConferenceMenuBody::describe(Cell& cell, int position, std::size_t access) const {
    const ConferenceEntry& conference = entry_at(conferences_, position);
    cell.add(&scheme_.conf_number_colour, access > 0 ? entry_number_text(position) : no_number);
    cell.add_field(&conference_name_colour(access, scheme_), " ", conference.name, conference_menu.name_width);
    // The three letters go to the screen one at a time.
    cell.add(&scheme_.conf_flags_colour, std::string_view("-RW").substr(access, 1));
    cell.add(nullptr, conference.a_value >= 1 ? "A" : "-");
    cell.add(nullptr, conference.p_value >= 1 ? "P" : "-");
    cell.add_field(&scheme_.conf_tag_colour, " ", conference.network_tag, conference_tag_width);
}

// A pad cell takes the name colour of the last cell listed.
template <class Cell>
void ConferenceMenuBody::describe_pad(Cell& pad, std::size_t last_access) const {
    const ColourCode& name_colour =
        positions_.empty() ? scheme_.conf_closed_colour : conference_name_colour(last_access, scheme_);
    pad.add_blanks(&scheme_.conf_number_colour, number_width);
    pad.add_blanks(&name_colour, conference_menu.name_width);
    pad.add_blanks(&scheme_.conf_flags_colour, conference_flags_width);
    pad.add_blanks(&scheme_.conf_tag_colour, conference_tag_width);
}

void ConferenceMenuBody::write(MenuFile& menu, std::int16_t level) const {
    const std::int16_t* const read_levels = read_levels_.data();
    const std::int16_t* const write_levels = write_levels_.data();
    write_looks(
        menu, conference_menu, block_, positions_.size(),
        [=](std::size_t i) { return conference_access(read_levels[i], write_levels[i], level); },
        [&](MenuCell& cell, std::size_t k, std::size_t access) { describe(cell, positions_[k], access); },
        [&](MenuCell& pad, std::size_t last_access) { describe_pad(pad, last_access); });
}

DoorMenuBody::DoorMenuBody(const DoorList& doors, const ColourScheme& scheme)
    : doors_(doors),
      scheme_(scheme),
      block_(doors.size(), door_menu.cells_per_row, cell_bound(door_menu, scheme)),
      number_offset_(scheme.door_number_colour.size() + door_indent_width) {
    door_levels_.reserve(doors.size());
    for (std::size_t i = 1; i <= doors.size(); ++i) {
        const int position = static_cast<int>(i);
        door_levels_.push_back(entry_at(doors, position).door_level);
        // The usable cell's number differs from level to level; it is put in as the cell is copied.
        block_.add_place([&](CellWriter& cell, std::size_t look) { describe(cell, position, look == 1, 0); });
    }
    block_.end_places([&](CellWriter& cell, std::size_t) { describe_pad(cell); });
}

template <class Cell>
void DoorMenuBody::describe(Cell& cell, int position, bool usable, int door_number) const {
    const DoorEntry& door = entry_at(doors_, position);
    cell.add_blanks(&scheme_.door_number_colour, door_indent_width);
    cell.add(nullptr, usable ? entry_number_text(door_number) : no_number);
    cell.add_field(usable ? &scheme_.door_open_colour : &scheme_.door_closed_colour, " ", door.name,
                   door_menu.name_width);
    cell.add_blanks(nullptr, door_gap_width);
}

template <class Cell>
void DoorMenuBody::describe_pad(Cell& pad) const {
    pad.add_blanks(&scheme_.door_number_colour, door_menu.cell_width);
}

void DoorMenuBody::write(MenuFile& menu, std::int16_t level) const {
    const std::size_t count = door_levels_.size();
    const std::int16_t* const door_levels = door_levels_.data();
    // Each usable door copied gets its number: the doors this level may use,
    // counted, as where the count's text lies among all the numbers, "000"
    // again after "999" as entry_number_text has it. A closed door's cell
    // has "---" there already and is given it again: no branch on a look
    // that follows no pattern.
    const std::size_t number_offset = number_offset_;
    const char* const all_numbers = detail::all_numbers.data();
    std::size_t number_at = 0;  // "000", before the first usable door's
    put_body(
        menu, block_, [=](std::size_t i) -> std::size_t { return door_levels[i] <= level; },
        [&](std::size_t look, char* cell) {
            number_at += number_width * look;
            if (number_at == detail::all_numbers.size()) number_at = 0;
            std::memcpy(cell + number_offset, look != 0 ? all_numbers + number_at : no_number.data(), number_width);
        });
    if (menu.preview()) {
        int shown_number = 0;
        show_body(
            menu, door_menu, static_cast<int>(count),
            [&](int i) {
                const bool usable = door_levels[i - 1] <= level;
                const int number = usable ? ++shown_number : 0;
                return pieces([&](MenuCell& cell) { describe(cell, i, usable, number); });
            },
            pieces([&](MenuCell& pad) { describe_pad(pad); }));
    }
    menu.close();
}

}  // namespace zedar
