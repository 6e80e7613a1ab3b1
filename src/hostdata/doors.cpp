// NWORK\DOORS.MNU: a first line the program does not use, then four
// delimited values a door. Of each door the menus need the second value,
// its name, and the fourth, the lowest level that may use it. The values
// are read as delimited values, not as lines, so a door may spread over
// lines or share one with the next.
#include "hostdata/host_lists.hpp"
#include "text/text_files.hpp"

namespace zedar {
namespace {

// Door number counts from 1 in file order, as the sysop finds the door in
// the list, so that a reason points at the door to mend. The first and
// third values are read by the rules of every value and kept nowhere; the
// name goes into its door before the next value is read.
void read_door(InputTextFile& file, Text& held, DoorList& doors) {
    const int number = static_cast<int>(doors.size()) + 1;
    read_field(file, held, {"the first value of door ", number});
    DoorEntry& door = doors.emplace_back();
    door.name.assign(read_field(file, held, {"the name of door ", number}));
    read_field(file, held, {"the third value of door ", number});
    door.door_level = read_field_integer(file, {"the level of door ", number});
}

}  // namespace

Text door_list_name(const Text& base_path) { return base_path + "NWORK\\DOORS.MNU"; }

DoorList read_doors(const Text& base_path, Findings* findings) {
    const Text name = door_list_name(base_path);
    return read_text_file(
        name, [&](InputTextFile& file) { return read_doors(file, findings, name); },
        "no such file, and /D asks for the door list", findings);
}

DoorList read_doors(InputTextFile& file, Findings* findings, std::string_view dos_name) {
    read_line(file, "the first line");
    DoorList doors;
    const auto limit = static_cast<std::size_t>(max_list_entries);
    doors.reserve(limit);
    Text held;
    // The end is tested before each door, never between its values: a file
    // that ends inside a door stops the run in read_field.
    while (doors.size() < limit && !at_end(file)) read_door(file, held, doors);
    if (findings && !at_end(file))
        findings->note(std::string(dos_name), "after line " + std::to_string(file.line_number()),
                       "more than 500 doors: those after the 500th are not read");
    return doors;
}

}  // namespace zedar
