/*
 * Compares the text of the systemd drop-ins with what is expected, mostly byte for byte: one for
 * the service, one for the path unit and one that carries a problem instead of a working setup. A
 * shared set of paths and a check command feed them, and the quoting of single command words is
 * tested on its own first.
 */
#include <gtest/gtest.h>

#include "units/unit_dropins.hpp"

namespace zedar {
namespace {

constexpr const char* file = "/etc/zedar/main.conf";
// Spells out the path in file, so the two have to be changed together.
constexpr const char* heading =
    "# Made by zedar-generator from /etc/zedar/main.conf whenever systemd loads its units.\n"
    "# Change that file and run \"systemctl daemon-reload\"; changes here are lost.\n";

struct WordCase {
    const char* name;
    const char* word;
    const char* exec;
};

class ExecWord : public testing::TestWithParam<WordCase> {};

TEST_P(ExecWord, ReachesTheProgramAsWritten) { EXPECT_EQ(exec_word(GetParam().word), GetParam().exec); }

// systemd expands % and $ even inside quotes, so both are doubled: 50% becomes "50%%". A lone
// semicolon would separate two commands, and an empty word would vanish without its quotes.
INSTANTIATE_TEST_SUITE_P(Words, ExecWord,
                         testing::Values(WordCase{"Switch", "/SF", "/SF"}, WordCase{"Program", "/usr/bin/zedar", "/usr/bin/zedar"},
                                         WordCase{"SwitchesInOneWord", "/d/sfr", "/d/sfr"}, WordCase{"Empty", "", "\"\""},
                                         WordCase{"Percent", "50%", "\"50%%\""}, WordCase{"Variable", "$HOME", "\"$$HOME\""},
                                         WordCase{"BracedVariable", "${X}", "\"$${X}\""}, WordCase{"Backslash", "a\\b", "\"a\\\\b\""},
                                         WordCase{"DoubleQuotes", "say\"so\"", "\"say\\\"so\\\"\""}, WordCase{"Semicolon", ";", "\";\""},
                                         WordCase{"SingleQuotes", "'x'", "\"'x'\""}, WordCase{"Blank", "a b", "\"a b\""}),
                         [](const testing::TestParamInfo<WordCase>& info) { return std::string(info.param.name); });

// doors.mnu lies outside mwork on purpose: its folder is watched through the list but doesn't
// appear in ReadWritePaths.
const BoardPaths board{"/srv/bbs/DISPLAY", "/srv/bbs/mwork",
                       {"/srv/bbs/mwork/FAREA.DAT", "/srv/bbs/mwork/MCONF.DAT", "/srv/bbs/NWORK/doors.mnu"}};

const std::vector<std::string> check{"/usr/lib/systemd/system-generators/zedar-generator", "--check", "main",
                                     "/run/systemd/generator", "/etc/zedar"};

TEST(UnitDropins, ServiceRunsTheInstanceAsItsAccountInItsDirectoryAfterTheCheck) {
    const InstanceConfig instance{file, "/srv/100%/zedar", {"/SF", "$X"}, "bbs", "callers"};
    // The empty ExecStart= clears the command set before; without it the new one would be added to
    // it. The '+' runs the check with full privileges despite User=, and the '-' lets a missing
    // directory pass. The % and $ in the instance show that paths and switches are both escaped.
    EXPECT_EQ(service_dropin(instance, board, "/usr/bin/zedar", check, file),
              std::string(heading) +
                  "[Unit]\n"
                  "RequiresMountsFor=/srv/100%%/zedar /srv/bbs/DISPLAY\n"
                  "\n"
                  "[Service]\n"
                  "DynamicUser=no\n"
                  "User=bbs\n"
                  "Group=callers\n"
                  "WorkingDirectory=/srv/100%%/zedar\n"
                  "ReadWritePaths=-/srv/bbs/DISPLAY -/srv/bbs/mwork\n"
                  "ExecStartPre=+/usr/lib/systemd/system-generators/zedar-generator --check main "
                  "/run/systemd/generator /etc/zedar\n"
                  "ExecStart=\n"
                  "ExecStart=/usr/bin/zedar /SF \"$$X\"\n");
}

TEST(UnitDropins, ServiceWithoutGroupLeavesTheAccountsOwn) {
    const InstanceConfig instance{file, "/srv/zedar", {}, "bbs", ""};
    const std::string text = service_dropin(instance, board, "/usr/bin/zedar", check, file);
    EXPECT_EQ(text.find("Group="), std::string::npos);
    // The line end right after the program shows that no switches leave no trailing blank.
    EXPECT_NE(text.find("\nExecStart=/usr/bin/zedar\n"), std::string::npos);
}

TEST(UnitDropins, PathWatchesOnlyTheLists) {
    // The empty PathChanged= drops the paths watched before, so only the three lists remain.
    EXPECT_EQ(path_dropin(board, file), std::string(heading) +
                                            "[Path]\n"
                                            "PathChanged=\n"
                                            "PathChanged=/srv/bbs/mwork/FAREA.DAT\n"
                                            "PathChanged=/srv/bbs/mwork/MCONF.DAT\n"
                                            "PathChanged=/srv/bbs/NWORK/doors.mnu\n");
}

TEST(UnitDropins, ProblemKeepsItsQuotingClosedWhateverTheReasonHolds) {
    // A raw line end would cut the setting short, so it becomes '?', as do the escape byte and
    // \xe9. Backslashes and quotes get a backslash, and 5% becomes 5%%. The empty
    // ConditionPathExists= resets the unit's earlier conditions, so they can't keep it from
    // starting.
    EXPECT_EQ(problem_dropin("zedar: C:\\BBS\\\"x\" 5% \x1b[2J\n\xe9", file),
              std::string(heading) +
                  "[Unit]\n"
                  "ConditionPathExists=\n"
                  "\n"
                  "[Service]\n"
                  "Environment=\"ZEDAR_UNIT_PROBLEM=zedar: C:\\\\BBS\\\\\\\"x\\\" 5%% ?[2J??\"\n");
}

}  // namespace
}  // namespace zedar
