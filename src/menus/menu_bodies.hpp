#pragma once
// The bodies of the three menus: a cell for every entry, usable or not, in
// display order; each ends by padding the last row and closing the file.
//
// A cell's bytes in the file depend only on how a level sees its entry
// (usable or not; for conferences write, read or closed), never on the level
// itself, so each body describes every cell once for each way it can be seen
// and keeps the bytes; a level's menu is then copied together from them. With
// the preview each cell is described again and written piece by piece, to
// the file and to the screen.
#include <array>
#include <cstdint>
#include <vector>

#include "config/colour_scheme.hpp"
#include "hostdata/entries.hpp"
#include "menus/cell_block.hpp"
#include "menus/menu_cell.hpp"
#include "menus/menu_file.hpp"
#include "order/display_order.hpp"

namespace zedar {

// File areas, three to a row: number or "---", then the name with a "*" mark.
class AreaMenuBody {
public:
    AreaMenuBody(const FileAreaList& areas, const DisplayOrder& order, const ColourScheme& scheme);
    void write(MenuFile& menu, std::int16_t level) const;

private:
    // The entry listed at a place, and its cell's bytes: closed, usable.
    struct Place {
        std::int16_t access_level;
        int position;
        std::array<CellSpan, 2> cells;
    };

    MenuCell cell(int position, bool usable) const;
    MenuCell pad_cell(const ColourCode& name_colour) const;

    const FileAreaList& areas_;
    const ColourScheme& scheme_;
    std::vector<Place> places_;  // place i of the listing at i - 1
    CellBlock block_;
    std::size_t most_bytes_ = 0;  // all cells, each seen the widest way
};

// Conferences, two to a row: number, name, access letter, A and P flags, tag.
class ConferenceMenuBody {
public:
    ConferenceMenuBody(const ConferenceList& conferences, const DisplayOrder& order, const ColourScheme& scheme);
    void write(MenuFile& menu, std::int16_t level) const;

private:
    // The entry listed at a place, and its cell's bytes: closed, read, write.
    struct Place {
        std::int16_t read_level;
        std::int16_t write_level;
        int position;
        std::array<CellSpan, 3> cells;
    };

    MenuCell cell(int position, int access) const;
    MenuCell pad_cell(const ColourCode& name_colour) const;

    const ConferenceList& conferences_;
    const ColourScheme& scheme_;
    std::vector<Place> places_;
    CellBlock block_;
    std::size_t most_bytes_ = 0;
};

// Doors, two to a row, in file order, numbered among the doors the level may use.
class DoorMenuBody {
public:
    DoorMenuBody(const DoorList& doors, const ColourScheme& scheme);
    void write(MenuFile& menu, std::int16_t level) const;

private:
    // A door and its cell's bytes: closed, usable with its number still to be put in.
    struct Place {
        std::int16_t door_level;
        std::array<CellSpan, 2> cells;
    };

    MenuCell cell(int position, bool usable, int door_number) const;

    const DoorList& doors_;
    const ColourScheme& scheme_;
    std::vector<Place> places_;
    CellBlock block_;
    std::size_t most_bytes_ = 0;
    std::size_t number_offset_ = 0;  // where a usable cell's number lies in its bytes
};

}  // namespace zedar
