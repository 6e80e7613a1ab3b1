/*
 * Checks the reader of the colour scheme file: the built-in defaults, the way three titles and
 * fourteen colour values are taken from the bytes, and the reason given for each kind of bad file.
 * The good cases compare titles by field and colours mostly as one list in file order, through
 * codes; the bad ones run through one parameterized test.
 */
#include <gtest/gtest.h>

#include "config/colour_scheme.hpp"
#include "support/error_stops.hpp"
#include "support/text_input.hpp"
#include "text/text_files.hpp"

namespace zedar {
namespace {

ColourScheme read_scheme(const std::string& bytes, const Text& system_name = "Skyline") {
    InputTextFile file = testing::text_input(bytes);
    return naming_line(file, [&] { return read_colour_scheme(system_name, file); });
}

// Takes a copy because the scheme hands out pointers to its codes; the texts are copied out before
// that copy ends.
std::vector<Text> codes(ColourScheme scheme) {
    std::vector<Text> result;
    for (ColourCode* code : scheme.codes_in_file_order()) result.push_back(*code);
    return result;
}

// The colour values are split 5, 6 and 3 over the last three lines, fourteen in all.
const std::string six_lines =
    "Files, all of them\r\nMessages\r\nDoors\r\n1F,1E,1C,4F,70\r\n01,02,03,04,05,06\r\n07,08,09\r\n";

TEST(ColourScheme, DefaultsWithoutFile) {
    ColourScheme scheme = default_colour_scheme("Skyline");
    EXPECT_EQ(scheme.area_menu_title, "Skyline ZEDAR File Area Menu");
    EXPECT_EQ(scheme.conf_menu_title, "Skyline ZEDAR Message Conferences Menu");
    EXPECT_EQ(scheme.door_menu_title, "Skyline ZEDAR Doors Menu");
    EXPECT_EQ(codes(scheme), (std::vector<Text>{"@X20", "@X30", "@X10", "@X40", "@X5F", "@X20", "@X30", "@X70",
                                                "@X40", "@X20", "@X50", "@X20", "@X30", "@X40"}));
    // An empty name still leaves its separating blank in front.
    EXPECT_EQ(default_colour_scheme("").area_menu_title, " ZEDAR File Area Menu");
}

TEST(ColourScheme, SixLineFile) {
    ColourScheme scheme = read_scheme(six_lines);
    EXPECT_EQ(scheme.area_menu_title, "Skyline Files, all of them");
    EXPECT_EQ(scheme.conf_menu_title, "Skyline Messages");
    EXPECT_EQ(scheme.door_menu_title, "Skyline Doors");
    EXPECT_EQ(codes(scheme), (std::vector<Text>{"@X1F", "@X1E", "@X1C", "@X4F", "@X70", "@X01", "@X02", "@X03",
                                                "@X04", "@X05", "@X06", "@X07", "@X08", "@X09"}));
}

TEST(ColourScheme, ValuesAreOneSequenceWhateverTheLines) {
    // The same fourteen values on one line, some after a blank: equal codes show that line ends
    // separate values as commas do and that those blanks are dropped.
    std::string one_line = "Files, all of them\r\nMessages\r\nDoors\r\n1F, 1E, 1C, 4F, 70,01,02,03,04,05,06,07,08,09\r\n";
    EXPECT_EQ(codes(read_scheme(one_line)), codes(read_scheme(six_lines)));
}

TEST(ColourScheme, ValuesTakenAsTheyStand) {
    // Odd values pass unchanged: @X1F gets a second @X, the empty second value becomes a bare @X,
    // and the last keeps its blanks and words. An empty name and an empty title leave the single
    // blank between them.
    ColourScheme scheme = read_scheme("\r\n\r\n\r\n@X1F,,3,4,5,6,7,8,9,10,11,12,13,14 and more\r\n", "");
    EXPECT_EQ(scheme.area_menu_title, " ");
    EXPECT_EQ(scheme.area_number_colour, "@X@X1F");
    EXPECT_EQ(scheme.area_open_colour, "@X");
    EXPECT_EQ(scheme.door_closed_colour, "@X14 and more");
}

struct BadScheme {
    // Becomes part of the test's name, so each must be unique and made of letters and digits.
    const char* name;
    std::string bytes;
    std::string system_name;
    const char* reason;
};

class BadColourScheme : public ::testing::TestWithParam<BadScheme> {};

TEST_P(BadColourScheme, TakesTheErrorStopSayingWhy) {
    EXPECT_STOP(read_scheme(GetParam().bytes, GetParam().system_name), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadColourScheme,
    ::testing::Values(
        BadScheme{"Empty", "", "Skyline", "line 1: the file ends before the file-area menu's title"},
        BadScheme{"OneLine", "only one line\r\n", "Skyline", "line 1: the file ends before the conference menu's title"},
        BadScheme{"TitlesOnly", "a\r\nb\r\nc\r\n", "Skyline", "line 3: the file ends before colour value 1"},
        BadScheme{"ThirteenValues", "a\r\nb\r\nc\r\n1,2,3,4,5,6,7,8,9,10,11,12,13", "Skyline",
                  "line 4: the file ends before colour value 14"},
        BadScheme{"UnixLineEnds", "a\nb\nc\n1,2,3,4,5\n6,7,8,9,10,11\n12,13,14\n", "Skyline",
                  "line 1: the file ends before the conference menu's title (line ends must be CR LF)"},
        BadScheme{"TitleTooLong", std::string(40000, 'T') + "\r\nb\r\nc\r\n", "Skyline",
                  "line 1: the file-area menu's title is longer than 32767 bytes"},
        BadScheme{"NameAndTitleTooLong", "a\r\n" + std::string(100, 'T') + "\r\nc\r\n", std::string(32700, 'N'),
                  "line 2: the BBS name and the title make a text longer than 32767 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zedar
