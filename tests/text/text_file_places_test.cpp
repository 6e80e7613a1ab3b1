// Where in a text file an error stop struck: the line, counted the DOS way
// (a CR ends a line, an LF after it belongs to that line end), and a word
// about Unix line ends when the file has them before that point.
#include <gtest/gtest.h>

#include <string>

#include "support/error_stops.hpp"
#include "support/text_input.hpp"
#include "text/text_files.hpp"

namespace zedar {
namespace {

using testing::text_input;

struct PlaceCase {
    const char* name;
    std::string bytes;
    int texts_first;  // values read as text before the integer that fails
    std::string reason;
};

class TextFilePlaces : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(TextFilePlaces, NameTheLineTheStopStruckOn) {
    InputTextFile file = text_input(GetParam().bytes);
    EXPECT_STOP(naming_line(file,
                            [&] {
                                for (int i = 0; i < GetParam().texts_first; ++i) read_field(file);
                                read_field_integer(file, "the level");
                            }),
                GetParam().reason);
}

std::string many_lines(int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) lines += "1\r\n";
    return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Files, TextFilePlaces,
    ::testing::Values(
        PlaceCase{"EmptyFile", "", 0, "line 1: the file ends before the level"},
        PlaceCase{"EndAfterLastLine", "a\r\nb\r\n", 2, "line 2: the file ends before the level"},
        PlaceCase{"ValueOnItsLine", "a\r\nb\r\n40000\r\n7\r\n", 2,
                  "line 3: the level is 40000, outside -32768 to 32767"},
        PlaceCase{"ValueAtTheVeryEnd", "a\r\nb\r\n40000", 2, "line 3: the level is 40000, outside -32768 to 32767"},
        PlaceCase{"CrAloneEndsALine", "a\rb\r40000\r", 2, "line 3: the level is 40000, outside -32768 to 32767"},
        PlaceCase{"UnixLineEnds", "C:\\BBS\\\nMy BBS\n10\n", 1,
                  "line 1: the file ends before the level (line ends must be CR LF)"},
        PlaceCase{"UnixLineEndAfterTheStopNotMentioned", "a\r\n40000\r\nx\ny\n", 1,
                  "line 2: the level is 40000, outside -32768 to 32767"},
        PlaceCase{"PastOneBuffer", many_lines(30000) + "40000\r\n", 30000,
                  "line 30001: the level is 40000, outside -32768 to 32767"}),
    [](const auto& info) { return std::string(info.param.name); });

// Inside quotes the line ends belong to the value: the stop names the line
// of the byte that made the value too long.
TEST(TextFilePlaces, ValueTooLongNamesTheLineOfItsLastByte) {
    std::string quoted = "\"";
    for (int i = 0; i < 10000; ++i) quoted += "ab\r\n";
    InputTextFile file = text_input(quoted);
    EXPECT_STOP(naming_line(file, [&] { read_field(file, "the BBS name"); }),
                "line 8192: the BBS name is longer than 32767 bytes");
}

// The line a look at the board names for Unix line ends: the one the first
// LF without its CR ends, as the sysop's editor counts it, over the
// buffers the file is read in.
struct BareLineFeedCase {
    const char* name;
    std::string bytes;
    std::size_t line;  // 0: none
};

class FirstBareLineFeed : public ::testing::TestWithParam<BareLineFeedCase> {};

TEST_P(FirstBareLineFeed, IsTheLineItEnds) {
    InputTextFile file = text_input(GetParam().bytes);
    while (!at_end(file)) read_line(file);
    EXPECT_EQ(file.first_bare_line_feed_line(), GetParam().line);
}

// Lines that fill the first buffer but for a CR as its last byte.
std::string up_to_a_cr_at_the_buffer_end() { return many_lines(21844) + "xyz\r"; }

INSTANTIATE_TEST_SUITE_P(
    Files, FirstBareLineFeed,
    ::testing::Values(BareLineFeedCase{"DosLineEnds", "a\r\nb\r\n", 0},
                      BareLineFeedCase{"UnixFromTheStart", "a\nb\n", 1},
                      BareLineFeedCase{"UnixAfterTwoDosLines", "a\r\nb\r\nc\nd\n", 3},
                      BareLineFeedCase{"PastOneBuffer", many_lines(30000) + "x\ny\r\n", 30001},
                      BareLineFeedCase{"CrLfSplitByTheBufferEnd", up_to_a_cr_at_the_buffer_end() + "\nok\r\n", 0},
                      BareLineFeedCase{"UnixLineAfterTheSplitCrLf", up_to_a_cr_at_the_buffer_end() + "\nok\n", 21846}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextFilePlaces, StopThatNamesAFileIsLeftAlone) {
    InputTextFile file = text_input("a\r\n");
    EXPECT_STOP(naming_line(file, [] { error_stop("C:\\BBS\\MWORK\\FAREA.DAT", "Permission denied"); }),
                "C:\\BBS\\MWORK\\FAREA.DAT: Permission denied");
}

}  // namespace
}  // namespace zedar
