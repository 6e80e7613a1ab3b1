/*
 * Checks the two steps that deal with a command line asking for help or the version:
 * command_line_question sorts it, and answer_help_or_version prints the answer and gives an exit
 * code, or does neither for an ordinary run. Both are called with arguments laid out by Argv in
 * the shape the system passes. The usage text is measured separately against the size of a text
 * screen.
 */
#include "run/help.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zedar {
namespace {

struct QuestionCase {
    std::string name;
    std::vector<std::string> arguments;  // after the program name
    CommandLineQuestion expected;
};

// argv as the system passes it: the program name first.
class Argv {
public:
    explicit Argv(const std::vector<std::string>& arguments) : words_{"zedar"} {
        words_.insert(words_.end(), arguments.begin(), arguments.end());
        // Taken only once words_ has its final size: growing the vector later could move the
        // strings and leave these pointers dangling.
        for (const std::string& word : words_) pointers_.push_back(word.c_str());
        // The system ends argv with a null pointer that argc does not count: for {"--help"} argc
        // is 2 and there are 3 pointers.
        pointers_.push_back(nullptr);
    }
    int argc() const { return static_cast<int>(words_.size()); }
    const char* const* argv() const { return pointers_.data(); }

private:
    std::vector<std::string> words_;
    // These point into words_ of the same object, so a copied Argv would still point into the
    // strings of the first one.
    std::vector<const char*> pointers_;
};

class CommandLineQuestionTest : public ::testing::TestWithParam<QuestionCase> {};

TEST_P(CommandLineQuestionTest, OnlyTheExactWholeLineIsAQuestion) {
    Argv line(GetParam().arguments);
    EXPECT_EQ(command_line_question(line.argc(), line.argv()), GetParam().expected);
}

using Q = CommandLineQuestion;

// Every near miss must stay an ordinary run: a batch file that passes
// "--help\r" or an extra blank argument gets its menus, not the usage text.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, CommandLineQuestionTest,
    ::testing::Values(
        QuestionCase{"DoubleDashHelp", {"--help"}, Q::help},
        QuestionCase{"DashH", {"-h"}, Q::help},
        QuestionCase{"SlashQuestionMark", {"/?"}, Q::help},
        QuestionCase{"Version", {"--version"}, Q::version},
        QuestionCase{"NoArguments", {}, Q::none},
        QuestionCase{"OnlySwitches", {"/SF", "/D"}, Q::none},
        QuestionCase{"HelpInCapitals", {"--HELP"}, Q::none},
        QuestionCase{"DashCapitalH", {"-H"}, Q::none},
        QuestionCase{"VersionInCapitals", {"--VERSION"}, Q::none},
        QuestionCase{"DashV", {"-v"}, Q::none},
        QuestionCase{"HelpThenAnotherArgument", {"--help", "extra"}, Q::none},
        QuestionCase{"HelpAndMoreInOneArgument", {"--help extra"}, Q::none},
        QuestionCase{"SwitchThenHelp", {"/D", "--help"}, Q::none},
        QuestionCase{"VersionThenSwitch", {"--version", "/P"}, Q::none},
        QuestionCase{"HelpThenEmptyArgument", {"--help", ""}, Q::none},
        QuestionCase{"EmptyArgumentThenHelp", {"", "-h"}, Q::none},
        QuestionCase{"HelpWithLeadingBlank", {" --help"}, Q::none},
        QuestionCase{"HelpWithTrailingBlank", {"/? "}, Q::none},
        QuestionCase{"HelpEndedByCarriageReturn", {"--help\r"}, Q::none},
        QuestionCase{"HelpSplitOverTwoArguments", {"--", "help"}, Q::none},
        QuestionCase{"PrefixOfHelp", {"--hel"}, Q::none},
        QuestionCase{"SlashH", {"/H"}, Q::none}),
    [](const ::testing::TestParamInfo<QuestionCase>& info) { return info.param.name; });

// Returns what went to standard output and passes the exit code back through the reference; an
// empty code means the line was no question and the run goes on as usual.
std::string answer_printed(const std::vector<std::string>& arguments, std::optional<int>& code) {
    Argv line(arguments);
    ::testing::internal::CaptureStdout();
    code = answer_help_or_version(line.argc(), line.argv());
    return ::testing::internal::GetCapturedStdout();
}

TEST(AnswerHelpOrVersion, HelpPrintsTheUsageTextAndEndsWithZero) {
    std::optional<int> code;
    EXPECT_EQ(answer_printed({"-h"}, code), usage_text());
    EXPECT_EQ(code, 0);
}

TEST(AnswerHelpOrVersion, VersionPrintsTheVersionLineAndEndsWithZero) {
    std::optional<int> code;
    EXPECT_EQ(answer_printed({"--version"}, code), "ZEDAR V1.0a\n");
    EXPECT_EQ(code, 0);
}

TEST(AnswerHelpOrVersion, AnOrdinaryCommandLineGetsNoAnswerAndPrintsNothing) {
    // Starts with a value, so the last check shows that the empty result replaced it.
    std::optional<int> code = 99;
    EXPECT_EQ(answer_printed({"/SF", "--help"}, code), "");
    EXPECT_FALSE(code.has_value());
}

// The usage text is read on an 80 by 25 text screen, like the menus.
TEST(UsageText, FitsOneScreenWithRoomForThePrompt) {
    std::string_view text = usage_text();
    // back() on an empty view is undefined, so the test must stop here rather than go on.
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    std::size_t lines = 0;
    for (std::size_t start = 0; start < text.size(); ++lines) {
        std::size_t end = text.find('\n', start);
        // 79 and not 80, as a text screen may wrap after a full row and so use up one row more.
        EXPECT_LE(end - start, 79u) << "line " << lines + 1 << ": " << text.substr(start, end - start);
        start = end + 1;
    }
    // Of the 25 rows one is left for the prompt.
    EXPECT_LE(lines, 24u);
}

}  // namespace
}  // namespace zedar
