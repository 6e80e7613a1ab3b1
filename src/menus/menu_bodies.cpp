#include "menus/menu_bodies.hpp"

#include <algorithm>
#include <array>
#include <cstring>

#include "menus/menu_frame.hpp"

namespace zedar {
namespace {

// The entry at a position of the host file, counted from 1.
template <class List>
const auto& entry_at(const List& entries, int position) {
    return entries[static_cast<std::size_t>(position - 1)];
}

// What a cell of the kind may take in the file at most: a code before each
// of its pieces, and its width.
std::size_t cell_bound(const MenuKind& kind, const ColourScheme& scheme) {
    std::size_t longest_code = 0;
    for (const ColourCode* code : scheme.codes_in_file_order()) longest_code = std::max(longest_code, code->size());
    return MenuCell::max_pieces * longest_code + kind.cell_width;
}

// A cell as the preview shows it: its pieces.
template <class Describe>
MenuCell pieces(Describe describe) {
    MenuCell cell;
    describe(cell);
    return cell;
}

// A level's menu body: copied from the block in the look the level sees each
// place in, after_copy putting in what changes from level to level within a
// look; with the preview, each cell described again for the screen, in
// order, and the pad cells in the look of the last place.
template <std::size_t looks, class LookAt, class DescribeAt, class DescribePad, class AfterCopy>
void write_body(MenuFile& menu, const MenuKind& kind, const CellBlock<looks>& block, LookAt look_at,
                DescribeAt describe_at, DescribePad describe_pad, AfterCopy after_copy) {
    char* const room = menu.room_for(block.room());
    menu.filled_to(block.put_body(room, look_at, after_copy));
    if (menu.preview()) {
        const std::size_t count = block.count();
        show_body(
            menu, kind, count,
            [&](std::size_t i) { return pieces([&](MenuCell& cell) { describe_at(cell, i, look_at(i)); }); },
            [&] { return pieces([&](MenuCell& pad) { describe_pad(pad, look_at(count - 1)); }); });
    }
    menu.close();
}

// File areas and conferences print their positions, which their cells hold already.
constexpr auto nothing_to_put_in = [](std::size_t, char*) {};

// How a level sees a file area or a door.
constexpr std::size_t closed_look = 0;
constexpr std::size_t usable_look = 1;

const ColourCode& area_name_colour(const FileAreaEntry& area, bool usable, const ColourScheme& scheme) {
    if (!usable) return scheme.area_closed_colour;
    return area.mark_value >= 1 ? scheme.area_marked_colour : scheme.area_open_colour;
}

// How a level sees a conference: closed, read only, or read and write. The
// write level counts only for a level that may read.
constexpr std::size_t closed_access = 0;
std::size_t conference_access(std::int16_t read_level, std::int16_t write_level, std::int16_t level) {
    const bool reads = read_level <= level;
    const bool writes = write_level <= level;
    return static_cast<std::size_t>(reads) + static_cast<std::size_t>(reads && writes);
}

const ColourCode& conference_name_colour(std::size_t access, const ColourScheme& scheme) {
    const std::array<const ColourCode*, 3> colours{&scheme.conf_closed_colour, &scheme.conf_read_colour,
                                                   &scheme.conf_write_colour};
    return *colours[access];
}

}  // namespace

AreaMenuBody::AreaMenuBody(const FileAreaList& areas, const DisplayOrder& order, const ColourScheme& scheme)
    : areas_(areas),
      order_(order),
      scheme_(scheme),
      block_(areas.size(), area_menu.cells_per_row, cell_bound(area_menu, scheme)) {
    access_levels_.reserve(areas.size());
    for (std::size_t i = 1; i <= areas.size(); ++i) {
        access_levels_.push_back(entry_at(areas, order[i]).access_level);
        block_.add_place([&](CellWriter& cell, std::size_t look) { describe(cell, order[i], look == usable_look); });
    }
    block_.end_places([&](CellWriter& pad, std::size_t look) { describe_pad(pad, look == usable_look); });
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

// A pad cell takes the name colour of the last area listed.
template <class Cell>
void AreaMenuBody::describe_pad(Cell& pad, bool last_usable) const {
    const FileAreaEntry& last = entry_at(areas_, order_[areas_.size()]);
    pad.add_blanks(&scheme_.area_number_colour, number_width);
    pad.add_blanks(&area_name_colour(last, last_usable, scheme_), area_menu.name_width);
}

void AreaMenuBody::write(MenuFile& menu, std::int16_t level) const {
    write_body(
        menu, area_menu, block_,
        [levels = access_levels_.data(), level](std::size_t i) -> std::size_t { return levels[i] <= level ? usable_look : closed_look; },
        [&](MenuCell& cell, std::size_t i, std::size_t look) { describe(cell, order_[i + 1], look == usable_look); },
        [&](MenuCell& pad, std::size_t last_look) { describe_pad(pad, last_look == usable_look); }, nothing_to_put_in);
}

ConferenceMenuBody::ConferenceMenuBody(const ConferenceList& conferences, const DisplayOrder& order,
                                       const ColourScheme& scheme)
    : conferences_(conferences),
      order_(order),
      scheme_(scheme),
      block_(conferences.size(), conference_menu.cells_per_row, cell_bound(conference_menu, scheme)) {
    read_levels_.reserve(conferences.size());
    write_levels_.reserve(conferences.size());
    for (std::size_t i = 1; i <= conferences.size(); ++i) {
        const ConferenceEntry& conference = entry_at(conferences, order[i]);
        read_levels_.push_back(conference.read_level);
        write_levels_.push_back(conference.write_level);
        block_.add_place([&](CellWriter& cell, std::size_t access) { describe(cell, order[i], access); });
    }
    block_.end_places([&](CellWriter& pad, std::size_t access) { describe_pad(pad, access); });
}

template <class Cell>
void ConferenceMenuBody::describe(Cell& cell, int position, std::size_t access) const {
    const ConferenceEntry& conference = entry_at(conferences_, position);
    cell.add(&scheme_.conf_number_colour, access != closed_access ? entry_number_text(position) : no_number);
    cell.add_field(&conference_name_colour(access, scheme_), " ", conference.name, conference_menu.name_width);
    // The three letters go to the screen one at a time.
    cell.add(&scheme_.conf_flags_colour, std::string_view("-RW").substr(access, 1));
    cell.add(nullptr, conference.a_value >= 1 ? "A" : "-");
    cell.add(nullptr, conference.p_value >= 1 ? "P" : "-");
    cell.add_field(&scheme_.conf_tag_colour, " ", conference.network_tag, conference_tag_width);
}

// A pad cell takes the name colour of the last conference listed.
template <class Cell>
void ConferenceMenuBody::describe_pad(Cell& pad, std::size_t last_access) const {
    pad.add_blanks(&scheme_.conf_number_colour, number_width);
    pad.add_blanks(&conference_name_colour(last_access, scheme_), conference_menu.name_width);
    pad.add_blanks(&scheme_.conf_flags_colour, conference_flags_width);
    pad.add_blanks(&scheme_.conf_tag_colour, conference_tag_width);
}

void ConferenceMenuBody::write(MenuFile& menu, std::int16_t level) const {
    write_body(
        menu, conference_menu, block_,
        [reads = read_levels_.data(), writes = write_levels_.data(), level](std::size_t i) {
            return conference_access(reads[i], writes[i], level);
        },
        [&](MenuCell& cell, std::size_t i, std::size_t access) { describe(cell, order_[i + 1], access); },
        [&](MenuCell& pad, std::size_t last_access) { describe_pad(pad, last_access); }, nothing_to_put_in);
}

DoorMenuBody::DoorMenuBody(const DoorList& doors, const ColourScheme& scheme)
    : doors_(doors),
      scheme_(scheme),
      block_(doors.size(), door_menu.cells_per_row, cell_bound(door_menu, scheme)),
      number_offset_(scheme.door_number_colour.size() + door_indent_width) {
    // A usable door's number differs from level to level; it is put in as the cell is copied.
    door_levels_.reserve(doors.size());
    for (std::size_t i = 1; i <= doors.size(); ++i) {
        const int position = static_cast<int>(i);
        door_levels_.push_back(entry_at(doors, position).door_level);
        block_.add_place([&](CellWriter& cell, std::size_t look) { describe(cell, position, look == usable_look, 0); });
    }
    block_.end_places([&](CellWriter& pad, std::size_t) { describe_pad(pad); });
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
    // The doors the level may use are numbered among themselves from 1, in
    // the file and in the preview alike: a usable door's copied cell gets
    // the count of usable doors so far, its last three digits as the menus
    // print it ("000" after "999"); a closed door's has "---" already.
    std::size_t usable_doors = 0;
    int shown_number = 0;
    const std::size_t number_offset = number_offset_;
    write_body(
        menu, door_menu, block_,
        [levels = door_levels_.data(), level](std::size_t i) -> std::size_t {
            return levels[i] <= level ? usable_look : closed_look;
        },
        [&](MenuCell& cell, std::size_t i, std::size_t look) {
            const bool usable = look == usable_look;
            describe(cell, static_cast<int>(i + 1), usable, usable ? ++shown_number : 0);
        },
        [&](MenuCell& pad, std::size_t) { describe_pad(pad); },
        [&](std::size_t look, char* cell) {
            if (look != usable_look) return;
            if (++usable_doors == 1000) usable_doors = 0;
            std::memcpy(cell + number_offset, number_texts.data() + number_width * usable_doors, number_width);
        });
}

}  // namespace zedar
