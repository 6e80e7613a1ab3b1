#pragma once
// The host paths a unit names for one board: the directories the run may
// write and the lists whose changes rebuild the menus. They are found the way
// the run finds them, from ZEDAR.CFG in the current directory and the DOS
// names under its BBS root, so the sandbox opens exactly what the run writes.
#include <string>
#include <string_view>
#include <vector>

namespace zedar {

struct BoardPaths {
    std::string display;             // DISPLAY: the menus
    std::string mwork;               // MWORK: where an empty FAREA.DAT or MCONF.DAT may be made
    std::vector<std::string> lists;  // FAREA.DAT, MCONF.DAT and, with /D, DOORS.MNU
};

// Reads ZEDAR.CFG in the current directory, which is working_directory;
// relative names are made absolute from there. A missing or unreadable
// ZEDAR.CFG is an error stop.
BoardPaths find_board_paths(std::string_view working_directory, bool with_doors);

}  // namespace zedar
