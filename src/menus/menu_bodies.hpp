#pragma once
// The bodies of the three menus for one level: a cell for every entry,
// usable or not, in display order; each ends by padding the last row and
// closing the file.
#include <cstdint>

#include "config/colour_scheme.hpp"
#include "hostdata/entries.hpp"
#include "menus/menu_file.hpp"
#include "order/display_order.hpp"

namespace zedar {

// File areas, three to a row: number or "---", then the name with a "*" mark.
void write_area_body(MenuFile& menu, const FileAreaList& areas, const DisplayOrder& order, std::int16_t level,
                     const ColourScheme& scheme);

// Conferences, two to a row: number, name, access letter, A and P flags, tag.
void write_conference_body(MenuFile& menu, const ConferenceList& conferences, const DisplayOrder& order,
                           std::int16_t level, const ColourScheme& scheme);

// Doors, two to a row, in file order, numbered among the doors the level may use.
void write_door_body(MenuFile& menu, const DoorList& doors, std::int16_t level, const ColourScheme& scheme);

// The number the menus print for an entry: the last three characters of
// "00" and its decimal digits, so 1 to 500 give 001 to 500.
Text entry_number(int position);

}  // namespace zedar
