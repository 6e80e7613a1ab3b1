#pragma once
// The host BBS's three lists as the program holds them: one entry per record
// or door, in host-file order. An entry's position (from 1) is the number the
// menus print for file areas and conferences. The entries' texts are held
// in the entries themselves.
#include <cstdint>
#include <vector>

#include "text/in_place_text.hpp"

namespace zedar {

// The data model holds 500 entries a list; records or doors beyond are not read.
inline constexpr int max_list_entries = 500;

struct FileAreaEntry {
    std::int16_t access_level = 0;
    std::uint8_t order_number = 0;
    std::int16_t mark_value = 0;
    InPlaceText name;
};

struct ConferenceEntry {
    std::int16_t read_level = 0;
    std::int16_t write_level = 0;
    std::int16_t a_value = 0;
    std::int16_t p_value = 0;
    InPlaceText name;
    InPlaceText network_tag;  // never empty: "Local" stands for a record without a tag
};

struct DoorEntry {
    InPlaceText name;
    std::int16_t door_level = 0;
};

using FileAreaList = std::vector<FileAreaEntry>;
using ConferenceList = std::vector<ConferenceEntry>;
using DoorList = std::vector<DoorEntry>;

// The sequence of entry positions in which a menu lists a file-area or
// conference list: position i (from 1) holds the position of the entry listed
// i-th; position 0 is never read. The order subsystem makes it.
using DisplayOrder = std::vector<std::int16_t>;

}  // namespace zedar
