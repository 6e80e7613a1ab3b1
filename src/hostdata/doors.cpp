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

DoorList read_doors(const Text& base_path) {
    const Text name = base_path + "NWORK\\DOORS.MNU";
    return read_text_file(
        name, [](InputTextFile& file) { return read_doors(file); }, "no such file, and /D asks for the door list");
}

DoorList read_doors(InputTextFile& file) {
    read_line(file, "the first line");
    DoorList doors;
    const auto limit = static_cast<std::size_t>(max_list_entries);
    doors.reserve(limit);
    Text held;
    // The end is tested before each door, never between its values: a file
    // that ends inside a door stops the run in read_field.
    while (doors.size() < limit && !at_end(file)) read_door(file, held, doors);
    return doors;
}

}  // namespace zedar
