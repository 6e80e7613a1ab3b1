#pragma once
// The order in which a menu lists its file areas or conferences: the host
// file's order, or sorted when the operator asks with a switch. Position i
// (from 1) holds the entry position listed i-th; position 0 is never read.
// Sorting changes only the sequence of the cells: a menu still prints each
// entry's own position, the number a caller selects.
#include <cstdint>
#include <string_view>
#include <vector>

#include "hostdata/entries.hpp"

namespace zedar {

using DisplayOrder = std::vector<std::int16_t>;

// "/SF" sorts by name, "/SFR" by order number text and name; otherwise the
// file order. A switch counts wherever its text occurs in switches.
DisplayOrder make_area_order(const FileAreaList& areas, std::string_view switches);

// "/SM" sorts by name, "/SMN" by network tag and name; otherwise the file order.
DisplayOrder make_conference_order(const ConferenceList& conferences, std::string_view switches);

}  // namespace zedar
