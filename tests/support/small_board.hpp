#pragma once
// The smallest whole board for runs of the real binary: ZEDAR.CFG beside
// the BBS root BBS\, two levels (10 and 20), one file area, one conference
// and one door. A complete run with /D writes six menus.
#include "support/bbs_tree.hpp"
#include "support/record_builders.hpp"

namespace zedar::testing {

inline void make_small_board(const BbsTree& tree) {
    tree.write("ZEDAR.CFG", "BBS\\\r\nSky\r\n10\r\n20\r\n");
    tree.write("BBS/MWORK/FAREA.DAT", FileAreaRecord{}.access(10).name("Games").bytes());
    tree.write("BBS/MWORK/MCONF.DAT", ConferenceRecord{}.name("Chat").bytes());
    tree.write("BBS/NWORK/DOORS.MNU", "skipped\r\nTW,Trade Wars,TW.BAT,0\r\n");
    tree.make_directory("BBS/DISPLAY");
}

}  // namespace zedar::testing
