#pragma once
// Small whole boards for runs of the real binary.
#include <string>

#include "support/bbs_tree.hpp"
#include "support/record_builders.hpp"

namespace zedar::testing {

// ZEDAR.CFG beside the BBS root BBS\, two levels (10 and 20), one file
// area, one conference and one door. A complete run with /D writes six menus.
inline void make_small_board(const BbsTree& tree) {
    tree.write("ZEDAR.CFG", "BBS\\\r\nSky\r\n10\r\n20\r\n");
    tree.write("BBS/MWORK/FAREA.DAT", FileAreaRecord{}.access(10).name("Games").bytes());
    tree.write("BBS/MWORK/MCONF.DAT", ConferenceRecord{}.name("Chat").bytes());
    tree.write("BBS/NWORK/DOORS.MNU", "skipped\r\nTW,Trade Wars,TW.BAT,0\r\n");
    tree.make_directory("BBS/DISPLAY");
}

// The BBS root is the tree itself, as ZEDAR.CFG names it: one level (10), a
// colour scheme and empty record files. A run without /D writes DIRS10.BBS
// and MSG10.BBS.
inline void make_flat_board(const BbsTree& tree) {
    tree.write("ZEDAR.CFG", "\"" + tree.base_path() + "\",\"Sky\"\r\n10\r\n");
    tree.write("ZEDAR.CLR", "Files\r\nMsgs\r\nDoors\r\n1F,1E,1C,4F,70,01,02,03,04,05,06,07,08,09\r\n");
    tree.write("MWORK/FAREA.DAT", "");
    tree.write("MWORK/MCONF.DAT", "");
}

}  // namespace zedar::testing
