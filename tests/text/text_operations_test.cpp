/*
 * Pins the text operations down at their edges: turning numbers into text and back, cutting,
 * searching, overwriting, comparing and joining. Positions count from 1, and 0 from a search means
 * not found. A length that runs past a text's end is cut down to what is there, while a negative
 * length or a position before the first character is an error stop with a fixed message. Joining
 * and repeating keep a text within 32767 bytes.
 */
#include <gtest/gtest.h>

#include <limits>

#include "support/error_stops.hpp"
#include "text/text.hpp"

namespace zedar {
namespace {

// A positive number gets no blank in the sign's place, so the result can go straight into names
// and lists. The last two values are the ends of the signed 16-bit range.
TEST(NumberText, DigitsWithSignAndNoBlank) {
    EXPECT_EQ(number_text(0), "0");
    EXPECT_EQ(number_text(7), "7");
    EXPECT_EQ(number_text(-5), "-5");
    EXPECT_EQ(number_text(32767), "32767");
    EXPECT_EQ(number_text(-32768), "-32768");
}

// A position one past the end, as 4 in "abc", still gives an empty text, but position 0 stops.
// Right parts keep leading zeros, since they cut characters and not numbers.
TEST(Parts, LeftRightMiddle) {
    EXPECT_EQ(left_part("abc", 0), "");
    EXPECT_EQ(left_part("abc", 2), "ab");
    EXPECT_EQ(left_part("abc", 9), "abc");
    EXPECT_EQ(right_part("0007", 3), "007");
    EXPECT_EQ(right_part("0001000", 3), "000");
    EXPECT_EQ(right_part("ab", 5), "ab");
    EXPECT_EQ(middle_part("abc", 4, 2), "");
    EXPECT_EQ(middle_part("abc", 2, 9), "bc");
    EXPECT_EQ(middle_part("abc", 2, 0), "");
    EXPECT_STOP(middle_part("abc", 0, 1), "a text's middle part was asked for out of range");
    EXPECT_STOP(middle_part("abc", 1, -1), "a text's middle part was asked for out of range");
    EXPECT_STOP(left_part("abc", -1), "a text's left part of a negative length was asked for");
    EXPECT_STOP(right_part("abc", -1), "a text's right part of a negative length was asked for");
}

TEST(RepeatAndCodes, LowByteOfCodeAndFailures) {
    EXPECT_EQ(repeat_char(0, 'x'), "");
    // The low byte counts: 0x141 is 0x41 with a higher bit set, which is "A".
    EXPECT_EQ(repeat_char(3, 0x141), "AAA");
    EXPECT_STOP(repeat_char(-1, ' '), "a character was to be repeated a negative number of times");
    // One byte over the limit of 32767.
    EXPECT_STOP(repeat_char(32768, ' '), "a text would be longer than 32767 bytes");
    // Bytes count as unsigned, so 0xFF is 255 and not -1.
    EXPECT_EQ(char_code("\xFFz"), 255);
    EXPECT_STOP(char_code(""), "the code of the first character of an empty text was asked for");
    // Built with a length, because the literal "\0" would compare as an empty text.
    EXPECT_EQ(code_char(0), std::string(1, '\0'));
    EXPECT_STOP(code_char(256), "a character code outside 0 to 255 was asked for");
    EXPECT_STOP(code_char(-1), "a character code outside 0 to 255 was asked for");
}

TEST(FindText, PositionsAndEmptyCases) {
    // An empty text is found where the search starts, as long as a character stands there:
    // position 3 of "abc" does, position 4 doesn't, and an empty text has none.
    EXPECT_EQ(find_text("abc", "", 3), 3);
    EXPECT_EQ(find_text("abc", "", 4), 0);
    EXPECT_EQ(find_text("", "", 1), 0);
    EXPECT_EQ(find_text("", "a", 1), 0);
    // Starting at 3 passes over the match at 2, and the result still counts from the start of the
    // whole text.
    EXPECT_EQ(find_text("abcabc", "bc", 3), 5);
    EXPECT_EQ(find_text("abcabc", "bc"), 2);
    EXPECT_EQ(find_text("abc", "x"), 0);
    EXPECT_EQ(find_text("abc", "c", 9), 0);
    EXPECT_STOP(find_text("abc", "a", 0), "a text was searched from a position before its first character");
}

TEST(TrimLeadingBlanks, BlanksOnlyNotTabs) {
    EXPECT_EQ(trim_leading_blanks("   x "), "x ");
    EXPECT_EQ(trim_leading_blanks(" \tx"), "\tx");
    EXPECT_EQ(trim_leading_blanks("   "), "");
}

TEST(OverwriteAt, LengthNeverChanges) {
    Text target(78, '.');
    // Positions 74 to 78 are the last five of the 78.
    overwrite_at(target, 74, 5, "By QM");
    EXPECT_EQ(target.substr(73), "By QM");
    Text cut(78, '.');
    // The length asked for, 5, drops the "67".
    overwrite_at(cut, 74, 5, "1234567");
    EXPECT_EQ(cut.size(), 78u);
    EXPECT_EQ(cut.substr(73), "12345");
    Text shorter = "abcdef";
    // Nine characters are asked for and five are left, but the new text has two, so "bc" alone is
    // replaced.
    overwrite_at(shorter, 2, 9, "XY");
    EXPECT_EQ(shorter, "aXYdef");
    Text small = "abc";
    overwrite_at(small, 2, 1, "XY");
    EXPECT_EQ(small, "aXc");
    // Position 79 is one past the last character; unlike a middle part, an overwrite stops there.
    EXPECT_STOP(overwrite_at(target, 79, 5, "x"), "a text was to be overwritten out of range");
    EXPECT_STOP(overwrite_at(target, 0, 5, "x"), "a text was to be overwritten out of range");
    EXPECT_STOP(overwrite_at(target, 1, -1, "x"), "a text was to be overwritten out of range");
}

TEST(CompareText, UnsignedBytesShorterFirst) {
    EXPECT_LT(compare_text("ab", "abc"), 0);
    // 0x80 is 128, above "z" at 122; compared as signed bytes it would be negative and sort first.
    EXPECT_GT(compare_text("\x80", "z"), 0);
    EXPECT_EQ(compare_text("same", "same"), 0);
    EXPECT_LT(compare_text("A", "a"), 0);
}

TEST(TextLimit, JoiningPastTheLimitStops) {
    // One byte short of the limit: the first append just fits, the second stops.
    Text text(32766, 'x');
    append_text(text, "y");
    EXPECT_EQ(text.size(), 32767u);
    EXPECT_STOP(append_text(text, "z"), "a text would be longer than 32767 bytes");
}

// Exact halves go to the even neighbour, 12.5 down to 12 and 13.5 up to 14; anything else goes to
// the nearest, as -0.6 to -1.
TEST(RoundHalfEven, HalvesToEvenNeighbour) {
    EXPECT_EQ(round_half_even(12.5), 12);
    EXPECT_EQ(round_half_even(13.5), 14);
    EXPECT_EQ(round_half_even(-2.5), -2);
    EXPECT_EQ(round_half_even(-3.5), -4);
    EXPECT_EQ(round_half_even(28.5), 28);
    EXPECT_EQ(round_half_even(31.5), 32);
    EXPECT_EQ(round_half_even(2.4999), 2);
    EXPECT_EQ(round_half_even(-0.6), -1);
}

struct NumberCase {
    const char* name;
    const char* text;
    double value;
    // GoogleTest calls this to show a case in its messages; without it the struct would print as
    // raw bytes.
    friend void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }
};

class NumberValue : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberValue, ReadsTheNumberAtTheStart) {
    EXPECT_DOUBLE_EQ(number_value(GetParam().text), GetParam().value);
}

// Hex values that fit 16 bits are read as signed: FFFF is -1 and 8000 is -32768, while 10000 needs
// a 17th bit and stays 65536. Blanks and line ends between digits are passed over, so "1 2" is 12,
// but a CR before the first digit ends the reading with 0. Reading stops at the first character
// that doesn't fit, keeping what came before.
INSTANTIATE_TEST_SUITE_P(
    Forms, NumberValue,
    ::testing::Values(NumberCase{"Plain", "42", 42}, NumberCase{"LeadingSpace", " \t\n42", 42},
                      NumberCase{"Negative", "-17", -17}, NumberCase{"Plus", "+3", 3},
                      NumberCase{"Fraction", "12.5", 12.5}, NumberCase{"PointFirst", ".5", 0.5},
                      NumberCase{"Exponent", "1E3", 1000}, NumberCase{"DExponent", "2d2", 200},
                      NumberCase{"NegativeExponent", "5E-1", 0.5}, NumberCase{"BlanksInside", "1 2", 12},
                      NumberCase{"CrLfInside", "1\r\n2", 12}, NumberCase{"Hex", "&H1F", 31},
                      NumberCase{"HexLower", "&hff", 255}, NumberCase{"HexSigned", "&HFFFF", -1},
                      NumberCase{"Hex8000", "&H8000", -32768}, NumberCase{"HexWide", "&H10000", 65536},
                      NumberCase{"Octal", "&O17", 15}, NumberCase{"AmpersandOctal", "&17", 15},
                      NumberCase{"OctalStopsAt8", "&O78", 7}, NumberCase{"HexNoDigits", "&HZ", 0},
                      NumberCase{"Letters", "abc", 0}, NumberCase{"Empty", "", 0},
                      NumberCase{"TrailingText", "12abc", 12}, NumberCase{"SignOnly", "-", 0},
                      NumberCase{"ExponentNoDigits", "1E", 1}, NumberCase{"SecondPoint", "1.2.3", 1.2},
                      NumberCase{"LeadingCrIsNotSkipped", "\r5", 0},
                      NumberCase{"ManyDigits", "123456789012345678901234567890", 1.2345678901234568e29},
                      NumberCase{"BeyondTheLargest", "1E400", std::numeric_limits<double>::infinity()},
                      NumberCase{"BeyondTheLargestNegative", "-1E400", -std::numeric_limits<double>::infinity()},
                      NumberCase{"BelowTheSmallest", "1E-400", 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zedar
