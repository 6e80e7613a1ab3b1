// The name a menu is written under in DISPLAY: looked up without regard to
// case among the names there when the run began and the ones the run has
// made since, an exact-case one first, else the first in byte order, else
// the name as the program writes it. A menu the run made earlier under one
// case is replaced, not joined by a twin, when asked for in another.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/host_files.hpp"
#include "robustness/large_board.hpp"
#include "support/bbs_tree.hpp"

namespace zedar {
namespace {

struct NamesCase {
    const char* name;
    std::map<std::string, std::string> before;                  // DISPLAY's files at the start
    std::vector<std::pair<std::string, std::string>> replaced;  // menu name, new content, in order
    std::map<std::string, std::string> after;
};

void PrintTo(const NamesCase& names, std::ostream* out) { *out << names.name; }

const std::vector<NamesCase> cases = {
    {"OtherCaseReplaced", {{"dirs10.bbs", "old"}}, {{"DIRS10.BBS", "new"}}, {{"dirs10.bbs", "new"}}},
    {"ExactCaseWins",
     {{"dirs10.bbs", "old"}, {"DIRS10.BBS", "old"}},
     {{"DIRS10.BBS", "new"}},
     {{"dirs10.bbs", "old"}, {"DIRS10.BBS", "new"}}},
    {"FirstInByteOrderWins",
     {{"dirs10.bbs", "old"}, {"Dirs10.Bbs", "old"}},
     {{"DIRS10.BBS", "new"}},
     {{"dirs10.bbs", "old"}, {"Dirs10.Bbs", "new"}}},
    {"NewNameAsWritten", {{"MSG10.BBS", "old"}}, {{"DIRS10.BBS", "new"}}, {{"MSG10.BBS", "old"}, {"DIRS10.BBS", "new"}}},
    {"NameMadeByTheRunFoundInAnyCase", {}, {{"DIRS10.BBS", "first"}, {"dirs10.bbs", "second"}}, {{"DIRS10.BBS", "second"}}},
    {"NameMadeByTheRunKeepsItsOrder",
     {{"dirs10.bbs", "old"}},
     {{"DIRS10.BBS", "first"}, {"Dirs10.bbs", "second"}},
     {{"dirs10.bbs", "second"}}},
};

class ReplacementNames : public ::testing::TestWithParam<NamesCase> {};

TEST_P(ReplacementNames, MenuWrittenUnderTheNameFound) {
    testing::BbsTree tree;
    tree.make_directory("DISPLAY");
    testing::write_files(tree.path("DISPLAY"), GetParam().before);
    {
        ReplacementDirectory display(tree.base_path() + "DISPLAY");
        for (const auto& [name, content] : GetParam().replaced) {
            std::unique_ptr<ByteSink> menu = display.replace(name);
            menu->write_bytes(content.data(), content.size());
            menu->commit();
        }
        display.flush();
    }
    EXPECT_EQ(testing::directory_content(tree.path("DISPLAY")), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Names, ReplacementNames, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<NamesCase>& info) { return info.param.name; });

}  // namespace
}  // namespace zedar
