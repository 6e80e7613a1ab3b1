#pragma once
// The host BBS's three lists as the program holds them: one entry per record
// or door, in host-file order. An entry's position (from 1) is the number the
// menus print for file areas and conferences.
//
// Each list keeps its entries' texts in one block of its own (entry_list.hpp)
// and gives an entry as the struct below, its texts as views of that block.
// The held forms keep each number in the smallest type that holds it.
#include <cstdint>
#include <string_view>
#include <vector>

#include "hostdata/entry_list.hpp"
#include "hostdata/entry_texts.hpp"

namespace zedar {

// The data model holds 500 entries a list; records or doors beyond are not read.
inline constexpr int max_list_entries = 500;

// The room in a list's block for an entry's texts that holds the names and
// network tags boards use; a list with longer ones grows its block.
inline constexpr std::size_t name_room = 64;
inline constexpr std::size_t network_tag_room = 16;

struct FileAreaEntry {
    std::int16_t access_level = 0;
    std::uint8_t order_number = 0;
    std::int16_t mark_value = 0;
    std::string_view name;
};

struct ConferenceEntry {
    std::int16_t read_level = 0;
    std::int16_t write_level = 0;
    std::int16_t a_value = 0;
    std::int16_t p_value = 0;
    std::string_view name;
    std::string_view network_tag;  // never empty: "Local" stands for a record without a tag
};

struct DoorEntry {
    std::string_view name;
    std::int16_t door_level = 0;
};

struct HeldFileArea {
    static constexpr std::size_t text_room = name_room;

    std::uint32_t name_offset;
    std::uint16_t name_size;
    std::int16_t access_level;
    std::int16_t mark_value;
    std::uint8_t order_number;

    static HeldFileArea hold(const FileAreaEntry& entry, EntryTexts& texts) {
        const EntryTexts::Place name = texts.put(entry.name);
        return {name.offset, name.size, entry.access_level, entry.mark_value, entry.order_number};
    }
    FileAreaEntry view(const char* texts) const {
        return {access_level, order_number, mark_value, {texts + name_offset, name_size}};
    }
};

// The tag lies right after the name in the block, so its offset is not held.
struct HeldConference {
    static constexpr std::size_t text_room = name_room + network_tag_room;

    std::uint32_t name_offset;
    std::uint16_t name_size;
    std::uint16_t network_tag_size;
    std::int16_t read_level;
    std::int16_t write_level;
    std::int16_t a_value;
    std::int16_t p_value;

    static HeldConference hold(const ConferenceEntry& entry, EntryTexts& texts) {
        const auto [name, network_tag] = texts.put(entry.name, entry.network_tag);
        return {name.offset,       name.size,     network_tag.size, entry.read_level,
                entry.write_level, entry.a_value, entry.p_value};
    }
    ConferenceEntry view(const char* texts) const {
        return {read_level,
                write_level,
                a_value,
                p_value,
                {texts + name_offset, name_size},
                {texts + name_offset + name_size, network_tag_size}};
    }
};

struct HeldDoor {
    static constexpr std::size_t text_room = name_room;

    std::uint32_t name_offset;
    std::uint16_t name_size;
    std::int16_t door_level;

    static HeldDoor hold(const DoorEntry& entry, EntryTexts& texts) {
        return held(texts.put(entry.name), entry.door_level);
    }
    // A door whose name is already in the block.
    static HeldDoor held(EntryTexts::Place name, std::int16_t door_level) {
        return {name.offset, name.size, door_level};
    }
    DoorEntry view(const char* texts) const { return {{texts + name_offset, name_size}, door_level}; }
};

// What 500 entries of a list take besides their texts: a few pages.
static_assert(sizeof(HeldFileArea) == 12 && sizeof(HeldConference) == 16 && sizeof(HeldDoor) == 8);

using FileAreaList = EntryList<HeldFileArea>;
using ConferenceList = EntryList<HeldConference>;
using DoorList = EntryList<HeldDoor>;

// The sequence of entry positions in which a menu lists a file-area or
// conference list: position i (from 1) holds the position of the entry listed
// i-th; position 0 is never read. The order subsystem makes it.
using DisplayOrder = std::vector<std::int16_t>;

}  // namespace zedar
