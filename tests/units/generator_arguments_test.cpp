// The generator's command line, run as the real binary in a scratch
// directory: its usage for --help on standard output, and every argument
// checked, a wrong one refused with the reason and the usage on standard
// error, exit status 1 and nothing made (not even a directory of the
// mistyped name).
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/bbs_tree.hpp"

namespace zedar {
namespace {

using testing::BbsTree;

// Compared byte for byte: refused() puts it after each reason, and --help must begin with it. A
// change to the generator's usage has to be made here too.
const std::string usage =
    "usage: zedar-generator NORMAL-DIR [EARLY-DIR LATE-DIR [CONFIG-DIR]]\n"
    "       zedar-generator --check NAME [CONFIG-DIR]\n"
    "       zedar-generator --check NAME NORMAL-DIR CONFIG-DIR\n"
    "       zedar-generator --help\n";

// One command line with the exit status and the standard error it must give; standard output must
// stay empty in all of them.
struct ArgumentsCase {
    const char* name;
    std::vector<std::string> arguments;  // in a directory with units/ and zedar/ (empty) and a file
    int exit_code;
    std::string errors;  // all of standard error
};

// GoogleTest finds this by the argument's namespace and shows the case by name, where it would
// otherwise dump the struct's bytes.
void PrintTo(const ArgumentsCase& c, std::ostream* os) { *os << c.name; }

class GeneratorArguments : public ::testing::TestWithParam<ArgumentsCase> {
protected:
    // The cases name these three by relative path. Nothing called "nowhere" is made, so that name
    // stands for a missing directory.
    void SetUp() override {
        tree_.make_directory("units");
        tree_.make_directory("zedar");
        tree_.write("file", "");
    }
    BbsTree tree_;
};

TEST_P(GeneratorArguments, AreCheckedBeforeAnythingIsMade) {
    // Taken after SetUp, so the comparison at the end shows what the program itself added or
    // removed, for accepted command lines as well as refused ones.
    const std::vector<std::string> before = tree_.listing();
    const testing::ProgramRun run = tree_.run_binary(ZEDAR_GENERATOR_BINARY, GetParam().arguments);
    EXPECT_EQ(run.exit_code, GetParam().exit_code);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, GetParam().errors);
    EXPECT_EQ(tree_.listing(), before);
}

// The whole of standard error for a refusal: the program's name, the reason on the same line, then
// the usage.
std::string refused(const std::string& reason) { return "zedar-generator: " + reason + "\n" + usage; }

// The number in "wrong number of arguments" counts --check too: alone it gives 1, with four words
// after it 5. The word right after --check is taken as NAME even if it begins with a dash, so
// "--check -x -y" is refused for -y. Where an option or a directory is the thing tested, the
// number of arguments is one the usage allows, so the count can't be the reason.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, GeneratorArguments,
    ::testing::Values(
        ArgumentsCase{"Nothing", {}, 1, refused("no NORMAL-DIR given")},
        ArgumentsCase{"UnknownOption", {"--version"}, 1, refused("unknown option --version")},
        ArgumentsCase{"OptionAfterADirectory", {"units", "-x", "units"}, 1, refused("unknown option -x")},
        ArgumentsCase{"HelpWithMore", {"--help", "units"}, 1, refused("--help takes no other argument")},
        ArgumentsCase{"TwoDirectories", {"units", "units"}, 1, refused("wrong number of arguments: 2")},
        ArgumentsCase{"FiveArguments", {"units", "units", "units", "zedar", "zedar"}, 1,
                      refused("wrong number of arguments: 5")},
        ArgumentsCase{"MissingNormalDirectory", {"nowhere"}, 1, refused("nowhere: No such file or directory")},
        ArgumentsCase{"MissingConfigurationDirectory", {"units", "units", "units", "nowhere"}, 1,
                      refused("nowhere: No such file or directory")},
        ArgumentsCase{"FileForADirectory", {"file", "units", "units"}, 1, refused("file: not a directory")},
        ArgumentsCase{"CheckWithoutName", {"--check"}, 1, refused("wrong number of arguments: 1")},
        ArgumentsCase{"CheckWithAnEmptyName", {"--check", ""}, 1,
                      refused("--check needs the NAME of a board's NAME.conf")},
        ArgumentsCase{"CheckOfAMissingConfigurationDirectory", {"--check", "main", "nowhere"}, 1,
                      refused("nowhere: No such file or directory")},
        ArgumentsCase{"StartCheckOfAMissingUnitDirectory", {"--check", "main", "nowhere", "zedar"}, 1,
                      refused("nowhere: No such file or directory")},
        ArgumentsCase{"CheckWithAnOptionAfterTheName", {"--check", "-x", "-y"}, 1, refused("unknown option -y")},
        ArgumentsCase{"CheckWithTooMany", {"--check", "main", "units", "zedar", "zedar"}, 1,
                      refused("wrong number of arguments: 5")},
        // Right ones: no configuration, so nothing to write or say.
        ArgumentsCase{"NormalDirectoryAlone", {"units"}, 0, ""},
        ArgumentsCase{"AllFourDirectories", {"units", "units", "units", "zedar"}, 0, ""}),
    [](const ::testing::TestParamInfo<ArgumentsCase>& info) { return std::string(info.param.name); });

TEST(GeneratorHelp, IsTheUsageAndWhatEachFormDoesOnStandardOutputWithinEightyColumns) {
    BbsTree tree;
    const testing::ProgramRun run = tree.run_binary(ZEDAR_GENERATOR_BINARY, {"--help"});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.errors, "");
    // The usage alone would pass this line; the loop below asks for the explanations that follow
    // it.
    EXPECT_TRUE(run.output.starts_with(usage)) << run.output;
    // The leading line break makes each form start a line, which keeps a mention in the middle of
    // a sentence from counting.
    for (const char* form : {"\n--check NAME [CONFIG-DIR]  try NAME.conf before \"systemctl daemon-reload\"",
                             "\n--check NAME NORMAL-DIR CONFIG-DIR  what every start of zedar@NAME asks"})
        EXPECT_NE(run.output.find(form), std::string::npos) << form;
    // Lengths are in bytes, which equal columns as long as the help is plain ASCII.
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
    EXPECT_TRUE(tree.listing().empty());
}

// A trial names the configuration it could not use, exit status 78 as a
// start's check gives, and makes nothing.
TEST(GeneratorTrial, OfAMissingConfigurationSaysWhichAndMakesNothing) {
    BbsTree tree;
    // The directory is there but holds no main.conf, so the arguments pass their check and the
    // trial itself fails.
    tree.make_directory("zedar");
    const testing::ProgramRun run = tree.run_binary(ZEDAR_GENERATOR_BINARY, {"--check", "main", "zedar"});
    // Not 1, the status of a refused command line, so a caller can tell an unusable configuration
    // from a mistyped call.
    EXPECT_EQ(run.exit_code, 78);
    EXPECT_EQ(run.output, "");
    // Start and end are checked, and the cause between them is left open. The path appears as it
    // was given, relative.
    EXPECT_TRUE(run.errors.starts_with("zedar-generator: zedar/main.conf: ")) << run.errors;
    EXPECT_TRUE(run.errors.ends_with("; mend it, then: systemctl daemon-reload\n")) << run.errors;
    // The directory made above is still the one entry: no unit directory and no drop-in appeared.
    EXPECT_EQ(tree.listing(), std::vector<std::string>{"zedar"});
}

}  // namespace
}  // namespace zedar
