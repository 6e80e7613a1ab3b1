// The command line read once into the run's options: a switch counts
// wherever its text occurs, in any case, with or without blanks around it.
#include "run/switches.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace zedar {
namespace {

struct SwitchCase {
    std::string name;
    std::vector<std::string> arguments;  // after the program name
    // The rows fill this in the order preview, doors, area sort, conference sort; an empty {}
    // stands for a run with no option asked for.
    Switches expected;
};

// GoogleTest finds this by argument type, so it has to stay in the namespace of SwitchCase; a
// failure then shows the case's name.
void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.name; }

class ReadSwitches : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(ReadSwitches, GiveTheOptionsAskedFor) {
    const auto& c = GetParam();
    std::vector<const char*> argv{"zedar"};
    // The pointers lead into the strings of the parameter itself, which outlives the call; a copy
    // made inside the loop would leave them dangling.
    for (const std::string& word : c.arguments) argv.push_back(word.c_str());
    argv.push_back(nullptr);
    // The count takes in the program name but not the closing null pointer: {"/SF", "/D"} gives 3,
    // with four pointers in argv.
    const Switches read = read_switches(static_cast<int>(c.arguments.size()) + 1, argv.data());
    EXPECT_EQ(read.preview, c.expected.preview);
    EXPECT_EQ(read.doors, c.expected.doors);
    EXPECT_EQ(read.areas, c.expected.areas);
    EXPECT_EQ(read.conferences, c.expected.conferences);
}

constexpr auto by_name = AreaSort::by_name;
constexpr auto by_order_number = AreaSort::by_order_number;
// Both enumerations have a by_name and a file_order, so the conference ones get a longer alias.
constexpr auto conferences_by_name = ConferenceSort::by_name;
constexpr auto by_network_tag = ConferenceSort::by_network_tag;
constexpr auto areas_in_file_order = AreaSort::file_order;
constexpr auto conferences_in_file_order = ConferenceSort::file_order;

// A switch needs its slash directly before its letters: /PSF is /P alone, while /home/sysop/data
// holds /d. /SFR contains /SF and /SMN contains /SM, and the longer one wins whichever comes
// first. A carriage return ends the reading, so /D and /P behind it do not count.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ReadSwitches,
    ::testing::Values(
        SwitchCase{"NoArguments", {}, {}},
        SwitchCase{"Every", {"/P", "/SF", "/SM", "/D"}, {true, true, by_name, conferences_by_name}},
        SwitchCase{"SmallLettersRunTogether", {"/d/sfr"}, {false, true, by_order_number, conferences_in_file_order}},
        SwitchCase{"SfrHoldsSf", {"/SFR"}, {false, false, by_order_number, conferences_in_file_order}},
        SwitchCase{"SmnAlone", {"/SMN"}, {false, false, areas_in_file_order, by_network_tag}},
        SwitchCase{"LongerOfAPairWins", {"/SF", "/SFR", "/SMN/SM"}, {false, false, by_order_number, by_network_tag}},
        SwitchCase{"InsideOtherText", {"X/SFRY"}, {false, false, by_order_number, conferences_in_file_order}},
        SwitchCase{"PathHoldsD", {"/home/sysop/data"}, {false, true, areas_in_file_order, conferences_in_file_order}},
        SwitchCase{"PreviewRunIntoText", {"/PSF"}, {true, false, areas_in_file_order, conferences_in_file_order}},
        SwitchCase{"BlanksInsideAreNoSwitch", {"/S F", "/S M", "/ D"}, {}},
        SwitchCase{"LeadingBlanks", {"   /p", " /sm"}, {true, false, areas_in_file_order, conferences_by_name}},
        SwitchCase{"CarriageReturnEndsTheLine", {"/SF\r/D /P"}, {false, false, by_name, conferences_in_file_order}},
        SwitchCase{"HighBytesIgnored", {"\xe9/sf\xff"}, {false, false, by_name, conferences_in_file_order}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zedar
