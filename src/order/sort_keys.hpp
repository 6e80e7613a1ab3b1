#pragma once
// The keys that the sort switches order the menus by. They are copies; the
// entries keep their own fields, which the menus show.
#include "hostdata/entries.hpp"
#include "text/text.hpp"

namespace zedar {

// "/SF": the name; "/SFR": the order number's digits, then the name. The
// digits are compared as text, so order number 10 comes before 9.
Text area_sort_key(const FileAreaEntry& area, bool by_order_number);

// "/SM": the name; "/SMN": the network tag padded or cut to 8 characters,
// then the name, so that a conference's network groups it first.
Text conference_sort_key(const ConferenceEntry& conference, bool by_network_tag);

}  // namespace zedar
