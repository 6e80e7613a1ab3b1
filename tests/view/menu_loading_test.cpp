// What the viewer takes for a menu file and what it turns away, with the
// reason it gives: binary data, a line without end, a file without colour
// codes, a file that would scroll on for ever; and every menu ZEDAR writes,
// even from the most hostile host data, is taken.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "support/bbs_tree.hpp"
#include "view/menu_fixtures.hpp"
#include "view/menu_loading.hpp"

namespace zedar {
namespace {

using testing::BbsTree;

const std::string a_line = "@X1FHello\r\n";

struct ProblemCase {
    const char* name;
    std::string bytes;
    std::string problem;  // the start of the message; empty when it is a menu
};

void PrintTo(const ProblemCase& c, std::ostream* os) { *os << c.name; }

class MenuProblem : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(MenuProblem, IsFoundInTheBytes) {
    const std::string problem = menu_problem(GetParam().bytes);
    if (GetParam().problem.empty()) {
        EXPECT_EQ(problem, "");
    } else {
        EXPECT_TRUE(problem.starts_with(GetParam().problem)) << problem;
    }
}

std::string line_of(std::size_t length) { return std::string(length, 'a') + "\r\n"; }

std::string line_ends(long long count) {
    std::string lines;
    for (long long i = 0; i < count; ++i) lines += "\r\n";
    return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, MenuProblem,
    ::testing::Values(
        ProblemCase{"OneCodedLine", a_line, ""},
        ProblemCase{"CodeWithoutLineEnd", "@X0F", ""},
        ProblemCase{"Empty", "", "not a menu file: it holds no @X colour code"},
        ProblemCase{"PlainText", "Hello\r\nWorld\r\n@x1F lower case is no code\r\n", "not a menu file: it holds no @X"},
        ProblemCase{"ClearOnly", "@CLS@\r\n", "not a menu file: it holds no @X"},
        ProblemCase{"NulByte", a_line + std::string(1, '\0') + a_line, "not a menu file: it holds NUL bytes"},
        // A blank FAREA.DAT slot has a name of one NUL byte, which the cell
        // gives after its mark: a blank, or a "*" for a marked area.
        ProblemCase{"NameOfOneNulByte", "@X2000 @X30 " + std::string(1, '\0') + std::string(21, ' ') + "@X0F\r\n", ""},
        ProblemCase{"MarkedNameStartingWithNul", "@X2000 @X3E*" + std::string(1, '\0') + "Games" + "@X0F\r\n", ""},
        ProblemCase{"NulFirst", std::string(1, '\0') + a_line, "not a menu file: it holds NUL bytes"},
        ProblemCase{"TwoNulsAfterAMark", "@X30 " + std::string(2, '\0') + "Games\r\n", "not a menu file: it holds NUL bytes"},
        ProblemCase{"NulAfterALetter", "@X30 Gam" + std::string(1, '\0') + "es\r\n", "not a menu file: it holds NUL bytes"},
        ProblemCase{"NulLast", a_line + " " + std::string(1, '\0'), "not a menu file: it holds NUL bytes"},
        ProblemCase{"LongestLine", a_line + line_of(max_menu_line_bytes), ""},
        ProblemCase{"LongestLineAtTheEndWithACarriageReturn",
                    a_line + std::string(max_menu_line_bytes - 1, 'a') + "\r", ""},
        ProblemCase{"LineTooLong", a_line + line_of(max_menu_line_bytes + 1), "not a menu file: it has a line longer"},
        ProblemCase{"LastLineTooLong", a_line + std::string(max_menu_line_bytes + 1, 'a'),
                    "not a menu file: it has a line longer"},
        ProblemCase{"MegabyteLine", a_line + std::string(1024 * 1024, 'x'), "not a menu file: it has a line longer"},
        // Lone line feeds are no line ends: they make no line shorter.
        ProblemCase{"LoneLineFeedsEndNoLine", a_line + std::string(max_menu_line_bytes / 2 + 1, '\n') +
                                                  std::string(max_menu_line_bytes / 2, 'a'),
                    "not a menu file: it has a line longer"},
        ProblemCase{"MostRows", "@X07" + line_ends(max_menu_screen_rows - 1), ""},
        ProblemCase{"TooManyRows", "@X07" + line_ends(max_menu_screen_rows),
                    "not a menu file: it would fill more than 20000 screen rows"},
        ProblemCase{"WrappedRowsCountToo", "@X07" + [] {
            std::string lines;
            for (int i = 0; i < 5; ++i) lines += std::string(400000, 'w') + "\r\n";
            return lines;
        }(), "not a menu file: it would fill more than"}),
    [](const ::testing::TestParamInfo<ProblemCase>& info) { return std::string(info.param.name); });

// --- files ---------------------------------------------------------------

TEST(MenuFileLoading, ReadsWholeWithoutProblem) {
    BbsTree tree;
    const std::string bytes = "@CLS@\r\n@X5F title\r\n" + std::string(200000, 'x') + "@X0F\r\n";
    tree.write("DIRS10.BBS", bytes);
    const MenuLoad load = load_menu_file(tree.path("DIRS10.BBS"));
    EXPECT_TRUE(load.ok()) << load.problem;
    EXPECT_EQ(load.bytes, bytes);
}

TEST(MenuFileLoading, MissingOrADirectoryIsNamedSo) {
    BbsTree tree;
    tree.make_directory("DISPLAY");
    EXPECT_EQ(load_menu_file(tree.path("NONE.BBS")).problem, "cannot open: No such file or directory");
    EXPECT_EQ(load_menu_file(tree.path("DISPLAY")).problem, "is a directory, not a menu file");
}

// The problem the viewer finds in a file it loads as an unprivileged user:
// this process itself when it is not root, otherwise a child that becomes
// nobody first (root reads every file). Nothing when that cannot be done here.
std::optional<std::string> problem_for_unprivileged(const std::filesystem::path& file) {
    if (::geteuid() != 0) return load_menu_file(file).problem;
    int ends[2];
    if (::pipe(ends) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        const std::string problem = load_menu_file(file).problem;
        const bool sent = ::write(ends[1], problem.data(), problem.size()) == static_cast<ssize_t>(problem.size());
        ::_exit(sent ? 0 : 3);
    }
    ::close(ends[1]);
    std::string problem;
    char buffer[256];
    for (ssize_t got; child > 0 && (got = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        problem.append(buffer, static_cast<std::size_t>(got));
    ::close(ends[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return problem;
}

TEST(MenuFileLoading, UnreadableIsNamedSo) {
    BbsTree tree;
    tree.write("MSG10.BBS", a_line);
    tree.write("MSG20.BBS", a_line);
    // The user reaches both files and may read only MSG20.BBS.
    ASSERT_EQ(::chmod(tree.root().c_str(), 0755), 0);
    std::filesystem::permissions(tree.path("MSG10.BBS"), std::filesystem::perms::none);
    const std::optional<std::string> readable = problem_for_unprivileged(tree.path("MSG20.BBS"));
    if (!readable) GTEST_SKIP() << "cannot load a file as an unprivileged user here";
    EXPECT_EQ(*readable, "");
    EXPECT_EQ(problem_for_unprivileged(tree.path("MSG10.BBS")), "cannot open: Permission denied");
}

TEST(MenuFileLoading, EndlessSourceIsTurnedAwayEarly) {
    const MenuLoad load = load_menu_file("/dev/zero");
    EXPECT_TRUE(load.problem.starts_with("not a menu file: it holds NUL bytes")) << load.problem;
    EXPECT_TRUE(load.bytes.empty());
}

TEST(MenuFileLoading, LargerThanTheBoundIsTurnedAway) {
    BbsTree tree;
    std::string bytes = "@X07";
    while (bytes.size() <= max_menu_file_bytes) bytes += std::string(100000, 'z') + "\r\n";
    tree.write("DOOR1.BBS", bytes);
    const MenuLoad load = load_menu_file(tree.path("DOOR1.BBS"));
    EXPECT_EQ(load.problem, "not a menu file: it is larger than 64 MiB");
    EXPECT_TRUE(load.bytes.empty());
}

// --- what ZEDAR writes ------------------------------------------------------

// Colour codes of the greatest length a text may have, on every piece of
// every cell: the longest lines ZEDAR can write.
ColourScheme longest_codes() {
    ColourScheme scheme = default_colour_scheme("Skyline");
    for (ColourCode* code : scheme.codes_in_file_order()) *code = "@X" + std::string(32765, '1');
    return scheme;
}

// Names full of CR LF pairs: the most rows ZEDAR can make a menu fill.
HostLists rows_of_line_ends() {
    HostLists lists;
    const std::string pairs = line_ends(16);
    lists.area_order.push_back(0);
    lists.conference_order.push_back(0);
    for (int i = 1; i <= max_list_entries; ++i) {
        lists.areas.push_back({0, 0, 0, pairs});
        lists.area_order.push_back(static_cast<std::int16_t>(i));
        lists.conferences.push_back({0, 0, 0, 0, pairs, pairs});
        lists.conference_order.push_back(static_cast<std::int16_t>(i));
        lists.doors.push_back({pairs, 0});
    }
    return lists;
}

TEST(MenuFileLoading, EveryMenuZedarWritesIsTaken) {
    BbsTree longest;
    HostLists two = view_testing::sample_lists(2);
    two.conferences.resize(2);
    two.conference_order.resize(3);
    const auto long_lines = view_testing::write_sample_menus(longest, two, {10}, longest_codes());
    BbsTree many;
    const auto many_rows = view_testing::write_sample_menus(many, rows_of_line_ends(), {10});
    for (const auto& directory : {long_lines, many_rows}) {
        for (const char* name : {"DIRS10.BBS", "MSG10.BBS", "DOOR10.BBS"}) {
            SCOPED_TRACE(directory.string() + "/" + name);
            const MenuLoad load = load_menu_file(directory / name);
            EXPECT_TRUE(load.ok()) << load.problem;
            EXPECT_GT(load.bytes.size(), 1000u);
        }
    }
}

}  // namespace
}  // namespace zedar
