#pragma once
// The keys that the sort switches order the menus by. They are copies; the
// entries keep their own fields, which the menus show. A display order lays
// all the keys of a list end to end in one string, so each key is appended
// to those before it.
#include <cstddef>
#include <string>

#include "hostdata/entries.hpp"

namespace zedar {

// The most a key puts before the entry's name.
inline constexpr std::size_t sort_key_lead_room = 8;

// "/SF": the name; "/SFR": the order number's digits, then the name. The
// digits are compared as text, so order number 10 comes before 9.
void append_area_sort_key(std::string& keys, const FileAreaEntry& area, bool by_order_number);

// "/SM": the name; "/SMN": the network tag padded or cut to 8 characters,
// then the name, so that a conference's network groups it first.
void append_conference_sort_key(std::string& keys, const ConferenceEntry& conference, bool by_network_tag);

}  // namespace zedar
