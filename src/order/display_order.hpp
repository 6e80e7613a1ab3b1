#pragma once
// The order in which a menu lists its file areas or conferences (a
// DisplayOrder, defined beside the lists): the host file's order, or sorted
// when the operator asks with a switch. Sorting changes only the sequence of
// the cells: a menu still prints each entry's own position, the number a
// caller selects.
#include "hostdata/entries.hpp"

namespace zedar {

// The orders the operator can ask for on the command line.
enum class AreaSort { file_order, by_name, by_order_number };       // "/SF", "/SFR"
enum class ConferenceSort { file_order, by_name, by_network_tag };  // "/SM", "/SMN"

// By name, by the text of the order number followed by the name, or in file order.
DisplayOrder make_area_order(const FileAreaList& areas, AreaSort sort);

// By name, by the network tag's first 8 characters followed by the name, or
// in file order.
DisplayOrder make_conference_order(const ConferenceList& conferences, ConferenceSort sort);

}  // namespace zedar
