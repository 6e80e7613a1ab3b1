// NWORK\DOORS.MNU: a first line the program does not use, then four
// delimited values a door. Of each door the menus need the second value,
// its name, and the fourth, the lowest level that may use it. The values
// are read as delimited values, not as lines, so a door may spread over
// lines or share one with the next.
#include "hostdata/host_lists.hpp"
#include "text/text_files.hpp"

namespace zedar {
namespace {

DoorEntry read_door(InputTextFile& file) {
    DoorEntry door;
    skip_field(file);
    door.name = read_field(file);
    skip_field(file);
    door.door_level = read_field_integer(file);
    return door;
}

}  // namespace

DoorList read_doors(const Text& base_path) {
    InputTextFile file = open_text_input(base_path + "NWORK\\DOORS.MNU");
    DoorList doors = read_doors(file);
    close_text_file(file);
    return doors;
}

DoorList read_doors(InputTextFile& file) {
    read_line(file);
    DoorList doors;
    const auto limit = static_cast<std::size_t>(max_list_entries);
    // The end is tested before each door, never between its values: a file
    // that ends inside a door stops the run in read_field.
    while (doors.size() < limit && !at_end(file)) doors.push_back(read_door(file));
    return doors;
}

}  // namespace zedar
