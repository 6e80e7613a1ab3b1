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
// the list. The name is read in place and copied once, into the list's
// texts, before the next value is read: the view of it lasts only until
// then. held keeps a name that had to be put together byte by byte.
void read_door(InputTextFile& file, int number, DoorList& doors, Text& held) {
    skip_field(file, {"the first value of door ", number});
    const EntryTexts::Place name = doors.texts().put(read_field_view(file, held, {"the name of door ", number}));
    skip_field(file, {"the third value of door ", number});
    doors.push_back(HeldDoor::held(name, read_field_integer(file, {"the level of door ", number})));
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
    while (doors.size() < limit && !at_end(file)) {
        const int number = static_cast<int>(doors.size()) + 1;
        read_door(file, number, doors, held);
    }
    return doors;
}

}  // namespace zedar
