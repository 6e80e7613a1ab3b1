#include <gtest/gtest.h>

#include <algorithm>

#include "menus/menu_frame.hpp"
#include "support/error_stops.hpp"

namespace zedar {
namespace {

struct TitleCase {
    int title_length;
    int blanks_before;  // blanks in front of the title before the level code overwrites columns 1-5
};

class TitleCentring : public ::testing::TestWithParam<TitleCase> {};

TEST_P(TitleCentring, CentredWithHalfToEvenBlanksThenStamped) {
    const TitleCase& c = GetParam();
    Text title(static_cast<std::size_t>(c.title_length), 'T');
    Text expected = Text(static_cast<std::size_t>(c.blanks_before), ' ') + title + Text(78, ' ');
    expected = expected.substr(0, 78);
    expected.replace(0, 5, "[010]");
    expected.replace(73, 5, "By QM");
    EXPECT_EQ(build_title_line(title, 10), expected);
}

INSTANTIATE_TEST_SUITE_P(Lengths, TitleCentring,
                         ::testing::Values(TitleCase{20, 28}, TitleCase{21, 28}, TitleCase{14, 32}, TitleCase{0, 38},
                                           TitleCase{1, 38}, TitleCase{76, 0}, TitleCase{77, 0}, TitleCase{78, 0}),
                         [](const auto& info) { return "Length" + std::to_string(info.param.title_length); });

// Both titles start in column 1 and lose ABCDE to the level code. The one of 77 has a blank in the
// last column, so its stamp takes only four letters.
TEST(TitleLine, LongTitlesLoseTheirEndsToTheStamps) {
    Text title77 = "ABCDE" + Text(68, 'm') + "wxyz";
    EXPECT_EQ(build_title_line(title77, 7), "[007]" + Text(68, 'm') + "By QM");
    Text title78 = "ABCDE" + Text(68, 'm') + "vwxyz";
    EXPECT_EQ(build_title_line(title78, 7), "[007]" + Text(68, 'm') + "By QM");
}

// What a look at the board says the stamps cover is what the line lacks
// of its title, for every length a title line takes.
TEST(TitleLine, CoveredCharactersAreThoseTheLineLacks) {
    for (std::size_t length = 0; length <= 78; ++length) {
        const Text title(length, 'T');
        const Text line = build_title_line(title, 10);
        const auto shown = static_cast<std::size_t>(std::count(line.begin(), line.end(), 'T'));
        EXPECT_EQ(TitleLine::covered_characters(title), length - shown) << "length " << length;
    }
    EXPECT_EQ(TitleLine::covered_characters(Text(79, 'T')), 0u);  // stops the run instead
}

TEST(TitleLine, TitleOf79OrMoreStops) {
    const char* why = " characters long, more than the 78 of a title line (the BBS name in ZEDAR.CFG and the "
                      "title in ZEDAR.CLR make it)";
    EXPECT_STOP(build_title_line(Text(79, 'x'), 10), "the title is 79" + std::string(why));
    EXPECT_STOP(build_title_line(Text(300, 'x'), 10), "the title is 300" + std::string(why));
    // A kind's line stops at each of its menus, not only at the first.
    const Text title(79, 'x');
    zedar::TitleLine line(title);
    EXPECT_STOP(line.for_level(10), "the title is 79" + std::string(why));
    EXPECT_STOP(line.for_level(20), "the title is 79" + std::string(why));
}

// One kind's line serves all its menus: each gets its own level's code, in
// whatever order the levels come, over the ends of a title that reaches them.
TEST(TitleLine, EachMenuGetsItsOwnLevel) {
    const std::pair<std::int16_t, const char*> levels[] = {{10, "010"},  {7, "007"},     {-5, "0-5"},
                                                           {1000, "000"}, {-32768, "768"}, {255, "255"},
                                                           {10, "010"}};
    const TitleCase titles[] = {{20, 28}, {78, 0}};
    for (const TitleCase& c : titles) {
        Text title;
        for (int k = 0; k < c.title_length; ++k) title += static_cast<char>('A' + k % 26);
        zedar::TitleLine line(title);
        for (const auto& [level, code] : levels) {
            Text expected = (Text(static_cast<std::size_t>(c.blanks_before), ' ') + title + Text(78, ' ')).substr(0, 78);
            expected.replace(0, 5, "[" + Text(code) + "]");
            expected.replace(73, 5, "By QM");
            EXPECT_EQ(line.for_level(level), expected) << c.title_length << " at " << level;
        }
    }
}

// The number is filled with zeros on the left and its last three characters are kept, so -5
// becomes 0-5 and 1000 becomes 000. Different levels can therefore share a code.
TEST(LevelCode, LastThreeCharacters) {
    EXPECT_EQ(level_code(10), "010");
    EXPECT_EQ(level_code(7), "007");
    EXPECT_EQ(level_code(255), "255");
    EXPECT_EQ(level_code(1000), "000");
    EXPECT_EQ(level_code(-5), "0-5");
    EXPECT_EQ(level_code(-32768), "768");
}

// The file name keeps the whole number, sign included, so levels that share a code still get
// separate files.
TEST(MenuFileName, DecimalLevelWithoutLeadingZeros) {
    EXPECT_EQ(display_directory("C:\\BBS\\"), "C:\\BBS\\DISPLAY\\");
    EXPECT_EQ(menu_file_name("DIRS", 7), "DIRS7.BBS");
    EXPECT_EQ(menu_file_name("MSG", 10), "MSG10.BBS");
    EXPECT_EQ(menu_file_name("DOOR", -5), "DOOR-5.BBS");
}

}  // namespace
}  // namespace zedar
