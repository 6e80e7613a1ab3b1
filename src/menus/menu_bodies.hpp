#pragma once
// The bodies of the three menus: a cell for every entry, usable or not, in
// display order; each ends by padding the last row and closing the file.
//
// A cell's bytes in the file depend only on how a level sees its entry
// (usable or not; for conferences closed, read or write), never on the level
// itself, so each body writes every cell once for each way it can be seen
// into its block, and a level's menu is copied together from it. With the
// preview each cell is described again as pieces, which the screen shows
// piece by piece. One description serves both: a body's cells are written
// to a CellWriter or a MenuCell alike.
#include <cstdint>
#include <vector>

#include "config/colour_scheme.hpp"
#include "hostdata/entries.hpp"
#include "menus/cell_block.hpp"
#include "menus/menu_file.hpp"

namespace zedar {

// File areas, three to a row: number or "---", then the name with a "*" mark.
class AreaMenuBody {
public:
    AreaMenuBody(const FileAreaList& areas, const DisplayOrder& order, const ColourScheme& scheme);
    void write(MenuFile& menu, std::int16_t level) const;

private:
    template <class Cell>
    void describe(Cell& cell, int position, bool usable) const;
    template <class Cell>
    void describe_pad(Cell& pad, bool last_usable) const;

    const FileAreaList& areas_;
    const DisplayOrder& order_;
    const ColourScheme& scheme_;
    std::vector<std::int16_t> access_levels_;  // of the areas in listing order
    CellBlock<2> block_;                       // closed, usable
};

// Conferences, two to a row: number, name, access letter, A and P flags, tag.
class ConferenceMenuBody {
public:
    ConferenceMenuBody(const ConferenceList& conferences, const DisplayOrder& order, const ColourScheme& scheme);
    void write(MenuFile& menu, std::int16_t level) const;

private:
    template <class Cell>
    void describe(Cell& cell, int position, std::size_t access) const;
    template <class Cell>
    void describe_pad(Cell& pad, std::size_t last_access) const;

    const ConferenceList& conferences_;
    const DisplayOrder& order_;
    const ColourScheme& scheme_;
    std::vector<std::int16_t> read_levels_;   // of the conferences in listing order
    std::vector<std::int16_t> write_levels_;  // likewise
    CellBlock<3> block_;                      // closed, read, write
};

// Doors, two to a row, in file order, numbered among the doors the level may use.
class DoorMenuBody {
public:
    DoorMenuBody(const DoorList& doors, const ColourScheme& scheme);
    void write(MenuFile& menu, std::int16_t level) const;

private:
    template <class Cell>
    void describe(Cell& cell, int position, bool usable, int door_number) const;
    template <class Cell>
    void describe_pad(Cell& pad) const;

    const DoorList& doors_;
    const ColourScheme& scheme_;
    std::vector<std::int16_t> door_levels_;  // of the doors in file order
    CellBlock<2> block_;                     // closed, usable with its number still to be put in
    std::size_t number_offset_;  // where a usable cell's number lies in its bytes
};

}  // namespace zedar
