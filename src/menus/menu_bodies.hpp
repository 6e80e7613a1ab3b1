#pragma once
// The bodies of the three menus: a cell for every entry, usable or not, in
// display order; each ends by padding the last row and closing the file.
//
// A cell's bytes in the file depend only on how a level sees its entry
// (usable or not; for conferences write, read or closed), never on the level
// itself, so each body makes each of them once, when a level first needs it,
// and every level's menu is put together from them. With the preview the same cell is also shown on the
// screen, piece by piece.
#include <array>
#include <cstdint>

#include "config/colour_scheme.hpp"
#include "hostdata/entries.hpp"
#include "menus/menu_file.hpp"
#include "order/display_order.hpp"

namespace zedar {

// The number the menus print for an entry: the last three characters of
// "00" and its decimal digits, so 1 to 500 give 001 to 500.
Text entry_number(int position);

// File areas, three to a row: number or "---", then the name with a "*" mark.
class AreaMenuBody {
public:
    AreaMenuBody(const FileAreaList& areas, const DisplayOrder& order, const ColourScheme& scheme);
    void write(MenuFile& menu, std::int16_t level);

private:
    const Text& cell(int position, bool usable);

    const FileAreaList& areas_;
    const DisplayOrder& order_;
    const ColourScheme& scheme_;
    std::vector<std::array<Text, 2>> cells_;  // by entry: closed, usable; empty until made
};

// Conferences, two to a row: number, name, access letter, A and P flags, tag.
class ConferenceMenuBody {
public:
    ConferenceMenuBody(const ConferenceList& conferences, const DisplayOrder& order, const ColourScheme& scheme);
    void write(MenuFile& menu, std::int16_t level);

private:
    const Text& cell(int position, int access);

    const ConferenceList& conferences_;
    const DisplayOrder& order_;
    const ColourScheme& scheme_;
    std::vector<std::array<Text, 3>> cells_;  // by entry: closed, read, write; empty until made
};

// Doors, two to a row, in file order, numbered among the doors the level may use.
class DoorMenuBody {
public:
    DoorMenuBody(const DoorList& doors, const ColourScheme& scheme);
    void write(MenuFile& menu, std::int16_t level) const;

private:
    const DoorList& doors_;
    const ColourScheme& scheme_;
    Text head_;                               // the number's colour and indent
    std::vector<std::array<Text, 2>> tails_;  // by door: closed, usable
};

}  // namespace zedar
