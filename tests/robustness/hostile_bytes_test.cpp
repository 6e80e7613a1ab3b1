// Host names and titles holding what a terminal acts on: ESC, CSI
// sequences (7-bit and the 8-bit 9Bh), an OSC that would set the window's
// title, a request that makes the terminal type an answer, a reset, BEL,
// backspaces, NUL and bytes above 127. The menu files get them exactly as
// they stand, byte for byte; the preview shows them as the PC's glyphs, so
// none reaches the terminal as a control sequence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/colour_scheme.hpp"
#include "pc/cp437.hpp"
#include "robustness/menu_shape.hpp"
#include "robustness/terminal_bytes.hpp"
#include "support/bbs_tree.hpp"
#include "support/record_builders.hpp"
#include "support/tmux_pane.hpp"

namespace zedar {
namespace {

using testing::BbsTree;
using testing::ConferenceRecord;
using testing::FileAreaRecord;

const std::string clear_screen = "\x1b[2J";
const std::string set_title = "\x1b]0;owned\a";
const std::string report_cursor = "\x1b[6n";
// A hex escape swallows every hex digit that follows it, so the literal is split: "\x1bc" would be
// read as one escape with the value 1BC, not as ESC and the letter c. The same goes for "\x9b"
// before a digit further down.
const std::string reset = "\x1b" "c";
const std::string eight_bit_csi = "\x9b" "31m";

const std::string system_name = "Evil\x1b[5m";
// In the order of the title lines in ZEDAR.CLR: areas, conferences, doors. Each must stay free of
// CR and LF, as it has to fill exactly one line there.
const std::vector<std::string> title_lines = {"Files" + set_title, "Msgs" + clear_screen + "\b\b", "Doors\x9b\xff"};

// The leading NUL needs the constructor with a length; from a plain literal the string would end
// before its first byte. The first numbers lie on both sides of 10, the one level in ZEDAR.CFG.
const FileAreaList areas = {
    {0, 0, 0, std::string("\0", 1) + clear_screen + "after NUL"},
    {0, 0, 1, set_title + " title"},
    {5, 0, 0, "\b\b\bgone" + report_cursor},
    {0, 0, 0, eight_bit_csi + "\xff\xfe\x80\xb0"},
    {50, 0, 0, reset + "\a\a bell"},
};
const ConferenceList conferences = {
    {0, 0, 1, 0, "\x1b[31mred" + clear_screen, report_cursor},
    {0, 50, 0, 1, eight_bit_csi + "\b", "\x9b" "2J\x07"},
    {50, 50, 0, 0, set_title, "Local"},
};
// No name may hold a comma, which separates the fields in DOORS.MNU. The last one starts with E9
// 8D 9B, a well-formed UTF-8 character, so bytes passed on raw would not show up as broken UTF-8;
// only a search for their glyphs tells.
const std::vector<std::string> door_names = {"\x1b[1;1Hhome", "bell\a\a", "\xe9\x8d\x9b" "6n"};

class HostileBoard : public ::testing::Test {
protected:
    // Writes a complete board before each test, from the same constants the expected menus are
    // built from. The level 10 in ZEDAR.CFG gives the menu files their names, such as DIRS10.BBS.
    HostileBoard() {
        tree_.write("ZEDAR.CFG", "\"" + tree_.base_path() + "\",\"" + system_name + "\"\r\n10\r\n");
        // The line of numbers has to stand for the default colours, because expected_scheme()
        // replaces nothing but the titles.
        tree_.write("ZEDAR.CLR", title_lines[0] + "\r\n" + title_lines[1] + "\r\n" + title_lines[2] + "\r\n" +
                                     "20,30,10,40,5F,20,30,70,40,20,50,20,30,40\r\n");
        std::string area_records;
        for (const FileAreaEntry& area : areas) {
            // The name runs from byte 7, so a NUL there belongs to it.
            FileAreaRecord record;
            record.access(area.access_level).mark(area.mark_value).name(area.name);
            area_records += record.bytes();
        }
        tree_.write("MWORK/FAREA.DAT", area_records);
        std::string conference_records;
        for (const ConferenceEntry& conference : conferences)
            conference_records += ConferenceRecord{}
                                      .read_level(conference.read_level)
                                      .write_level(conference.write_level)
                                      .a_value(conference.a_value)
                                      .p_value(conference.p_value)
                                      .name(conference.name)
                                      .tag(conference.network_tag)
                                      .bytes();
        tree_.write("MWORK/MCONF.DAT", conference_records);
        std::string door_list = "Doors\r\n";
        // The doors get the levels 0, 10 and 20: below, at and above the level of the run. The
        // menu file test repeats this formula, so change both together.
        for (std::size_t i = 0; i < door_names.size(); ++i)
            door_list += "1," + door_names[i] + ",X.BAT," + std::to_string(i * 10) + "\r\n";
        tree_.write("NWORK/DOORS.MNU", door_list);
        tree_.make_directory("DISPLAY");
    }

    // What the run should make of the two configuration files: each title is the system name, one
    // space and its line from ZEDAR.CLR, so the escape sequence in the system name comes up in all
    // three.
    ColourScheme expected_scheme() const {
        ColourScheme scheme = default_colour_scheme(system_name);
        scheme.area_menu_title = system_name + " " + title_lines[0];
        scheme.conf_menu_title = system_name + " " + title_lines[1];
        scheme.door_menu_title = system_name + " " + title_lines[2];
        return scheme;
    }

    BbsTree tree_;
};

// The order that leaves entries as they stand in the file. Positions count from 1 and slot 0 is a
// filler: a count of 3 gives {0, 1, 2, 3}.
DisplayOrder file_order(std::size_t count) {
    DisplayOrder order(count + 1, 0);
    for (std::size_t i = 1; i <= count; ++i) order[i] = static_cast<std::int16_t>(i);
    return order;
}

TEST_F(HostileBoard, MenuFilesHoldTheBytesExactlyAsTheyStand) {
    testing::ProgramRun run = tree_.run({"/D"});
    ASSERT_EQ(run.exit_code, 0) << run.output;

    const ColourScheme scheme = expected_scheme();
    DoorList doors;
    for (std::size_t i = 0; i < door_names.size(); ++i)
        doors.push_back({door_names[i], static_cast<std::int16_t>(i * 10)});
    // menu_fault() describes the first thing wrong and gives an empty string for a match, so a
    // failure prints the reason instead of two whole menus.
    EXPECT_EQ(testing::menu_fault(tree_.read("DISPLAY/DIRS10.BBS"),
                                  testing::area_menu_shape(areas, file_order(areas.size()), scheme, 10)),
              "");
    EXPECT_EQ(testing::menu_fault(tree_.read("DISPLAY/MSG10.BBS"),
                                  testing::conference_menu_shape(conferences, file_order(conferences.size()), scheme, 10)),
              "");
    EXPECT_EQ(testing::menu_fault(tree_.read("DISPLAY/DOOR10.BBS"), testing::door_menu_shape(doors, scheme, 10)), "");
    // Spelled out for one name: the NUL of byte 7 and the escape sequence after it.
    EXPECT_NE(tree_.read("DISPLAY/DIRS10.BBS").find(std::string("@X30 \0", 6) + clear_screen + "after NUL"),
              std::string::npos);
}

TEST_F(HostileBoard, PreviewSendsNoControlSequenceFromTheData) {
    testing::ProgramRun run = tree_.run({"/D", "/P"});
    ASSERT_EQ(run.exit_code, 0);

    EXPECT_EQ(testing::terminal_fault(run.output), "");
    // The whole output is searched for each sequence as well, so this check does not depend on
    // terminal_fault() knowing it.
    for (const std::string& raw : {clear_screen, set_title, report_cursor, reset, eight_bit_csi, std::string("\b")})
        EXPECT_EQ(run.output.find(raw), std::string::npos) << "sent raw: " << testing::terminal_fault(raw);
    // What the caller of the preview sees instead: the glyphs.
    EXPECT_NE(run.output.find(cp437_text_utf8("]0;owned")), std::string::npos);
    // Here the control byte is part of the search text, so ESC and 9Bh must themselves arrive as
    // glyphs and not merely be dropped.
    EXPECT_NE(run.output.find(cp437_text_utf8("\x1b[1;1Hhome")), std::string::npos);
    EXPECT_NE(run.output.find(cp437_text_utf8("\x9b" "6n")), std::string::npos);
}

TEST_F(HostileBoard, RealTerminalShowsTheGlyphs) {
    if (!testing::tmux_available()) GTEST_SKIP() << "tmux is not installed";
    testing::TmuxPane pane(80, 25);
    // The last menu stays on the terminal: the door menu, whose names are hostile too.
    std::optional<int> status = pane.run(testing::shell_word(ZEDAR_BINARY) + " /D /P", tree_.root());
    // The status is empty when the time ran out, so this must stop the test before the value is
    // read.
    ASSERT_TRUE(status.has_value()) << "zedar did not end in time";
    EXPECT_EQ(*status, 0);
    testing::PaneCapture shown = pane.capture();
    std::string screen;
    // Rows count from 1. The line feed between them means a name is found only if it stands whole
    // within one row.
    for (int row = 1; row <= shown.rows; ++row) screen += shown.row_text(row) + "\n";
    EXPECT_NE(screen.find(cp437_text_utf8("\x1b[1;1Hhome")), std::string::npos) << screen;
    EXPECT_NE(screen.find(cp437_text_utf8("\xe9\x8d\x9b" "6n")), std::string::npos) << screen;
}

// The near misses matter most: E2 86 90 is the arrow glyph for ESC, so the "[2J" after it is plain
// text, and C2 A0 is the first character past the control range 80h to 9Fh.
TEST(TerminalCheck, AcceptsGlyphsLineEndsTheBellAndTheRenderersSequences) {
    EXPECT_EQ(testing::terminal_fault("\x1b[0;37;40mA\xe2\x86\x90[2J\r\n\a\x1b[12;3H\x1b[K\x1b[5C\x1b[1;24r\x1b" "D"
                                      "\xc2\xa0\xf0\x9f\x98\x80"),
              "");
}

// Besides plain controls these are C2 9B, which is CSI encoded as UTF-8, an overlong NUL (C0 80),
// a character cut short (E2 86), a surrogate (ED A0 80), a sequence without its final byte and a
// cursor report request. The "ok " in front makes sure the check reads past a good start, and the
// message gives only a size, so that a failure does not send the bytes to the terminal.
TEST(TerminalCheck, FindsEveryRawControl) {
    for (const std::string& raw : {clear_screen.substr(0, 1) + "]0;x", reset, std::string("\b"), std::string(1, '\0'),
                                   std::string("\x7f"), eight_bit_csi, std::string("\xc2\x9b"), std::string("\xff"),
                                   std::string("\xc0\x80"), std::string("\xe2\x86"), std::string("\x1b[6n"),
                                   std::string("\x1b[31"), std::string("\xed\xa0\x80")})
        EXPECT_NE(testing::terminal_fault("ok " + raw), "") << raw.size() << " bytes";
}

}  // namespace
}  // namespace zedar
