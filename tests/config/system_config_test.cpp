/*
 * Checks how the system configuration is read: a root path, a name, then up to twenty security
 * levels, as a sequence of values and not of lines. Good files are compared field by field, odd
 * ones pin down what commas, quotes, blanks and a Ctrl-Z do, and the bad ones each expect a stop
 * with its line and reason.
 */
#include <gtest/gtest.h>

#include "config/system_config.hpp"
#include "support/error_stops.hpp"
#include "support/text_input.hpp"
#include "text/text_files.hpp"

namespace zedar {
namespace {

SystemConfig read_config(const std::string& bytes) {
    InputTextFile file = testing::text_input(bytes);
    return naming_line(file, [&] { return read_system_config(file); });
}

using Levels = std::vector<std::int16_t>;

TEST(SystemConfig, OrdinaryFile) {
    SystemConfig config = read_config("C:\\BBS\r\nSkyline BBS\r\n10\r\n20\r\n20\r\n-5\r\n");
    EXPECT_EQ(config.base_path, "C:\\BBS\\");
    EXPECT_EQ(config.system_name, "Skyline BBS");
    // Order and the repeated 20 are kept, and a negative level is allowed.
    EXPECT_EQ(config.security_levels, (Levels{10, 20, 20, -5}));
}

TEST(SystemConfig, BasePathGetsOneBackslash) {
    EXPECT_EQ(read_config("\r\nX\r\n").base_path, "\\");
    EXPECT_EQ(read_config("C:\\BBS\\\r\nX\r\n").base_path, "C:\\BBS\\");
    // A forward slash does not count as the ending, so the backslash is added after it.
    EXPECT_EQ(read_config("/srv/bbs/\r\nX\r\n").base_path, "/srv/bbs/\\");
    // Trailing blanks are dropped before the backslash is added; otherwise they would stay inside
    // the path.
    EXPECT_EQ(read_config("C:\\BBS   \r\nX\r\n").base_path, "C:\\BBS\\");
}

TEST(SystemConfig, TwoLinesGiveNoLevels) {
    EXPECT_TRUE(read_config("C:\\BBS\\\r\nName\r\n").security_levels.empty());
    EXPECT_TRUE(read_config("C:\\BBS\\\r\nName").security_levels.empty());
}

TEST(SystemConfig, ValuesNotLinesCommaShiftsEverything) {
    SystemConfig name_comma = read_config("C:\\BBS\\\r\nSky, the best BBS\r\n10\r\n");
    EXPECT_EQ(name_comma.system_name, "Sky");
    // The comma ends the name, and the rest of the line is read as numbers: a blank ends a number
    // and a word counts as 0, so "the best BBS" gives three zeros before the 10.
    EXPECT_EQ(name_comma.security_levels, (Levels{0, 0, 0, 10}));
    SystemConfig path_comma = read_config("C:\\BBS,Sky\r\nNo 5 here\r\n");
    EXPECT_EQ(path_comma.base_path, "C:\\BBS\\");
    EXPECT_EQ(path_comma.system_name, "Sky");
    EXPECT_EQ(path_comma.security_levels, (Levels{0, 5, 0}));
}

TEST(SystemConfig, QuotedNameKeepsCommas) {
    EXPECT_EQ(read_config("C:\\BBS\\\r\n\"Sky, Inc.\"\r\n10\r\n").system_name, "Sky, Inc.");
}

TEST(SystemConfig, LevelsOnOneLineAndTrailingEmptyLine) {
    EXPECT_EQ(read_config("C:\\\r\nX\r\n10,20,30\r\n").security_levels, (Levels{10, 20, 30}));
    // An empty line is a value and reads as 0, while the Ctrl-Z in the next case ends the file and
    // adds none.
    EXPECT_EQ(read_config("C:\\\r\nX\r\n10\r\n\r\n").security_levels, (Levels{10, 0}));
    EXPECT_EQ(read_config("C:\\\r\nX\r\n10\r\n\x1A").security_levels, (Levels{10}));
}

TEST(SystemConfig, LevelsAfterTheTwentiethAreNotRead) {
    std::string bytes = "C:\\\r\nX\r\n";
    for (int level = 1; level <= 20; ++level) bytes += std::to_string(level) + "\r\n";
    bytes += "99999\r\n";  // out of range, but never read
    SystemConfig config = read_config(bytes);
    ASSERT_EQ(config.security_levels.size(), 20u);
    EXPECT_EQ(config.security_levels.back(), 20);
}

struct BadConfig {
    const char* name;
    std::string bytes;
    const char* reason;
};

class BadSystemConfig : public ::testing::TestWithParam<BadConfig> {};

TEST_P(BadSystemConfig, TakesTheErrorStopSayingWhy) { EXPECT_STOP(read_config(GetParam().bytes), GetParam().reason); }

INSTANTIATE_TEST_SUITE_P(
    Files, BadSystemConfig,
    ::testing::Values(
        BadConfig{"Empty", "", "line 1: the file ends before the BBS root directory"},
        BadConfig{"OnlyCtrlZ", "\x1A", "line 1: the file ends before the BBS root directory"},
        BadConfig{"NoName", "C:\\BBS\\\r\n", "line 1: the file ends before the BBS name"},
        BadConfig{"UnixLineEnds", "C:\\BBS\\\nSkyline\n10\n",
                  "line 1: the file ends before the BBS name (line ends must be CR LF)"},
        BadConfig{"LevelOutOfRange", "C:\\\r\nX\r\n10\r\n40000\r\n",
                  "line 4: security level 2 is 40000, outside -32768 to 32767"},
        BadConfig{"LevelMarkedWhole", "C:\\\r\nX\r\n1.5%\r\n",
                  "line 3: security level 1 is 1.5%, but a number marked % must be a whole number from -32768 to "
                  "32767"},
        BadConfig{"BlanksAfterLastComma", "C:\\\r\nX\r\n10,   ", "line 3: the file ends before security level 2"},
        BadConfig{"NameTooLong", "C:\\\r\n" + std::string(40000, 'N') + "\r\n10\r\n",
                  "line 2: the BBS name is longer than 32767 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zedar
