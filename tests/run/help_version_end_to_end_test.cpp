// The help and version answers of the real binary: what it prints, how it
// ends, and that it touches no file, whether or not a BBS is configured in
// the directory it runs in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/bbs_tree.hpp"

namespace zedar {
namespace {

using testing::BbsTree;
using testing::ProgramRun;

constexpr const char* no_configuration_message = "I can not find the ZEDAR.CFG, Configuration file!";

struct AnswerCase {
    std::string name;
    std::vector<std::string> arguments;
};

class HelpLineTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(HelpLineTest, PrintsTheUsageTextAndCreatesNothing) {
    BbsTree empty;
    ProgramRun run = empty.run(GetParam().arguments);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_TRUE(run.output.starts_with("ZEDAR V1.0a"));
    for (const char* word : {"/P", "/SF", "/SFR", "/SM", "/SMN", "/D", "ZEDAR.CFG", "ZEDAR.CLR",
                             "MWORK\\FAREA.DAT", "MWORK\\MCONF.DAT", "NWORK\\DOORS.MNU",
                             "DISPLAY\\DIRS<level>.BBS", "DISPLAY\\MSG<level>.BBS", "DISPLAY\\DOOR<level>.BBS",
                             "zedar --check [switches]"})
        EXPECT_NE(run.output.find(word), std::string::npos) << word;
    EXPECT_EQ(run.output.find(no_configuration_message), std::string::npos);
    EXPECT_TRUE(empty.listing().empty());
}

INSTANTIATE_TEST_SUITE_P(HelpLines, HelpLineTest,
                         ::testing::Values(AnswerCase{"DoubleDashHelp", {"--help"}}, AnswerCase{"DashH", {"-h"}},
                                           AnswerCase{"SlashQuestionMark", {"/?"}}),
                         [](const ::testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

TEST(VersionLine, PrintsOnlyTheVersionAndCreatesNothing) {
    BbsTree empty;
    ProgramRun run = empty.run({"--version"});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.output, "ZEDAR V1.0a\n");
    EXPECT_TRUE(empty.listing().empty());
}

// Anything but the exact line is an ordinary run: here, with no ZEDAR.CFG,
// the run that ends with its own message and code 2.
class NotAHelpLineTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(NotAHelpLineTest, RunsAsUsual) {
    BbsTree empty;
    ProgramRun run = empty.run(GetParam().arguments);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_NE(run.output.find(no_configuration_message), std::string::npos);
    EXPECT_EQ(run.output.find("Usage"), std::string::npos);
    EXPECT_TRUE(empty.listing().empty());
}

INSTANTIATE_TEST_SUITE_P(NearMisses, NotAHelpLineTest,
                         ::testing::Values(AnswerCase{"HelpInCapitals", {"--HELP"}},
                                           AnswerCase{"HelpWithAnotherArgument", {"--help", "extra"}},
                                           AnswerCase{"HelpAndMoreInOneArgument", {"--help extra"}},
                                           AnswerCase{"VersionAfterASwitch", {"/D", "--version"}}),
                         [](const ::testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

// Beside a configured BBS an ordinary run creates the host lists and writes
// the menus; a question must leave every file and directory as it was.
class ConfiguredBbs : public ::testing::Test {
protected:
    void SetUp() override {
        tree.write("ZEDAR.CFG", tree.base_path() + "\r\nTest BBS\r\n10\r\n20\r\n");
        tree.make_directory("MWORK");
        tree.make_directory("DISPLAY");
    }
    BbsTree tree;
};

TEST_F(ConfiguredBbs, QuestionsReadAndWriteNothing) {
    std::vector<std::string> before = tree.listing();
    for (const char* question : {"--help", "-h", "/?", "--version"}) {
        EXPECT_EQ(tree.run({question}).exit_code, 0) << question;
        EXPECT_EQ(tree.listing(), before) << question;
    }
    ProgramRun ordinary = tree.run({"--HELP"});
    EXPECT_EQ(ordinary.exit_code, 0);
    EXPECT_TRUE(tree.exists("DISPLAY\\DIRS10.BBS"));
    EXPECT_TRUE(tree.exists("DISPLAY\\MSG20.BBS"));
}

#ifndef _WIN32
// /dev/full and the shell that sends the answer there are the POSIX host's.
// The answer is all a help run does: when standard output cannot take it,
// the calling script must not be told that it worked.
TEST(HelpLine, AnswerThatCannotBeWrittenEndsWithOne) {
    BbsTree empty;
    ProgramRun run = empty.run_binary("/bin/sh", {"-c", "exec \"$0\" --help >/dev/full", ZEDAR_BINARY});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.errors, "zedar: standard output: No space left on device\n");
    EXPECT_TRUE(empty.listing().empty());
}
#endif

}  // namespace
}  // namespace zedar
