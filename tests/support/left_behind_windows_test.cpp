// The check that every Windows test process makes for files left outside
// the tree, shown to fail a test: this test program run again on a test
// that leaves a file in the temporary folder, with a temporary folder of
// its own so that no test running beside it sees the file.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/bbs_tree.hpp"

namespace zedar {
namespace {

namespace fs = std::filesystem;

// Run only by the test below, which names its own temporary folder: it does
// what a faulty run would do.
TEST(LeftBehindByATest, DISABLED_FileInTheTemporaryFolder) {
    if (!std::getenv("ZEDAR_LEFT_BEHIND_PROOF"))
        GTEST_SKIP() << "only for LeftBehind.AFileLeftInTheTemporaryFolderFailsTheTest";
    std::ofstream(fs::temp_directory_path() / "rf1234.tmp") << "";
    EXPECT_TRUE(fs::exists(fs::temp_directory_path() / "rf1234.tmp"));
}

// For the processes started while it lives: a temporary folder of their
// own, and leave for the helper test above to act.
class ProofEnvironment {
public:
    explicit ProofEnvironment(const fs::path& folder) : before_(fs::temp_directory_path()) {
        point_at(folder);
        ::SetEnvironmentVariableW(L"ZEDAR_LEFT_BEHIND_PROOF", L"1");
    }
    ProofEnvironment(const ProofEnvironment&) = delete;
    ProofEnvironment& operator=(const ProofEnvironment&) = delete;
    ~ProofEnvironment() {
        ::SetEnvironmentVariableW(L"ZEDAR_LEFT_BEHIND_PROOF", nullptr);
        point_at(before_);
    }

private:
    static void point_at(const fs::path& folder) {
        for (const wchar_t* variable : {L"TMP", L"TEMP"}) ::SetEnvironmentVariableW(variable, folder.c_str());
    }
    fs::path before_;
};

std::string this_program() {
    wchar_t name[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, name, MAX_PATH);
    return fs::path(name).string();
}

TEST(LeftBehind, AFileLeftInTheTemporaryFolderFailsTheTest) {
    testing::BbsTree tree;
    tree.make_directory("TEMP");
    testing::ProgramRun run;
    {
        ProofEnvironment own(tree.path("TEMP"));
        run = tree.run_binary(this_program(),
                              {"--gtest_filter=LeftBehindByATest.*", "--gtest_also_run_disabled_tests"});
    }
    EXPECT_EQ(run.exit_code, 1) << run.output;
    const std::size_t said = run.output.find("left behind outside the tree: ");
    ASSERT_NE(said, std::string::npos) << run.output;
    EXPECT_TRUE(run.output.substr(said, run.output.find('\n', said) - said).ends_with("\\rf1234.tmp")) << run.output;
    EXPECT_NE(run.output.find("[  PASSED  ] 1 test"), std::string::npos) << "the test itself passed: " << run.output;
}

}  // namespace
}  // namespace zedar
