/*
 * Pins down how text and integer values, whole lines and the end of data are read from a file,
 * using short byte strings held in memory. Two helpers drain an input into a vector, which
 * table-driven tests compare with the values expected. A third table holds integers that must stop
 * the run, each with the reason to be given. The remaining tests call the readers by hand on one
 * file, where the order of calls matters because each read goes on from where the last one
 * stopped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/error_stops.hpp"
#include "support/text_input.hpp"
#include "text/fields.hpp"

namespace zedar {
namespace {

using testing::text_input;

// Asks at_end before each read, because a read with no data left stops the run instead of
// returning an empty text. In "a,b,\r\n" the data is not over after the second comma, so a third,
// empty value is still read.
std::vector<Text> text_values(const std::string& bytes) {
    InputTextFile file = text_input(bytes);
    std::vector<Text> values;
    while (!at_end(file)) values.push_back(read_field(file));
    return values;
}

// Drains by the integer rules, which split differently from the text rules: a blank ends a number,
// so "10 20" gives two values, while "hello world" read as text stays one.
std::vector<int> integer_values(const std::string& bytes) {
    InputTextFile file = text_input(bytes);
    std::vector<int> values;
    while (!at_end(file)) values.push_back(read_field_integer(file));
    return values;
}

// One input and the values it must give. The bytes are a std::string so that a case can hold a
// NUL. The name becomes part of the test's name, so it must be unique in its table and made of
// letters and digits.
struct TextCase {
    const char* name;
    std::string bytes;
    std::vector<Text> values;
    // GoogleTest finds this by argument-dependent lookup and prints the case by its name instead
    // of dumping its bytes.
    friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
};

class TextFields : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextFields, ReadAsWritten) { EXPECT_EQ(text_values(GetParam().bytes), GetParam().values); }

// A closing quote ends its value even without a comma, so "ab"cd,ef gives ab, cd and ef. A quote
// protects a comma only as the value's first byte after blanks: behind a tab it is dropped and the
// comma still splits. LF does not end a line, and a CR straight after it is dropped too, so ab LF
// LF CR cd reads as abcd. The NUL case passes its length, 5, since a plain literal would end at
// the NUL.
INSTANTIATE_TEST_SUITE_P(
    Rules, TextFields,
    ::testing::Values(
        TextCase{"QuotedComma", "\"Smith, John\"\r\n", {"Smith, John"}},
        TextCase{"QuotedAcrossLines", "\"ab\r\ncd\"\r\n", {"ab\r\ncd"}},
        TextCase{"QuoteThenText", "\"ab\"cd,ef", {"ab", "cd", "ef"}},
        TextCase{"QuoteBlanksComma", "\"ab\"   ,cd\r\n", {"ab", "cd"}},
        TextCase{"TrimBlanks", "  hello world  \r\n", {"hello world"}},
        TextCase{"LeadingTabGoesTrailingStays", "\tx\t\r\n", {"x\t"}},
        TextCase{"TrailingComma", "a,b,\r\n", {"a", "b", ""}},
        TextCase{"EmptyLineBeforeLast", "\r\nx", {"", "x"}},
        TextCase{"LfJoinsLines", "abc\ndef\r\n", {"abcdef"}},
        TextCase{"LfThenCrDropped", "ab\n\n\rcd\r\n", {"abcd"}},
        TextCase{"CrOnlyLines", "one\rtwo\r", {"one", "two"}},
        TextCase{"CtrlZEndsData", "one\r\ntw\x1Ao\r\n", {"one", "tw"}},
        TextCase{"NulDropped", std::string("a\0b\r\n", 5), {"ab"}},
        TextCase{"QuoteInsideUnquoted", "a\"b\r\n", {"a\"b"}},
        TextCase{"TabThenQuoteEndsAtComma", "\t\"a, b\" c\r\n", {"a", "b\" c"}},
        TextCase{"UnclosedQuote", "\"abc", {"abc"}},
        TextCase{"QuoteFollowedByOtherByte", "\"a\"\"b\"\r\n", {"a", "b"}},
        TextCase{"CrNotLfPushedBack", "a\rb", {"a", "b"}},
        TextCase{"ControlAndHighBytesKept", "a\x01\x7F\x80\xFF\t b\t ,next", {"a\x01\x7F\x80\xFF\t b\t", "next"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct IntegerCase {
    const char* name;
    std::string bytes;
    std::vector<int> values;
    friend void PrintTo(const IntegerCase& c, std::ostream* os) { *os << c.name; }
};

class IntegerFields : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerFields, ReadAsWritten) { EXPECT_EQ(integer_values(GetParam().bytes), GetParam().values); }

// Halves round to the even neighbour: 12.5 gives 12, 13.5 gives 14 and -2.5 gives -2. Rounding
// comes before the range check, so 32767.4 is accepted as 32767. Hex is taken as a signed 16-bit
// pattern: &HFFFF is 65535, less 65536 is -1. Text that does not start as a number gives 0, and a
// number followed by letters keeps its leading part. Blanks before a comma belong to the same
// separator, so "10  ,20" has no 0 in between.
INSTANTIATE_TEST_SUITE_P(
    Rules, IntegerFields,
    ::testing::Values(IntegerCase{"HalfDown", "12.5\r\n", {12}}, IntegerCase{"HalfUp", "13.5\r\n", {14}},
                      IntegerCase{"NegativeHalf", "-2.5\r\n", {-2}}, IntegerCase{"Exponent", "1E3\r\n", {1000}},
                      IntegerCase{"Hex", "&H1F\r\n", {31}}, IntegerCase{"HexSigned", "&HFFFF\r\n", {-1}},
                      IntegerCase{"Letters", "abc\r\n", {0}}, IntegerCase{"TrailingLetters", "12abc\r\n", {12}},
                      IntegerCase{"BlankSeparates", "10 20\r\n", {10, 20}},
                      IntegerCase{"BlankThenComma", "10  ,20\r\n", {10, 20}},
                      IntegerCase{"LfJoins", "10\n20\r\n", {1020}}, IntegerCase{"EmptyLine", "\r\n5", {0, 5}},
                      IntegerCase{"Commas", "1,2,3", {1, 2, 3}}, IntegerCase{"QuoteIsOrdinary", "\"7\"\r\n", {0}},
                      IntegerCase{"Limits", "32767,-32768", {32767, -32768}},
                      IntegerCase{"RealRoundsIntoRange", "32767.4", {32767}},
                      IntegerCase{"PercentAfterWhole", "12%", {12}}, IntegerCase{"AmpersandAfterWhole", "12&", {12}},
                      IntegerCase{"Plus", "+7", {7}}, IntegerCase{"MinusZero", "-0", {0}},
                      IntegerCase{"LeadingZeros", "0000000000012", {12}}, IntegerCase{"TabsAround", "\t12\t", {12}},
                      IntegerCase{"DExponent", "1D3", {1000}}, IntegerCase{"PointFirst", ".5", {0}},
                      IntegerCase{"PointLast", "5.", {5}}, IntegerCase{"NegativeExponent", "1E-2", {0}},
                      IntegerCase{"ExponentWithoutDigits", "1E", {1}}, IntegerCase{"Octal", "&O17", {15}},
                      IntegerCase{"AmpersandOctal", "&17", {15}}, IntegerCase{"AmpersandAlone", "&", {0}},
                      IntegerCase{"HexWithoutDigits", "&H", {0}}, IntegerCase{"MinusInside", "12-3", {12}},
                      IntegerCase{"CStyleHex", "0x10", {0}}, IntegerCase{"TwoSigns", "--5", {0}},
                      IntegerCase{"SignAlone", "-", {0}}, IntegerCase{"HighByteAfter", "1\xFF", {1}},
                      IntegerCase{"BelowTheSmallestDouble", "1E-400", {0}},
                      IntegerCase{"LongWholeNumberInRange", "-0000000000000000000000032768", {-32768}},
                      IntegerCase{"WholeNumberAcrossLines", "3\n27\n\r67", {32767}}),
    [](const auto& info) { return std::string(info.param.name); });

// An input whose first integer read must stop the run, with the reason expected. The bytes are a C
// string, so a case here cannot hold a NUL.
struct IntegerFailure {
    const char* name;
    const char* bytes;
    const char* reason;
};

class IntegerFailures : public ::testing::TestWithParam<IntegerFailure> {};

// The reason names the value as its reader calls it and shows what it held.
TEST_P(IntegerFailures, StopTheRunNamingTheValue) {
    InputTextFile file = text_input(GetParam().bytes);
    // The name is given as a text and a number, which the reason joins into "security level 3".
    EXPECT_STOP(read_field_integer(file, {"security level ", 3}), GetParam().reason);
}

// 32767.5 fails because its half rounds to the even 32768, and &H10000 because it needs 17 bits. A
// % or & mark is checked for form as well as size: 1E2% is only 100, yet its exponent stops it. In
// the reason an escape byte shows as a question mark and a long value is cut and ended with dots.
// Blanks alone hold no value, unlike an empty line, which reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Values, IntegerFailures,
    ::testing::Values(
        IntegerFailure{"AboveRange", "32768", "security level 3 is 32768, outside -32768 to 32767"},
        IntegerFailure{"BelowRange", "-32769\r\n", "security level 3 is -32769, outside -32768 to 32767"},
        IntegerFailure{"RoundsOutOfRange", "32767.5", "security level 3 is 32767.5, outside -32768 to 32767"},
        IntegerFailure{"Exponent", "1E9", "security level 3 is 1E9, outside -32768 to 32767"},
        IntegerFailure{"FiveDigits", "99999", "security level 3 is 99999, outside -32768 to 32767"},
        IntegerFailure{"BeyondTheLargestDouble", "-1E400", "security level 3 is -1E400, outside -32768 to 32767"},
        IntegerFailure{"HexOverSixteenBits", "&H10000", "security level 3 is &H10000, outside -32768 to 32767"},
        IntegerFailure{"WholeNumberFarOutOfRange", "-123456789012", "security level 3 is -123456789012, outside -32768 "
                                                                    "to 32767"},
        IntegerFailure{"PercentAfterReal", "1.5%", "security level 3 is 1.5%, but a number marked % must be a "
                                                   "whole number from -32768 to 32767"},
        IntegerFailure{"PercentAfterExponent", "1E2%", "security level 3 is 1E2%, but a number marked % must be a "
                                                       "whole number from -32768 to 32767"},
        IntegerFailure{"PercentOutOfRange", "40000%", "security level 3 is 40000%, but a number marked % must be a "
                                                      "whole number from -32768 to 32767"},
        IntegerFailure{"AmpersandAfterReal", "1.5&", "security level 3 is 1.5&, but a number marked & must be "
                                                     "written without a point or exponent"},
        IntegerFailure{"AmpersandAfterExponent", "2E1&", "security level 3 is 2E1&, but a number marked & must be "
                                                         "written without a point or exponent"},
        IntegerFailure{"ControlBytesShownSafely", "99999\x1B[2J\r\n",
                       "security level 3 is 99999?[2J, outside -32768 to 32767"},
        IntegerFailure{"LongValueCut", "999999999999999999999999", "security level 3 is 99999999999999999999..., "
                                                                    "outside -32768 to 32767"},
        IntegerFailure{"NoData", "", "the file ends before security level 3"},
        IntegerFailure{"OnlyBlanks", "   ", "the file ends before security level 3"},
        IntegerFailure{"CtrlZ", "\x1A", "the file ends before security level 3"}),
    [](const auto& info) { return std::string(info.param.name); });

// A stop at the end leaves the file at its end, so each later read stops as well. Without a name
// from the caller, the reason says "a line" or "a value".
TEST(ReadField, PastTheEndStops) {
    InputTextFile file = text_input("a\r\n");
    EXPECT_EQ(read_field(file), "a");
    EXPECT_TRUE(at_end(file));
    EXPECT_STOP(read_field(file, "the BBS name"), "the file ends before the BBS name");
    EXPECT_STOP(read_line(file), "the file ends before a line");
    EXPECT_STOP(read_field(file), "the file ends before a value");
}

// at_end does not look past blanks, so false promises only that bytes remain, not that a value
// does. The read then skips the blanks, finds nothing and stops.
TEST(ReadField, BlanksAtTheVeryEndStop) {
    InputTextFile file = text_input("a,   ");
    EXPECT_EQ(read_field(file), "a");
    EXPECT_FALSE(at_end(file));
    EXPECT_STOP(read_field(file, {"colour value ", 2}), "the file ends before colour value 2");
}

// The file is read in blocks of 64 KiB; a value that runs over the end of
// one is read whole all the same.
TEST(ReadField, ValueAcrossTheEndOfABlockIsWhole) {
    std::string bytes;
    for (int i = 0; i < 32760; ++i) bytes += "a,";
    const std::vector<Text> values = text_values(bytes + "one long value\r\n");
    // An assertion that ends the test, because back() on an empty vector is undefined.
    ASSERT_EQ(values.size(), 32761u);
    EXPECT_EQ(values.back(), "one long value");
}

// A value over the limit stops the run under its caller's name; it is not cut to fit.
TEST(ReadField, ValueOverTheTextLimitStops) {
    InputTextFile file = text_input(std::string(40000, 'x') + "\r\n");
    EXPECT_STOP(read_field(file, "the BBS root directory"), "the BBS root directory is longer than 32767 bytes");
}

// Blanks, quotes, commas and a lone LF, which a field read would treat specially, all stay in the
// line. The last line counts even without a line end.
TEST(ReadLine, KeepsEverythingButTheLineEnd) {
    std::string long_line(300, 'L');
    InputTextFile file = text_input("  a, \"b\" \t\r\n" + long_line + "\r\nx\ny\r\nlast");
    EXPECT_EQ(read_line(file), "  a, \"b\" \t");
    EXPECT_EQ(read_line(file), long_line);
    EXPECT_EQ(read_line(file), "x\ny");
    EXPECT_FALSE(at_end(file));
    EXPECT_EQ(read_line(file), "last");
    EXPECT_TRUE(at_end(file));
}

// After a bare LF the CR does not end the line, and both bytes are kept, where a field read drops
// them. The next CR follows an ordinary byte and ends the line without needing an LF.
TEST(ReadLine, CrRightAfterBareLfBelongsToTheLine) {
    InputTextFile file = text_input("a\n\rb\rc");
    EXPECT_EQ(read_line(file), "a\n\rb");
    EXPECT_EQ(read_line(file), "c");
}

TEST(ReadLine, LineOverTheTextLimitStops) {
    InputTextFile file = text_input(std::string(40000, 'x'));
    EXPECT_STOP(read_line(file, "the door menu's title"), "the door menu's title is longer than 32767 bytes");
}

// The read must take the line end along with the 5, or at_end would still see CR LF. Ctrl-Z ends
// the data wherever it stands, so the bytes behind it are not read.
TEST(AtEnd, TrueAfterLastValueWithOrWithoutCtrlZ) {
    for (const char* bytes : {"5\r\n", "5\r\n\x1A", "5", "5\x1Agarbage"}) {
        InputTextFile file = text_input(bytes);
        EXPECT_EQ(read_field_integer(file), 5) << bytes;
        EXPECT_TRUE(at_end(file)) << bytes;
    }
}

// The colour values are read as text because the integer rules would keep only the leading digits
// of 1F. Each reader consumes its own separator, so the next kind of read starts cleanly on the
// following value.
TEST(AtEnd, MixedReadsContinueWhereTheLastStopped) {
    InputTextFile file = text_input("title, with comma\r\n1F,2E\r\n30\r\n");
    EXPECT_EQ(read_line(file), "title, with comma");
    EXPECT_EQ(read_field(file), "1F");
    EXPECT_EQ(read_field(file), "2E");
    EXPECT_EQ(read_field_integer(file), 30);
    EXPECT_TRUE(at_end(file));
}

}  // namespace
}  // namespace zedar
