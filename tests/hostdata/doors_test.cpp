// DOORS.MNU: the skipped first line, then four delimited values a door.
#include <gtest/gtest.h>

#include <utility>

#include "hostdata/byte_sources.hpp"
#include "hostdata/host_lists.hpp"
#include "support/error_stops.hpp"
#include "support/bbs_tree.hpp"
#include "support/text_input.hpp"
#include "text/text_files.hpp"

namespace zedar {
namespace {

using testing::BbsTree;
using testing::text_input;
using Doors = std::vector<std::pair<Text, int>>;

// Copies each name out of the list's block, so the result may outlive the list. The path value of
// a door is not part of DoorEntry's compared values here, just name and level.
Doors doors_of(const DoorList& list) {
    Doors doors;
    for (const DoorEntry& door : list) doors.emplace_back(door.name, door.door_level);
    return doors;
}

// The list is a temporary that lives until the end of the return statement, long enough for
// doors_of to copy from it.
Doors read_bytes(std::string bytes) {
    InputTextFile file = text_input(std::move(bytes));
    return doors_of(read_doors(file));
}

// The file is given as text with its line ends written out, since several cases turn on a missing
// or an extra one.
struct DoorCase {
    const char* label;
    friend void PrintTo(const DoorCase& c, std::ostream* out) { *out << c.label; }
    std::string file;
    Doors expected;
};

class DoorListReading : public ::testing::TestWithParam<DoorCase> {};

TEST_P(DoorListReading, GivesTheDoors) { EXPECT_EQ(read_bytes(GetParam().file), GetParam().expected); }

// A door is four values: a number, the name, a third value and the level. Line ends separate
// values just as commas do, so a door may share a line or spread over several. In the case of the
// shifted values the first door takes 1, Smith, John and x, and x as a level is 0; the second
// takes 10, 2, B and b; the third takes 20, 3, C and 30. In the last case the literal is split
// after \x1A because the digit 2 would otherwise be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Values, DoorListReading,
    ::testing::Values(
        DoorCase{"OneLineFile", "Doors of the board\r\n", {}},
        DoorCase{"OneLineWithoutLineEnd", "Doors", {}},
        DoorCase{"OrdinaryDoors", "DOORS\r\n1,Trade Wars,TW.BAT,10\r\n2,Lord,LORD.BAT,-5\r\n",
                 {{"Trade Wars", 10}, {"Lord", -5}}},
        DoorCase{"FirstLineLikeADoorSkipped", "1,Fake,F.BAT,10\r\n2,Real,R.BAT,20\r\n", {{"Real", 20}}},
        DoorCase{"TwoDoorsOnOneLine", "H\r\n1,A,a,10,2,B,b,20\r\n", {{"A", 10}, {"B", 20}}},
        DoorCase{"LevelEndsAtABlank", "H\r\n1,A,a,10 2,B,b,20\r\n", {{"A", 10}, {"B", 20}}},
        DoorCase{"DoorSpreadOverLines", "H\r\n1\r\nA\r\na\r\n10\r\n", {{"A", 10}}},
        DoorCase{"NameTrimmedOfOuterBlanks", "H\r\n1,  Trade  Wars  ,x,10\r\n", {{"Trade  Wars", 10}}},
        DoorCase{"QuotedNameKeepsCommas", "H\r\n1,\"Smith, John\",x,10\r\n", {{"Smith, John", 10}}},
        // The comma ends the name: every later value shifts by one.
        DoorCase{"CommaInNameShiftsTheValues", "H\r\n1,Smith, John,x,10\r\n2,B,b,20\r\n3,C,30\r\n",
                 {{"Smith", 0}, {"2", 0}, {"3", 30}}},
        DoorCase{"LevelThatIsNoNumberIsZero", "H\r\n1,A,a,abc\r\n", {{"A", 0}}},
        DoorCase{"LastDoorWithoutLineEnd", "H\r\n1,A,a,10", {{"A", 10}}},
        DoorCase{"CtrlZEndsTheData", "H\r\n1,A,a,10\r\n\x1A" "2,B,b,20\r\n", {{"A", 10}}}),
    [](const auto& info) { return std::string(info.param.label); });

// The reason is the complete text of the stop, including the line prefix that naming_line puts
// before what read_doors says.
struct BadDoorCase {
    const char* label;
    friend void PrintTo(const BadDoorCase& c, std::ostream* out) { *out << c.label; }
    std::string file;
    const char* reason;
};

class BadDoorList : public ::testing::TestWithParam<BadDoorCase> {};

// The file is a named variable because both naming_line and the lambda refer to it: the reader
// moves it on, and the line number is taken from where it stands at the stop.
TEST_P(BadDoorList, StopsTheRunNamingLineAndDoor) {
    InputTextFile file = text_input(GetParam().file);
    EXPECT_STOP(naming_line(file, [&] { return read_doors(file); }), GetParam().reason);
}

// An empty line after the last door counts as the first value of another door, so the file then
// ends before that door's name. Level 32768 is one above the 16-bit range and stops the run,
// unlike a level that is no number, which is read as 0.
INSTANTIATE_TEST_SUITE_P(
    Values, BadDoorList,
    ::testing::Values(BadDoorCase{"EmptyFile", "", "line 1: the file ends before the first line"},
                      BadDoorCase{"EmptyLineAfterTheLastDoor", "H\r\n1,A,a,10\r\n\r\n",
                                  "line 3: the file ends before the name of door 2"},
                      BadDoorCase{"FileEndsWithinADoor", "H\r\n1,A,a,10\r\n2,B",
                                  "line 3: the file ends before the third value of door 2"},
                      BadDoorCase{"LevelOutOfRange", "H\r\n1,A,a,10\r\n2,B,b,32768\r\n",
                                  "line 3: the level of door 2 is 32768, outside -32768 to 32767"}),
    [](const auto& info) { return std::string(info.param.label); });

// A door's name goes to its list's block of texts, which is reserved for
// names as boards make them and grows for longer ones: either way it is
// read whole, and so is a name at the text limit.
TEST(DoorListNames, AreKeptWholeAtEveryLength) {
    // The lengths lie on both sides of 16 and 64, with 0 for an empty name and 32767 for the text
    // limit.
    for (std::size_t length : {0u, 1u, 15u, 16u, 63u, 64u, 65u, 200u, 32767u}) {
        const Text name(length, 'n');
        // The same name is read once bare and once in quotes, as the two forms are delimited
        // differently. The second door also shows that a long name leaves the reader at the right
        // place.
        EXPECT_EQ(read_bytes("H\r\n1," + name + ",x,7\r\n2,\"" + name + "\",y,8\r\n"),
                  (Doors{{name, 7}, {name, 8}}))
            << length << " bytes";
    }
}

// Door i stands on line i + 1 and has level i, so a door that is lost or out of place shows in its
// name and in its level.
std::string door_lines(int count) {
    std::string lines = "Doors\r\n";
    for (int i = 1; i <= count; ++i) {
        std::string number = std::to_string(i);
        lines += number + ",Door " + number + ",D.BAT," + number + "\r\n";
    }
    return lines;
}

TEST(DoorListLimit, ReadingStopsAfterThe500thDoor) {
    Doors doors = read_bytes(door_lines(501));
    ASSERT_EQ(doors.size(), 500u);
    EXPECT_EQ(doors.front(), (std::pair<Text, int>{"Door 1", 1}));
    EXPECT_EQ(doors.back(), (std::pair<Text, int>{"Door 500", 500}));
    // What follows the 500th door is not read, so a broken door there does no harm.
    EXPECT_EQ(read_bytes(door_lines(500) + "501,Broken").size(), 500u);
}

// The header "Doors" with its line end takes 7 bytes, so the source fails after the first 3 bytes
// of door 1.
TEST(DoorListFile, FileThatCannotBeReadStopsTheRun) {
    InputTextFile file(std::make_unique<testing::FailingSource>(door_lines(3), 10));
    EXPECT_STOP(read_doors(file), "the disk could not be read");
}

// The file is written in small letters and looked for as NWORK\DOORS.MNU. Reading it back shows
// that its bytes were left unchanged.
TEST(DoorListFile, FoundInNworkWithoutRegardToCase) {
    BbsTree tree;
    tree.write("nwork\\doors.mnu", door_lines(2));
    EXPECT_EQ(doors_of(read_doors(tree.base_path())), (Doors{{"Door 1", 1}, {"Door 2", 2}}));
    EXPECT_EQ(tree.read("nwork\\doors.mnu"), door_lines(2));
}

// Takes the failures in the order they are met on the path: no directory, no file in it, then a
// directory in the file's place. The listing is checked before that last step, while a file made
// by the reader would still stand out. A missing FAREA.DAT or MCONF.DAT, by contrast, is created
// empty.
TEST(DoorListFile, MissingDoorListStopsTheRunAndCreatesNothing) {
    BbsTree tree;
    const std::string name = tree.base_path() + "NWORK\\DOORS.MNU";
    EXPECT_STOP(read_doors(tree.base_path()), name + ": the directory " + tree.base_path() + "NWORK\\ does not exist");
    tree.make_directory("NWORK");
    EXPECT_STOP(read_doors(tree.base_path()), name + ": no such file, and /D asks for the door list");
    EXPECT_EQ(tree.listing(), std::vector<std::string>{"NWORK"});
    tree.make_directory("NWORK\\DOORS.MNU");
    EXPECT_STOP(read_doors(tree.base_path()), name + ": not a regular file");
}

TEST(DoorListFile, BrokenDoorIsToldByFileAndLine) {
    BbsTree tree;
    tree.write("NWORK\\DOORS.MNU", door_lines(2) + "3,Broken");
    EXPECT_STOP(read_doors(tree.base_path()),
                tree.base_path() + "NWORK\\DOORS.MNU: line 4: the file ends before the third value of door 3");
}

}  // namespace
}  // namespace zedar
