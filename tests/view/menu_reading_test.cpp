// How the viewer reads a menu file: colour codes, the clear, line ends, and
// everything else as text, exactly at the byte.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "view/menu_reading.hpp"

namespace zedar {
namespace {

// Records the calls read_menu makes on its MenuDrawing as one string, each step closed by "|".
// Comparing that string with the expected one checks the order of the steps, their bytes and where
// the text is split, all at once. Each case starts with a fresh log, because the steps are only
// ever appended.
class StepLog final : public MenuDrawing {
public:
    void clear() override { log += "clear|"; }
    void colour(std::string_view code) override { log += "colour " + std::string(code) + "|"; }
    void text(std::string_view bytes) override {
        // The log alone would show an empty piece merely as "text |"; this names the broken rule,
        // that text is passed on only when there is some.
        EXPECT_FALSE(bytes.empty()) << "an empty piece of text";
        log += "text " + std::string(bytes) + "|";
    }
    void line_end() override { log += "end|"; }
    std::string log;
};

struct ReadingCase {
    const char* name;
    std::string bytes;
    std::string steps;
};

void PrintTo(const ReadingCase& c, std::ostream* os) { *os << c.name; }

class MenuReading : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(MenuReading, GivesTheSteps) {
    StepLog log;
    read_menu(GetParam().bytes, log);
    EXPECT_EQ(log.log, GetParam().steps);
}

// Only CR LF ends a line, and one such pair right after @CLS@ is swallowed with it. A code takes
// the two bytes after @X whatever they are, so "@X@X1F" is the code "@X@X" and the text "1F"; a
// CR, an LF or the end of the bytes cuts it short. The control-byte case gives its lengths, 9 and
// 5 + 9 + 1 = 15, because a plain literal would stop at its NUL.
INSTANTIATE_TEST_SUITE_P(
    Files, MenuReading,
    ::testing::Values(
        ReadingCase{"Nothing", "", ""},
        ReadingCase{"MenuFrame", "@CLS@\r\n@X5F[010] Title\r\n@X0F\r\n",
                    "clear|colour @X5F|text [010] Title|end|colour @X0F|end|"},
        ReadingCase{"CellsBetweenCodes", "@X20001@X30 Games  @X07\r\n",
                    "colour @X20|text 001|colour @X30|text  Games  |colour @X07|end|"},
        ReadingCase{"ClearInsideALineKeepsTheRest", "ab@CLS@cd\r\n", "text ab|clear|text cd|end|"},
        ReadingCase{"ClearAtTheEnd", "x@CLS@", "text x|clear|"},
        ReadingCase{"OnlyOneLineEndGoesWithTheClear", "@CLS@\r\n\r\nx", "clear|end|text x|"},
        ReadingCase{"LoneCarriageReturnAndLineFeedAreText", "a\rb\nc\n\r", "text a\rb\nc\n\r|"},
        ReadingCase{"CarriageReturnBeforeALineEndIsText", "a\r\r\nb", "text a\r|end|text b|"},
        ReadingCase{"AtSignOfNoCodeIsText", "me@home @CLS @x1F", "text me@home @CLS @x1F|"},
        ReadingCase{"CodeTakesAnyTwoBytes", "@X@X1F@X  @XZZ", "colour @X@X|text 1F|colour @X  |colour @XZZ|"},
        ReadingCase{"CodeCutShortByALineEnd", "@X1\r\nx@X\r\n", "colour @X1|end|text x|colour @X|end|"},
        ReadingCase{"CodeCutShortByALoneLineFeed", "@X1\nA", "colour @X1|text \nA|"},
        ReadingCase{"CodeCutShortByTheEnd", "ab@X7", "text ab|colour @X7|"},
        ReadingCase{"CodeAtTheVeryEnd", "@X", "colour @X|"},
        ReadingCase{"ControlBytesAreText", std::string("\x1b[31m\a\t\0\x1a", 9), std::string("text \x1b[31m\a\t\0\x1a|", 15)},
        ReadingCase{"CodesBackToBack", "@X1F@X2E@CLS@@X30", "colour @X1F|colour @X2E|clear|colour @X30|"}),
    [](const ::testing::TestParamInfo<ReadingCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zedar
