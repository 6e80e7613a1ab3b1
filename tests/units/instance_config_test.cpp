/*
 * Pins down how the text of an instance configuration becomes an InstanceConfig, and what the
 * ErrorStop says when it can't. Accepted texts are checked field by field; a table of refused
 * texts compares the whole reason, so new wording in the parser has to be entered here too. The
 * last tests call two helpers directly: one finds options in switch words, the other brings a path
 * into the form units use.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "base/error_stop.hpp"
#include "units/instance_config.hpp"

namespace zedar {
namespace {

// Only a label: the text is handed over separately. The parser must keep it in the config and put
// it once in front of its reasons.
constexpr const char* file = "/etc/zedar/main.conf";

TEST(InstanceConfig, ReadsTheSettingsOfADosEditedFile) {
    // Every line ends in CR LF, and the CR must not stay in a value. The path loses its outer
    // blanks, the doubled slash and the '/./' at its end. Switches are cut at runs of blanks and
    // tabs, so the two blanks before /D yield no empty word, and /smn keeps its case.
    const InstanceConfig config = parse_instance_config(
        "# the board\r\n\r\n  directory = /srv//zedar/./ \r\nswitches=/SF\t/smn  /D\r\nuser=bbs\r\ngroup=callers\r\n",
        file);
    EXPECT_EQ(config.file, file);
    EXPECT_EQ(config.directory, "/srv/zedar");
    EXPECT_EQ(config.switches, (std::vector<std::string>{"/SF", "/smn", "/D"}));
    EXPECT_EQ(config.user, "bbs");
    EXPECT_EQ(config.group, "callers");
}

// A '#' inside a value, with no blank before it, is the value's.
TEST(InstanceConfig, HashInsideAValueIsNoComment) {
    const InstanceConfig config = parse_instance_config("directory=/srv/bbs#1\nuser=bbs\n", file);
    EXPECT_EQ(config.directory, "/srv/bbs#1");
}

// The example the package installs is taken as it stands.
TEST(InstanceConfig, ShippedExampleIsTaken) {
    std::ifstream shipped(std::string(ZEDAR_SAMPLE_DIR) + "/../systemd/main.conf", std::ios::binary);
    // Stops here if the file can't be opened; the empty text would otherwise be refused for its
    // missing lines and hide the real cause.
    ASSERT_TRUE(shipped) << "no systemd/main.conf";
    // The braces matter: with parentheses this line would declare a function instead of a string.
    const std::string text{std::istreambuf_iterator<char>(shipped), std::istreambuf_iterator<char>()};
    const InstanceConfig config = parse_instance_config(text, file);
    EXPECT_EQ(config.directory, "/srv/zedar");
    EXPECT_EQ(config.user, "bbs");
}

TEST(InstanceConfig, SwitchesAndGroupMayBeLeftOut) {
    // The last line has no line end and must still count. A numeric account stays text.
    const InstanceConfig config = parse_instance_config("directory=/srv/zedar\nuser=1001", file);
    EXPECT_TRUE(config.switches.empty());
    EXPECT_EQ(config.user, "1001");
    EXPECT_TRUE(config.group.empty());
}

// The name becomes part of the test's name, so it must be unique and a valid gtest name. The
// reason leaves out the file's path, which the test adds.
struct Refusal {
    const char* name;
    const char* text;
    const char* reason;
};

class InstanceConfigRefuses : public testing::TestWithParam<Refusal> {};

// FAIL is reached only when the parser accepts the text. The full string is compared, so a reason
// too many fails like a wrong one.
TEST_P(InstanceConfigRefuses, WithItsReason) {
    try {
        parse_instance_config(GetParam().text, file);
        FAIL() << "taken: " << GetParam().text;
    } catch (const ErrorStop& stop) {
        EXPECT_EQ(stop.reason(), std::string(file) + ": " + GetParam().reason);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, InstanceConfigRefuses,
    testing::Values(
        Refusal{"NoEquals", "directory=/srv/zedar\nuser bbs\n",
                "line 2: no '=' in it; no user= line: which account owns the BBS?"},
        Refusal{"UnknownName", "directory=/srv/zedar\nuser=bbs\nswitch=/D\n",
                "line 3: unknown name 'switch' (known: directory, switches, user, group)"},
        Refusal{"GivenTwice", "directory=/srv/zedar\nuser=bbs\nuser=other\n", "line 3: user= given twice"},
        Refusal{"NoDirectory", "user=bbs\n", "no directory= line: where is ZEDAR.CFG?"},
        Refusal{"NoUser", "directory=/srv/zedar\n", "no user= line: which account owns the BBS?"},
        Refusal{"EmptyUser", "directory=/srv/zedar\nuser=\n", "line 2: user= must be an account name or number"},
        Refusal{"RelativeDirectory", "directory=srv/zedar\nuser=bbs\n",
                "line 1: directory= must be an absolute path without '..', blanks, quotes or backslashes"},
        Refusal{"ClimbingDirectory", "directory=/srv/../etc\nuser=bbs\n",
                "line 1: directory= must be an absolute path without '..', blanks, quotes or backslashes"},
        Refusal{"DirectoryWithABlank", "directory=/srv/my board\nuser=bbs\n",
                "line 1: directory= must be an absolute path without '..', blanks, quotes or backslashes"},
        Refusal{"DosDirectory", "directory=C:\\BBS\nuser=bbs\n",
                "line 1: directory= must be an absolute path without '..', blanks, quotes or backslashes"},
        Refusal{"Root", "directory=/srv/zedar\nuser=root\n",
                "line 2: user=root: the unit never runs as root, so name the account that owns the BBS"},
        Refusal{"RootByNumber", "directory=/srv/zedar\nuser=000\n",
                "line 2: user=000: the unit never runs as root, so name the account that owns the BBS"},
        Refusal{"RootGroup", "directory=/srv/zedar\nuser=bbs\ngroup=0\n",
                "line 3: group=0: the unit never runs as root, so name the account that owns the BBS"},
        Refusal{"AccountWithAColon", "directory=/srv/zedar\nuser=bbs:root\n",
                "line 2: user= must be an account name or number"},
        Refusal{"Preview", "directory=/srv/zedar\nswitches=/SF /P\nuser=bbs\n",
                "line 2: /P draws the menus on a terminal, and a unit has none: take it out of switches="},
        Refusal{"PreviewInsideAWord", "directory=/srv/zedar\nswitches=/sf/p\nuser=bbs\n",
                "line 2: /P draws the menus on a terminal, and a unit has none: take it out of switches="},
        Refusal{"SwitchNotAscii", "directory=/srv/zedar\nswitches=/D \x81\nuser=bbs\n",
                "line 2: switches= holds a byte that is no printable ASCII"},
        Refusal{"CommentAfterAValue", "directory=/srv/zedar   # the board\nuser=bbs\n",
                "line 1: a comment after a value (a '#' after a blank): put it on a line of its own"},
        Refusal{"CommentAfterSwitches", "directory=/srv/zedar\nswitches=/SF /D\t# sorted\nuser=bbs\n",
                "line 2: a comment after a value (a '#' after a blank): put it on a line of its own"},
        // Every problem at once, in the order of the lines, then what is missing.
        Refusal{"EveryProblemAtOnce", "directory=srv\nuser bbs\nswitch=/D\nswitches=/P # no\n",
                "line 1: directory= must be an absolute path without '..', blanks, quotes or backslashes; line 2: "
                "no '=' in it; line 3: unknown name 'switch' (known: directory, switches, user, group); line 4: a "
                "comment after a value (a '#' after a blank): put it on a line of its own; no user= line: which "
                "account owns the BBS?"},
        Refusal{"GivenTwiceAndWrongBothTimes", "directory=/srv/zedar\nuser=root\nuser=0\n",
                "line 2: user=root: the unit never runs as root, so name the account that owns the BBS; line 3: "
                "user= given twice"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// The letter counts in either case and anywhere in a word after a slash, so x/D sets doors just as
// /d does.
TEST(InstanceConfig, SwitchesAreReadAsTheProgramReadsItsCommandLine) {
    EXPECT_TRUE(read_switches(std::vector<std::string>{"/sf", "/d"}).doors);
    EXPECT_TRUE(read_switches(std::vector<std::string>{"x/D"}).doors);
    EXPECT_FALSE(read_switches(std::vector<std::string>{"/SF", "/SM"}).doors);
    EXPECT_FALSE(read_switches(std::vector<std::string>{}).doors);
}

// An empty unit means the path is refused.
struct PathCase {
    const char* name;
    const char* given;
    const char* unit;
};

class UnitPath : public testing::TestWithParam<PathCase> {};

TEST_P(UnitPath, IsTheSpellingSystemdAccepts) { EXPECT_EQ(unit_path(GetParam().given), GetParam().unit); }

// Empty and '.' components drop out, so /./srv/./bbs/. becomes /srv/bbs, while // still leaves the
// root. A '..' is refused, not resolved: /srv/.. gives an empty string, not /. The percent sign
// stays single here, because it is doubled when the drop-in is written.
INSTANTIATE_TEST_SUITE_P(Paths, UnitPath,
                         testing::Values(PathCase{"Plain", "/srv/bbs", "/srv/bbs"}, PathCase{"DoubledSlashes", "/srv//bbs/", "/srv/bbs"},
                                         PathCase{"DotComponents", "/./srv/./bbs/.", "/srv/bbs"}, PathCase{"Root", "/", "/"},
                                         PathCase{"RootDoubled", "//", "/"}, PathCase{"Percent", "/srv/100%", "/srv/100%"},
                                         PathCase{"Climbing", "/srv/..", ""}, PathCase{"Relative", "srv", ""}, PathCase{"Empty", "", ""},
                                         PathCase{"Blank", "/srv/a b", ""}, PathCase{"DoubleQuotes", "/srv/\"b\"", ""},
                                         PathCase{"SingleQuotes", "/srv/'b'", ""}, PathCase{"Backslash", "/srv\\bbs", ""},
                                         PathCase{"Tab", "/srv/\tbbs", ""}, PathCase{"NotAscii", "/srv/\x81", ""},
                                         PathCase{"LineEnd", "/srv/a\nb", ""}),
                         [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zedar
